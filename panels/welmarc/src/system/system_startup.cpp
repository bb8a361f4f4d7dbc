// The Welmarc window's start-up: its children from the template, the
// controller's start state, the screen's placement and styles, the picture
// buttons. The screen stays hidden until the power state is shown.
#include "metrics/welmarc_metrics.h"
#include "keypad/key_faces.h"
#include "system/system_template.h"
#include "system/welmarc_ids.h"
#include "system/welmarc_system.h"

#include <panelframe/control_id.h>
#include <panelframe/plain_control.h>

#include <controllor/con.h>

#include <QApplication>
#include <QPalette>

using namespace welmarc;

namespace {

// The face colour comes from the application's palette. OnInitDialog stores the result in
// m_buttonFace, so a later palette change does not reach the strips by itself.
COLORREF ButtonFaceColor()
{
    const QColor face = QApplication::palette().color(QPalette::Button);
    return RGB(face.red(), face.green(), face.blue());
}

// The brand shown in the title strip's first cell.
const char kBrandText[] = "WELMARC";

}  // namespace

void WelmarcSystem::CreateChildren()
{
    // The template lists its keys first and in id order, so this count equals the id less
    // kFirstKey: id 560 lands in slot 50. Key looks buttons up by that difference, so a key out of
    // order in the template would be found under the wrong id.
    std::size_t key = 0;
    for (const TemplateItem& item : SystemTemplateItems()) {
        const int id = item.place.id;
        QWidget* child = nullptr;
        switch (item.kind) {
        case ItemKind::Key: {
            auto* button = new CButtonST(this);
            button->setText(QString::fromUtf8(item.caption));
            // The id is captured by value, because the click comes long after this loop has ended.
            // With this window as context, Qt drops the connection when the window goes.
            QObject::connect(button, &QAbstractButton::clicked, this, [this, id] { OnCommand(id); });
            m_keys[key++] = button;
            child = button;
            break;
        }
        case ItemKind::BitmapButton:
            // The button has no picture yet. SetupEmergencyButton and SetupPowerButtons supply
            // them later.
            child = m_bitmapButtons[id] = new CWelmarcBitmapButton(this);
            QObject::connect(static_cast<CWelmarcBitmapButton*>(child), &QAbstractButton::clicked, this,
                             [this, id] { OnCommand(id); });
            // The caption serves as the object name with its spaces removed: "Power On" becomes
            // PowerOn. The emergency button's caption is empty, and so is its name.
            child->setObjectName(QString::fromUtf8(item.caption).remove(QLatin1Char(' ')));
            break;
        case ItemKind::Label:
            child = m_labels[id] = new QLabel(QString::fromUtf8(item.caption), this);
            break;
        case ItemKind::Screen:
            // The screen controls are members of the window, so they are picked here and not
            // allocated. The last branch takes any id not named before it, which in the present
            // template is just kSoftKeyBar. A new screen control needs its own test.
            child = id == kInputLine     ? static_cast<QWidget*>(&m_inputLine)
                    : id == kMenuStrip   ? static_cast<QWidget*>(&m_menuStrip)
                    : id == kTitleStrip  ? static_cast<QWidget*>(&m_titleStrip)
                    : id == kStatusStrip ? static_cast<QWidget*>(&m_statusStrip)
                    : id == kCommandStrip ? static_cast<QWidget*>(&m_commandStrip)
                                          : static_cast<QWidget*>(&m_softKeyBar);
            // The window becomes the parent of its own members. That does not delete them twice:
            // members are destroyed before the QWidget base deletes its remaining children, and
            // each leaves its parent as it goes.
            child->setParent(this);
            break;
        }
        // ApplyKeyFaces and StyleLabel read this id back from the widget, so it must be set before
        // they run.
        panelframe::SetControlId(child, id);
        // Keys, buttons, labels and strips; a host that sizes the screen
        // hides them and keeps only the pages.
        panelframe::TagAsPlainControl(child);
    }
}

