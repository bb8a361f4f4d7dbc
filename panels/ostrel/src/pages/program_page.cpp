/*
 * Runs the program page: it switches between program text, directory and check screen, and passes
 * keys and values on to the controller and the check screen. Page mode and m_state together decide
 * what is visible and which soft keys are shown; each mode gets its own saved state back when it
 * returns. A soft key is first turned into a new state and a list of actions, which Perform then
 * carries out. The program text lives in the controller's buffers, 0 for the program and 1 for
 * MDI, and the views are handed its tables. OnInitDialog must run before the check screen exists,
 * so calls to it are guarded.
 */
#include "pages/program_page.h"

#include "pages/page_controls.h"
#include "pages/program_messages.h"
#include "pages/program_names.h"
#include "plugin/screen_layout.h"
#include "system/ostrel_system.h"
#include "system/screen_fonts.h"

#include <controllor/con.h>

using namespace ostrel::program;

namespace {

using ostrel::kScreenBlack;
using ostrel::kScreenSilver;
using ostrel::NameControl;
using ostrel::PaintSilver;

constexpr int kDirectoryColumns = kProgramsPerRow;

// A null pointer becomes an empty string, so controller texts can go straight into a label.
QString FromWide(const wchar_t* text)
{
    return text != nullptr ? QString::fromWCharArray(text) : QString();
}

}  // namespace

CPagePrg::CPagePrg() : CPagePrg(kTemplateId) {}

// Only names and paints the child controls. Their positions, fonts and contents wait for
// OnInitDialog, and so does the check screen.
CPagePrg::CPagePrg(int templateId)
    : OstrelScreenPage(templateId, kPageProgram), m_list(this), m_view(this), m_header(this), m_tipLine(this)
{
    NameControl(m_list, kDirectoryListId);
    NameControl(m_view, kProgramViewId);
    NameControl(m_header, kDirectoryHeaderId);
    NameControl(m_tipLine, kTipLineId);
    PaintSilver(*this);
    PaintSilver(m_tipLine);
}

CPagePrg::~CPagePrg()
{
    // The program list goes back to its file when the screen goes.
    conSysWritePrgNameFile();
}

// The controls are placed before the directory is filled. The check screen is created last and
// covers the page area, so it starts hidden until UpdateView asks for it.
void CPagePrg::OnInitDialog()
{
    m_scaler.Relayout(this, m_templateId, 96.0);
    PlaceControls();
    SetUpDirectory();
    m_check = std::make_unique<CPagePrgCheck>(this);
    m_check->Create(CPagePrgCheck::kTemplateId, this);
    const ScreenLayout& layout = PluginLayout();
    m_check->setGeometry(0, 0, layout.screenWidth, layout.pageHeight);
    m_check->hide();
}

void CPagePrg::PlaceControls()
{
    const ScreenLayout& layout = PluginLayout();
    const int w = layout.screenWidth;
    const int p = layout.pageHeight;
    const int r = layout.rowHeight;
    // The list takes the lower 70 percent and the header the rest: a page height of 400 gives a
    // list of 280 starting at 120, below a header of 120.
    const int listHeight = static_cast<int>(0.7 * p);
    m_header.setGeometry(1, 0, w, p - listHeight);
    m_header.hide();
    m_list.setGeometry(1, p - listHeight, w, listHeight);
    m_list.hide();

    const OstrelSystem* system = Owner();
    if (system != nullptr)
        m_view.SetFont(&system->FixedFont());
    const COLORREF strip = system != nullptr ? system->StripColor() : kScreenSilver;
    const COLORREF text = system != nullptr ? system->TextColor() : kScreenBlack;
    m_view.SetColors(strip, text);
    m_view.SetHighlightColors(system != nullptr ? system->HighlightColor() : RGB(255, 255, 0), text);
    // The view gives up two row heights at the bottom, which the tip line takes. Header and list
    // use the same area, so UpdateView shows either one pair or the other.
    m_view.setGeometry(2, 2, w, p - 2 * r);
    m_view.show();

    m_pageFont = ScreenFont(L"Arial", layout.largeFontHeight, 400);
    m_tipLine.setFont(m_pageFont);
    m_tipLine.setGeometry(2, p - 2 * r, w, 2 * r);
    m_tipLine.show();

    m_header.SetColors(strip, text);
    m_header.InitCells();
}

