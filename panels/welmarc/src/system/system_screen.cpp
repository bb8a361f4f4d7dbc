// The Welmarc window's side of the soft keys', keypad's and machine keys'
// seams: what each asks, done on the window's widgets. The targets inside
// pages that have no widgets yet are traced and otherwise left alone.
#include "mdi/mdi_words.h"
#include "metrics/welmarc_metrics.h"
#include "system/welmarc_ids.h"
#include "system/welmarc_system.h"

#include <panelframe/control_id.h>
#include <panelframe/plugin_callbacks.h>

#include <platform/log.h>
#include <platform/qt/qt_dispatcher.h>

#include <string>

using namespace welmarc;

namespace {

// The rectangle is in screen coordinates, with right and bottom just past the last pixel. A widget
// at (100, 50) that is 45 wide and 13 high gives 100, 50, 145, 63.
RECT ScreenRectOf(const QWidget& widget)
{
    const QPoint topLeft = widget.mapToGlobal(QPoint(0, 0));
    return RECT{topLeft.x(), topLeft.y(), topLeft.x() + widget.width(), topLeft.y() + widget.height()};
}

}  // namespace

QWidget* WelmarcSystem::PageWidget(Page page) const
{
    // The pages are members of this window, so in a const method they are const too. The cast lets
    // const callers such as IsPageVisible share this lookup with those that show and repaint
    // pages.
    auto* self = const_cast<WelmarcSystem*>(this);
    switch (page) {
    case Page::WorkCoordinate: return &self->m_workCoordinatePage;
    case Page::PositionRight: return &self->m_rightPanel;
    case Page::LargeCoordinate: return &self->m_coordinatePage;
    case Page::Position: return &self->m_positionPage;
    case Page::Mdi: return &self->m_mdiPage;
    case Page::ToolOffset: return &self->m_offsetPage;
    case Page::Editor: return &self->m_editorPage;
    case Page::ProgramFile: return &self->m_filePage;
    }
    // Reached for a value without a case above. The callers here use the result without a null
    // test, so a new Page value needs its own case.
    return nullptr;
}

// ---- Soft-key bar and lists ----

void WelmarcSystem::InitSoftKeyBar()
{
    m_softKeyBar.SetColors(m_buttonFace, RGB(0, 0, 0));
    m_softKeyBar.LayoutKeys();
}

void WelmarcSystem::SetSoftKey(int index, const QString& caption, bool grey, bool pressed)
{
    // An index off the bar is ignored, so the bar is asked to change just the keys it has.
    if (index < 0 || index >= m_softKeyBar.KeyCount()) return;
    m_softKeyBar.SetSoftKey(caption, index, grey ? 1 : 0, pressed ? 1 : 0);
}

void WelmarcSystem::ShowList(const PopupListLayout& list)
{
    CWelmarcMenu& menu = Menu(static_cast<int>(list.window));
    // The same menu object is used each time the list opens. Without this the new items would
    // follow those of the last list.
    menu.Clear();
    const WelmarcMetrics& metrics = PluginMetrics();
    // The list is placed from the command strip and the input line, so both must already have
    // their geometry from PlaceScreen.
    const RECT place = PlaceList(list, ScreenRectOf(m_commandStrip), ScreenRectOf(m_inputLine),
                                 metrics.screenWidth, metrics.rowHeight);
    menu.setGeometry(place.left, place.top, place.right - place.left, place.bottom - place.top);
    // A list without a background of its own takes the button face colour, which OnInitDialog must
    // have read by then.
    menu.SetColors(list.background.value_or(m_buttonFace), list.text, list.selectionBackground, list.selectionText);
    for (const MenuItemSpec& item : list.items) menu.AddItem(item.caption, item.commandId);
    menu.LayoutItems();
    // The first item starts selected, so that MenuSelect has a row to move from. An empty list has
    // none to select.
    if (menu.ItemCount() > 0) menu.Select(0);
    menu.show();
    menu.repaint();
}

void WelmarcSystem::DestroyList(MenuWindow window)
{
    CWelmarcMenu& menu = Menu(static_cast<int>(window));
    menu.Clear();
    menu.hide();
}

void WelmarcSystem::MenuSelect(MenuWindow window, Cursor cursor)
{
    CWelmarcMenu& menu = Menu(static_cast<int>(window));
    // The lists have one column, so Left and Right change nothing.
    if (cursor == Cursor::Up) menu.SelectPrevious();
    else if (cursor == Cursor::Down) menu.SelectNext();
}

// ---- Pages ----

bool WelmarcSystem::IsPageVisible(Page page) const
{
    // Shown among its siblings, whether or not the window is on screen yet.
    return !PageWidget(page)->isHidden();
}