// The order matters. The children must exist before the steps that look them up by id, the face
// colour must be read before StyleStrips uses it, and StartController must reset the controller
// before SetupEmergencyButton engages the stop.
void WelmarcSystem::OnInitDialog()
{
    CSystemBase::OnInitDialog();
    CreateChildren();
    m_scaler.Relayout(this, kSystemTemplate, 96.0);
    // Type 1 loads the 21m system and type 0 the 21t. With another value no switch is made and the
    // controller keeps the system it has.
    if (m_machineType == 1 || m_machineType == 0)
        conSwitchSystem(m_machineType == 1 ? L"welmarc\\21m" : L"welmarc\\21t", L"coderule\\ostrel.cmt",
                        L"coderule\\ostrel_macro.cmt");
    StartController();
    ApplyKeyFaces();
    m_buttonFace = ButtonFaceColor();
    SetPageOwners();
    PlaceScreen();
    StyleStrips();
    m_softKeys.InitSoftKeys();
    SetupMenus();
    SetupEmergencyButton();
    StartPositions();
    SetupPowerButtons();
}

void WelmarcSystem::StartController()
{
    conSetSystemHwnd(Handle());
    conResetCodeParam(nullptr);
    conResetControlParam();
    // Two of the rate calls take a pointer, so they share this local. The rapid rate is passed by
    // value.
    double full = 1.0;
    conSetSpRate(&full);
    conSetRapidRate(1.0);
    conSetFeedrate(&full);
    conSetSpindleV(60.0);
    conSetSystem(1);
    conInitPos();
    conInitRelPos();
}

void WelmarcSystem::ApplyKeyFaces()
{
    // Both caption lines in the key font; colours, lamps, press modes and
    // arrows from the face table.
    for (CButtonST* key : m_keys) {
        // A slot the template did not fill is skipped.
        if (key == nullptr) continue;
        key->PreSubclassWindow();
        // A key with no entry in the face table still gets the key font for both caption lines,
        // but keeps its other settings.
        if (const KeyFace* face = FindKeyFace(panelframe::ControlId(key))) ApplyKeyFace(*key, *face, &m_keyFont);
        else key->SetFonts(&m_keyFont, &m_keyFont);
    }
}

void WelmarcSystem::SetPageOwners()
{
    // PlaceScreen comes after this, so the pages already know their owner when they are created.
    for (CWelmarcPage* page : Pages()) page->SetOwner(this);
}

void WelmarcSystem::PlaceScreen()
{
    // The leading :: calls the free function that works out the rectangles. Without it the name
    // would mean this method, which takes no argument.
    const WelmarcPlacement place = ::PlaceScreen(PluginMetrics());
    m_titleStrip.setGeometry(place.titleStrip);
    m_menuStrip.setGeometry(place.menuStrip);
    m_rightPanel.Create(kRightPanel, this);
    m_rightPanel.setGeometry(place.rightPanel);
    // Two pages are left out of this list: the right-hand panel has its own rectangle and the file
    // page places itself.
    for (CWelmarcPage* page : std::initializer_list<CWelmarcPage*>{&m_coordinatePage, &m_positionPage, &m_mdiPage,
                                                                   &m_workCoordinatePage, &m_offsetPage,
                                                                   &m_editorPage}) {
        // The template is chosen by the page's address. The last branch stands for the editor
        // page, so a page added to the list needs a test of its own or it would get the editor's
        // template.
        page->Create(page == &m_coordinatePage       ? kLargeCoordinatePage
                     : page == &m_positionPage       ? kPositionPage
                     : page == &m_mdiPage            ? kMdiPage
                     : page == &m_workCoordinatePage ? kWorkCoordinatePage
                     : page == &m_offsetPage         ? kOffsetPage
                                                     : kEditorPage,
                     this);
        // The MDI page has its own rectangle. The other five share one and lie on top of each
        // other, so whoever shows one of them must hide the rest.
        page->setGeometry(page == &m_mdiPage ? place.mdiPage : place.page);
    }
    // The file page places its own children from the metrics.
    m_filePage.Create(kFilePage, this);
    m_statusStrip.setGeometry(place.statusStrip);
    m_commandStrip.setGeometry(place.commandStrip);
    m_inputLine.setGeometry(place.inputLine);
    m_inputLine.SetFont(&m_mediumFont);
    m_softKeyBar.setGeometry(place.softKeyBar);
    // Everything placed above is hidden again, since nothing may show until ShowScreenForPower
    // knows the power state.
    for (CWelmarcPage* page : Pages()) page->hide();
    for (QWidget* control : std::initializer_list<QWidget*>{&m_titleStrip, &m_menuStrip, &m_statusStrip,
                                                            &m_commandStrip, &m_inputLine, &m_softKeyBar})
        control->hide();
}