void CPagePrg::SetUpDirectory()
{
    const ScreenLayout& layout = PluginLayout();
    const OstrelSystem* system = Owner();
    const COLORREF strip = system != nullptr ? system->StripColor() : kScreenSilver;
    const COLORREF text = system != nullptr ? system->TextColor() : kScreenBlack;
    m_list.SetFont(&PluginScreenFonts().arial);
    m_list.SetColors(strip, text, system != nullptr ? system->HighlightColor() : RGB(255, 255, 0), text);
    m_list.SetRowHeight(layout.rowHeight);
    // The columns must exist before FillDirectory writes names into them.
    for (int column = 0; column < kDirectoryColumns; ++column)
        m_list.InsertColumn(column, QString(), LVCFMT_LEFT, static_cast<int>(0.17 * layout.screenWidth));
    FillDirectory();
    UpdateDirectoryHeader();
}

// Expects an empty list, since it inserts every row anew; DeleteProgram clears the rows first. The
// row count is rounded up: 13 programs give (13 + 5) / 6 = 3 rows, the last holding one name.
void CPagePrg::FillDirectory()
{
    const int count = conSysReadPrgNameFile();
    const int rows = (count + kProgramsPerRow - 1) / kProgramsPerRow;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < kProgramsPerRow; ++column) {
            int index = row * kProgramsPerRow + column;
            if (index >= count)
                break;
            const QString name = ProgramName(conSysGetCncNum(&index));
            // The first column creates the row, and the other five can only be written once it
            // exists.
            if (column == 0)
                m_list.InsertRow(row, name, row);
            else
                m_list.SetCellText(row, column, name);
        }
    }
}

void CPagePrg::UpdateDirectoryHeader()
{
    m_header.ShowProgramCounts(conSysGetCncSize());
}

bool CPagePrg::IsChinese() const
{
    return Owner() != nullptr && Owner()->IsChinese();
}

// False without an owner, so callers then leave the shared title and soft keys alone.
bool CPagePrg::IsCurrentPage() const
{
    return Owner() != nullptr && Owner()->CurrentPage() == kPageProgram;
}

// Gives an empty text when there is no owner or no key-in line, which callers treat as nothing
// typed.
QString CPagePrg::KeyInText() const
{
    QString text;
    if (Owner() != nullptr && Owner()->GetKeyInLine() != nullptr)
        Owner()->GetKeyInLine()->GetInput(text);
    return text;
}

void CPagePrg::ClearKeyInLine()
{
    if (Owner() != nullptr)
        Owner()->ClearKeyInLine();
}

void CPagePrg::ShowProgramName(const QString& name)
{
    if (Owner() != nullptr)
        Owner()->TitleStrip().SetCellText(name, 0, 1);
}

// The number belongs to the buffer on screen: 1 for MDI, 0 for the program and check screens. A
// value of 10 is shown as N00010. On other screens the cell is blanked, so no old number stays
// behind.
void CPagePrg::ShowSequenceNumber(int line)
{
    if (Owner() == nullptr)
        return;
    QString text;
    if (m_state.screen == kProgramScreen || m_state.screen == kCheckScreen || m_state.screen == kMdiScreen) {
        int buffer = m_state.screen == kMdiScreen ? 1 : 0;
        text = QString::asprintf("N%05d", conSysGetNNum(&line, &buffer));
    }
    Owner()->TitleStrip().SetCellText(text, 0, 2);
}