void WelmarcSystem::ShowPage(Page page, bool show)
{
    // Showing the file page goes through PlaceFileDialog instead of setVisible, because
    // PlaceScreen gives that page no geometry. Hiding it takes the ordinary path.
    if (page == Page::ProgramFile && show) PlaceFileDialog();
    else PageWidget(page)->setVisible(show);
}

void WelmarcSystem::RedrawPage(Page page)
{
    // repaint draws before it returns, where update would wait for the event loop.
    PageWidget(page)->repaint();
}

void WelmarcSystem::ClearMdiWords()
{
    m_mdiPage.ClearWords();
}

void WelmarcSystem::MdiEnter()
{
    // A format error shows in the menu strip's second cell, highlighted.
    const bool filed = m_mdiPage.OnEnterKey(m_inputLine.Text());
    m_menuStrip.SetCellText(filed ? QString() : QString::fromWCharArray(mdi::kFormatError), 1, filed ? 0 : 1);
}

QString WelmarcSystem::BuildMdiText()
{
    return m_mdiPage.BuildMdiText(MachineType());
}

// ---- Input line ----

void WelmarcSystem::ClearInputLine()
{
    m_inputLine.SetText(QString());
}

void WelmarcSystem::InputInsertChar(wchar_t character)
{
    // The line takes one UTF-16 unit at a time. Where wchar_t is 32 bits wide, the cast keeps the
    // low 16.
    m_inputLine.InsertChar(QChar(static_cast<char16_t>(character)));
}

void WelmarcSystem::InputBackspace()
{
    m_inputLine.Backspace();
}

void WelmarcSystem::InputDeleteChar()
{
    m_inputLine.DeleteChar();
}

bool WelmarcSystem::InputCaretMove(Cursor cursor)
{
    // The input line is a single row, so Up and Down report false without touching the caret.
    if (cursor == Cursor::Left) return m_inputLine.CaretLeft();
    if (cursor == Cursor::Right) return m_inputLine.CaretRight();
    return false;
}

// ---- Strips, lamps and buttons ----

void WelmarcSystem::SetModeText(const QString& mode)
{
    m_titleStrip.SetCellText(mode, 1);
}

void WelmarcSystem::SetKeyLamp(int keyId, bool on)
{
    // Key gives nullptr for an id outside 510 to 603, and such a lamp request is dropped.
    if (CButtonST* key = Key(keyId)) key->SetState(on ? 1 : 0);
}

int WelmarcSystem::MachineType() const
{
    // Any value but 1 counts as type 0, so a stored 2 gives 0 here. OnInitDialog tests the stored
    // value itself and does not go through this method.
    return m_machineType == 1 ? 1 : 0;
}

void WelmarcSystem::SetButtonBitmaps(int buttonId, int up, int down)
{
    // An id that no picture button was created with is ignored.
    if (CWelmarcBitmapButton* button = BitmapButton(buttonId))
        button->SetBitmaps(static_cast<UINT>(up), static_cast<UINT>(down));
}

void WelmarcSystem::SetStatusCellText(int cell, const QString& text)
{
    // The cell number is checked first because the text is then written straight into the cell.
    // That write draws nothing by itself, hence the repaint.
    if (cell < 0 || cell >= m_statusStrip.CellCount()) return;
    m_statusStrip.CellAt(cell).text = text;
    m_statusStrip.repaint();
}

void WelmarcSystem::SetCoolantFlowing(bool flowing)
{
    // The notifier may be empty, in which case the coolant change is reported to nobody.
    if (CoolantCallback notify = panelframe::CoolantNotifier()) notify(flowing ? 1 : 0);
}

void WelmarcSystem::EchoModeLamps(unsigned char code)
{
    // The controller's version takes a pointer. It gets the address of this method's own
    // parameter, which is gone once the call returns. The three echoes below work the same way.
    CCNCControl::EchoModeLamps(&code);
}

void WelmarcSystem::EchoStepLamps(unsigned char code)
{
    CCNCControl::EchoStepLamps(&code);
}

void WelmarcSystem::EchoToggleLamp(unsigned char code)
{
    CCNCControl::EchoToggleLamp(&code);
}

void WelmarcSystem::EchoSpindleLamps(unsigned char state)
{
    CCNCControl::EchoSpindleLamps(&state);
}

// ---- Messages ----

int WelmarcSystem::ControlIdOf(HWND window) const
{
    // The handle may belong to no object, or to one that is not a widget. The cast gives null in
    // both cases and the answer is 0.
    auto* widget = qobject_cast<QWidget*>(platform::qt::objectOf(window));
    return widget != nullptr ? panelframe::ControlId(widget) : 0;
}