void WelmarcSystem::StyleStrips()
{
    m_softKeyBar.SetDisplayFont(&m_smallFont);
    m_softKeyBar.SetColors(m_buttonFace, RGB(0, 0, 0));
    m_softKeyBar.LayoutKeys();

    m_commandStrip.InitCells();
    m_commandStrip.SetColors(m_buttonFace, RGB(0, 0, 0));
    m_commandStrip.CellAt(0).text = QStringLiteral("主菜单:");
    for (WelmarcStrip* strip : std::initializer_list<WelmarcStrip*>{&m_commandStrip, &m_statusStrip, &m_titleStrip})
        strip->SetDisplayFont(&m_mediumFont);
    for (const auto& [id, label] : m_labels) StyleLabel(*label);

    m_menuStrip.InitCells();
    m_menuStrip.SetColors(m_buttonFace, RGB(0, 0, 0));
    m_inputLine.SetColors(0x00C0C0C0, 0);
    m_inputLine.SetCaretColors(0x00FFFFFF, 0x00C0C0C0, 0, 0);
    m_menuStrip.SetDisplayFont(&m_mediumFont);
    m_menuStrip.SetCellText(QStringLiteral("当前加工行:"), 0, 0);

    m_statusStrip.InitCells();
    // A COLORREF keeps red in the low byte and blue in the third, so 0x00FFFF00 is cyan, not
    // yellow.
    m_statusStrip.SetColors(RGB(0, 0, 0), 0x00FFFF00);
    const char* const statusTexts[] = {"直径", "毫米", "分进给"};
    for (int i = 0; i < 3; ++i) m_statusStrip.CellAt(i).text = QString::fromUtf8(statusTexts[i]);
    // These three cells hold a bare percent sign until StartPositions writes %100 into them.
    for (int i : {4, 6, 8}) m_statusStrip.CellAt(i).text = QStringLiteral("%");

    m_titleStrip.InitCells();
    // By the same byte order 0x0000FFFF is yellow: red and green full, blue zero.
    m_titleStrip.SetColors(0x0000FFFF, 0);
    // The clock runs from here until OnDestroy stops it.
    m_titleStrip.StartClock(1000);
    m_titleStrip.SetCellText(QString::fromUtf8(kBrandText) + QStringLiteral("  "), 0);
    m_titleStrip.SetCellText(QStringLiteral("手动"), 1);
    m_titleStrip.SetCellText(QStringLiteral("运行正常"), 2);
    m_titleStrip.SetCellText(QStringLiteral("时间"), 3);
}

void WelmarcSystem::SetupMenus()
{
    for (const auto& menu : m_menus) {
        menu->SetDisplayFont(&m_mediumFont);
        menu->SetReceiver(Handle());
    }
}

void WelmarcSystem::SetupEmergencyButton()
{
    // The pointer is used untested. BitmapButton finds the button only after CreateChildren, so
    // this must not run earlier.
    CWelmarcBitmapButton* button = BitmapButton(kEmergencyButton);
    button->SetBitmaps(kEmergencyReleased, kEmergencyReleased);
    // The controller's stop was cleared above: this engages it.
    const UINT picture = conEmergencyStop() != 0 ? kEmergencyEngaged : kEmergencyReleased;
    // Both states get the same picture, so the button looks the same held down or not. The picture
    // tells whether the stop is engaged.
    button->SetBitmaps(picture, picture);
}

void WelmarcSystem::StartPositions()
{
    // The texts go straight into the cells, so the strip must be repainted afterwards.
    for (int i : {4, 6, 8}) m_statusStrip.CellAt(i).text = QStringLiteral("%100");
    m_statusStrip.repaint();
    conSetRapid(0);
    conSysModeSelect(6);
    conSetPosDisplayMode(5);
}

void WelmarcSystem::SetupPowerButtons()
{
    BitmapButton(kPowerOnButton)->SetBitmaps(kPowerOnUp, kPowerOnDown);
    BitmapButton(kPowerOffButton)->SetBitmaps(kPowerOffUp, kPowerOffDown);
}