// The cursor goes back to the start before the table changes, so a position from the old program
// is not carried into the new one.
void CPagePrg::ShowInView(const ProgramWordTable* table)
{
    m_view.ResetCursor();
    m_view.SetProgram(table);
    m_view.repaint();
}

// Stores the state of the mode being left and restores that of the mode entered. A mode out of
// range is ignored, which also keeps the index into m_savedStates valid.
void CPagePrg::SetPageMode(int mode)
{
    if (mode < 0 || mode >= kModeCount)
        return;
    const int previous = m_pageMode;
    if (m_pageMode != mode) {
        // With no previous mode (-1) the state is stored under the new mode, so the restore below
        // hands the same state back.
        m_savedStates[static_cast<std::size_t>(previous == -1 ? mode : previous)] = m_state;
        m_pageMode = mode;
    }
    m_state = m_savedStates[static_cast<std::size_t>(mode)];
    if (mode == kEdit || mode == kMem) {
        if (mode == kEdit) {
            m_view.SetLineMode(false);
            m_view.repaint();
        }
        // EDIT and MEM share buffer 0. Going from one to the other therefore keeps the view's
        // table and cursor; coming from another mode loads the buffer again.
        if (previous != kEdit && previous != kMem)
            ShowInView(Buffer(0));
        ShowProgramName(m_currentProgram);
        ShowSequenceNumber(0);
        if (m_check)
            m_check->ShowProgram(Buffer(0));
    } else if (mode == kMdi) {
        if (Owner() != nullptr) {
            Owner()->SetTitle(QString::fromUtf8(IsChinese() ? "程式(MDI)" : "PROGRAM(MDI)"));
            Owner()->repaint();
        }
        m_view.SetLineMode(false);
        // MDI is entered on its own program screen with the operation menu closed, whatever its
        // saved state held.
        m_state.screen = kMdiScreen;
        m_state.oprt = false;
        ShowInView(Buffer(1));
        ShowProgramName(QStringLiteral("O0000"));
        ShowSequenceNumber(0);
    }
    // Title strip and soft keys are shared with the other pages, so a mode change behind another
    // page must not redraw them.
    if (IsCurrentPage()) {
        UpdateView();
        UpdateSoftKeys();
    }
}

// Derives the visibility of all controls from mode, screen and m_programOpen. A combination not
// handled here returns early and leaves everything as it was. In EDIT and MEM the program screen
// stays blank until a program is open, while MDI shows its text regardless.
void CPagePrg::UpdateView()
{
    bool view = false;
    bool directory = false;
    bool check = false;
    switch (m_pageMode) {
    case kEdit:
        if (m_state.screen == kProgramScreen)
            view = m_programOpen;
        else if (m_state.screen == kDirectoryScreen)
            directory = true;
        else
            return;
        break;
    case kMdi:
        if (m_state.screen != kProgramScreen && m_state.screen != kMdiScreen)
            return;
        view = true;
        break;
    case kMem:
        if (m_state.screen == kProgramScreen)
            view = m_programOpen;
        else if (m_state.screen == kCheckScreen)
            check = true;
        else
            return;
        break;
    default: return;
    }
    m_view.setVisible(view);
    m_tipLine.setVisible(view);
    m_list.setVisible(directory);
    m_header.setVisible(directory);
    if (m_check)
        m_check->setVisible(check);
}

// Without a menu for the present mode and state the strip keeps its labels. A menu with a null
// title changes the keys but leaves the page title.
void CPagePrg::UpdateSoftKeys()
{
    if (Owner() == nullptr)
        return;
    const bool chinese = IsChinese();
    const std::optional<SoftKeyMenu> menu = MenuFor(m_pageMode, m_state, chinese);
    if (!menu)
        return;
    const auto label = [&](int index) { return QString::fromUtf8(menu->labels[static_cast<std::size_t>(index)]); };
    CMainStatic& strip = Owner()->StatusStrip();
    strip.SetSoftKeyLabels(label(0), label(1), label(2), label(3), label(4));
    const auto& s = menu->selected;
    strip.SetSoftKeyHighlights(s[0], s[1], s[2], s[3], s[4]);
    if (menu->title != nullptr)
        Owner()->SetTitle(QString::fromUtf8(menu->title));
}

void CPagePrg::OnSoftKey(int key)
{
    switch (key) {
    case 1: OnSoftKey1(); break;
    case 2: OnSoftKey2(); break;
    case 3: OnSoftKey3(); break;
    case 4: OnSoftKey4(); break;
    case 5: OnSoftKey5(); break;
    default: break;
    }
}

void CPagePrg::OnSoftKey1() { PressSoftKey(kKey1); }
void CPagePrg::OnSoftKey2() { PressSoftKey(kKey2); }
void CPagePrg::OnSoftKey3() { PressSoftKey(kKey3); }
void CPagePrg::OnSoftKey4() { PressSoftKey(kKey4); }
void CPagePrg::OnSoftKey5() { PressSoftKey(kKey5); }
void CPagePrg::OnReturnKey() { PressSoftKey(kReturnKey); }
void CPagePrg::OnNextKey() { PressSoftKey(kNextKey); }

// All soft keys, including return and next, come through here. The rules see only mode, state, key
// and whether the key-in starts with N; everything with an effect is left to Perform.
void CPagePrg::PressSoftKey(int key)
{
    KeyContext context;
    context.keyInStartsWithN = KeyInText().startsWith(QLatin1Char('N'));
    // The namespace must be written out, because the method of the same name hides the free
    // function.
    KeyOutcome outcome = ostrel::program::PressSoftKey(m_pageMode, m_state, key, context);
    // The new state is stored before the actions run. Opening or deleting a program changes
    // m_state again, and a later assignment would undo that.
    m_state = outcome.state;
    for (Action action : outcome.actions)
        Perform(action);
    // Both are refreshed after the actions, so they show the state the actions left behind.
    UpdateSoftKeys();
    UpdateView();
}

void CPagePrg::Perform(Action action)
{
    CInputCtrl* keyIn = Owner() != nullptr ? Owner()->GetKeyInLine() : nullptr;
    const auto append = [keyIn](char character) {
        if (keyIn != nullptr)
            keyIn->AddChar(QLatin1Char(character));
    };
    switch (action) {
    case Action::ReloadProgram:
        // The text is not reloaded while a program runs or is in feed hold.
        if (m_view.isVisible() && !IsRunning()) {
            ProgramWordTable* table = Buffer(0);
            m_view.SetProgram(table);
            if (m_check)
                m_check->ShowProgram(table);
            m_view.repaint();
            ShowProgramName(m_currentProgram);
        }
        break;
    case Action::SearchProgram: SearchProgramNumber(); break;
    case Action::SearchSequence: SearchSequenceNumber(); break;
    case Action::FindForwardKeepInput: FindInView(KeyInText(), true, false); break;
    case Action::FindForward: FindForward(KeyInText()); break;
    case Action::FindBackward: FindBackward(KeyInText()); break;
    case Action::ClearKeyIn: ClearKeyInLine(); break;
    case Action::AppendOpenParen: append('('); break;
    case Action::AppendCloseParen: append(')'); break;
    case Action::AppendAt: append('@'); break;
    // A result of zero or less is ignored and the current program stays. The name is set before
    // OpenProgram because OnProgramOpened puts m_currentProgram in the title.
    case Action::ExecuteFileSearch: {
        const int number = ParseNumberedInput(KeyInText(), QLatin1Char('N'));
        if (number > 0) {
            m_currentProgram = ProgramName(number);
            OpenProgram(m_currentProgram, number, true);
        }
        break;
    }
    case Action::ExecuteFileDelete: {
        const int number = ParseNumberedInput(KeyInText(), QLatin1Char('N'));
        if (number > 0)
            DeleteProgram(ProgramName(number));
        break;
    }
    case Action::Rewind:
        if (m_programOpen)
            conOnReset();
        break;
    case Action::ShowAbsolute:
        // The check screen and the controller number the readouts the opposite way round: absolute
        // is 0 for SetPositionView but 1 for the controller.
        if (m_check)
            m_check->SetPositionView(0);
        conSetPosDisplayMode(1);
        break;
    case Action::ShowRelative:
        // Relative is 1 for the check screen and 0 for the controller.
        if (m_check)
            m_check->SetPositionView(1);
        conSetPosDisplayMode(0);
        break;
    case Action::OpenMdiProgram:
        ShowInView(Buffer(1));
        ShowProgramName(QStringLiteral("O0000"));
        if (Owner() != nullptr)
            Owner()->SetTitle(QString::fromUtf8(IsChinese() ? "程式(MDI)" : "PROGRAM(MDI)"));
        break;
    case Action::ShowProgramBuffer:
        if (m_view.isVisible()) {
            m_view.SetProgram(Buffer(0));
            m_view.repaint();
            ShowProgramName(m_currentProgram);
        }
        break;
    }
}

// Hands the stored choice of readout to the controller, but only on the check screen with its
// operation menu closed. Elsewhere the controller's display mode is left alone.
void CPagePrg::ApplyCheckPosition()
{
    if (m_state.screen == kCheckScreen && !m_state.oprt)
        conSetPosDisplayMode(m_state.checkPosition == kRelative ? 0 : 1);
}

// Fetches the table again and gives it to both views, with the cursor back at the start. The MDI
// buffer is used only on the MDI program screen; all other cases get buffer 0.
void CPagePrg::ReloadProgramText()
{
    const bool mdiProgram = m_pageMode == kMdi && m_state.screen == kMdiScreen;
    ProgramWordTable* table = Buffer(mdiProgram ? 1 : 0);
    m_view.SetLineMode(false);
    m_view.ResetCursor();
    m_view.SetProgram(table);
    if (m_check)
        m_check->LoadProgram(table);
    if (m_view.isVisible())
        m_view.repaint();
    if (m_check)
        m_check->RefreshProgramView();
}

// The buffer is reset before it is fetched again, so the view shows what the reset left. Outside
// the MDI screen nothing happens.
void CPagePrg::OnMdiEnd()
{
    if (m_state.screen != kMdiScreen)
        return;
    int buffer = 1;
    conBufferReset(&buffer);
    m_view.SetLineMode(false);
    ShowInView(Buffer(1));
    ShowProgramName(QStringLiteral("O0000"));
}

// A number below 1 means there is nothing to reopen, and the page keeps its current name.
void CPagePrg::OpenLastProgram()
{
    const int number = conSysGetLastOpenedCNC();
    if (number < 1)
        return;
    m_currentProgram = ProgramName(number);
    OpenProgram(m_currentProgram, number, true);
}

// A number of -1 is refused without a trace. If the controller cannot open the program the key-in
// is always cleared; after success the caller decides through clearKeyIn.
bool CPagePrg::OpenProgram(const QString& name, int number, bool clearKeyIn)
{
    if (number == -1)
        return false;
    const std::wstring wide = name.toStdWString();
    if (conSysOpenNCForFormattedStr(wide.c_str(), number, 0) == nullptr) {
        ClearKeyInLine();
        return false;
    }
    OnProgramOpened();
    if (clearKeyIn)
        ClearKeyInLine();
    return true;
}

// Common end of both ways to open a program; m_currentProgram must already be right, since the
// title is taken from it. The check screen stays up if it was showing and gets the new table. From
// any other screen the page goes to the program text.
void CPagePrg::OnProgramOpened()
{
    if (Owner() != nullptr)
        Owner()->MessageLine().SetCellText(QString(), 0, 0);
    ShowProgramName(m_currentProgram);
    // Must be set before UpdateView, which hides the program text in EDIT and MEM while it is
    // false.
    m_programOpen = true;
    if (m_state.screen != kProgramScreen && m_state.screen != kCheckScreen)
        m_state.screen = kProgramScreen;
    if (m_state.screen == kCheckScreen && m_check)
        m_check->ShowProgram(Buffer(0));
    m_state.oprt = true;
    // At power-on another page is shown: its soft keys stay.
    if (IsCurrentPage())
        UpdateSoftKeys();
    UpdateView();
    m_view.repaint();
}

// Puts the soft key state back to its start values and marks no program as open, so the text stays
// hidden in EDIT and MEM until one is opened again.
void CPagePrg::OnPowerOff()
{
    m_state = SoftKeyState{};
    m_programOpen = false;
    m_view.hide();
    m_tipLine.hide();
    m_list.hide();
    m_header.hide();
}

// Asks the controller for the format of the word under the cursor. With no word there the tip line
// is emptied.
void CPagePrg::ShowWordFormat()
{
    const wchar_t* word = m_view.GetCurrentWord();
    m_tipLine.setText(word != nullptr ? FromWide(conGetCodeFmt(word)) : QString());
    m_tipLine.repaint();
}

// Explains the text being typed, where ShowWordFormat explains the word under the cursor. Both
// write to the same tip line, so the later call wins. Nothing is done while the program text is
// hidden.
void CPagePrg::ShowInputTip()
{
    if (!m_view.isVisible())
        return;
    const QString keyIn = KeyInText();
    // The controller reads no longer text; editing refuses it anyway.
    if (keyIn.size() > kMaxKeyInText) {
        m_tipLine.clear();
        return;
    }
    const std::wstring text = keyIn.toStdWString();
    m_tipLine.setText(FromWide(conGetCodeTip(text.c_str())));
    m_tipLine.repaint();
}

// Positions go on only while the check screen is visible. The other values below are passed on
// even when it is hidden, so they are in place when it appears.
void CPagePrg::ShowPosition(const wchar_t* text, int axis, int readout)
{
    if (m_check && m_check->isVisible())
        m_check->ShowPosition(text, axis, readout);
}

void CPagePrg::ShowMCode(int code)
{
    if (m_check)
        m_check->ShowMCode(code);
}

void CPagePrg::ShowToolFeedSpeed(unsigned char tool, float feed, int speed, const QString& unit)
{
    if (m_check)
        m_check->ShowToolFeedSpeed(tool, feed, speed, unit);
}

void CPagePrg::ShowOffsetNumber(short kind, short number)
{
    if (m_check)
        m_check->ShowOffsetNumber(kind, number);
}

void CPagePrg::ShowPartCount(int count)
{
    if (m_check)
        m_check->ShowPartCount(count);
}

void CPagePrg::ShowRunTime(const wchar_t* runTime, const wchar_t* cycleTime)
{
    if (m_check)
        m_check->ShowRunTime(runTime, cycleTime);
}

void CPagePrg::ShowFeedUnit(const QString& unit)
{
    if (m_check)
        m_check->ShowFeedUnit(unit);
}

// The cursor is moved even while the check screen is hidden, so it stands on the right line when
// shown; a redraw is asked for only if it is visible. It is set to word 0 of the line.
void CPagePrg::MoveCheckCursor(int line)
{
    if (!m_check)
        return;
    int word = 0;
    bool redraw = m_check->isVisible();
    m_check->ProgramView().SetCursor(&line, &word, &redraw);
}

// Changes the check screen's table alone; the page's own view keeps the one it has.
void CPagePrg::SetCheckProgram(const ProgramWordTable* table)
{
    if (m_check)
        m_check->ShowProgram(table);
}

// INPUT has no use on this page.
void CPagePrg::OnInputKey() {}

