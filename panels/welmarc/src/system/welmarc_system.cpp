// The Welmarc window: construction, teardown, the screen's power state and
// the colour handler.
#include "system/welmarc_system.h"

#include "metrics/welmarc_metrics.h"
#include "system/system_template.h"
#include "system/welmarc_ids.h"

#include <panelframe/control_id.h>
#include <panelframe/gdi.h>
#include <panelframe/png_resource.h>

#include <platform/qt/fonts.h>

#include <QPainter>

using namespace welmarc;

// The size is fitted after loading because it follows from the new pictures. It replaces the size
// the button had from the template, so swapping pictures can resize it.
void CWelmarcBitmapButton::SetBitmaps(UINT released, UINT pressed)
{
    m_released = released;
    m_pressed = pressed;
    LoadBitmaps(released, pressed);
    SizeToContent();
    repaint();
}

namespace {

// All four with normal weight, as the screens were measured.
QFont MakeScreenFont(const wchar_t* face, int height)
{
    return platform::qt::makeFont(face, height, 400);
}

}  // namespace

// The constructor prepares resources, fonts and hidden menus. The keys, labels and picture buttons
// do not exist until OnInitDialog, so until then Label and BitmapButton find nothing.
WelmarcSystem::WelmarcSystem(unsigned char machineType) : CSystemBase(kSystemTemplate), m_machineType(machineType)
{
    // The pictures and templates are this plug-in's own.
    panelframe::SetResourceRoot(QStringLiteral(":/welmarc"));
    // The base has so far been given just the template's id. The template itself must be
    // registered before OnInitDialog lays the window out from it.
    RegisterSystemTemplate();
    const WelmarcMetrics& metrics = PluginMetrics();
    // Three font heights follow the screen metrics, while the key font has a fixed height of 13.
    m_largeFont = MakeScreenFont(L"STHeiti", metrics.largeFontHeight);
    m_smallFont = MakeScreenFont(L"Courier New", metrics.smallFontHeight);
    m_mediumFont = MakeScreenFont(L"Courier New", metrics.mediumFontHeight);
    m_keyFont = MakeScreenFont(L"Arial", 13);
    // Each menu is owned by its unique_ptr and also has this window as parent. The pointers are
    // destroyed before the QWidget base deletes its children, so a menu is deleted once.
    for (auto& menu : m_menus) {
        menu = std::make_unique<CWelmarcMenu>(this);
        menu->hide();
    }
    setObjectName(QStringLiteral("WelmarcSystem"));
    m_titleStrip.setObjectName(QStringLiteral("TitleStatic"));
    m_menuStrip.setObjectName(QStringLiteral("MenuStatic"));
    m_statusStrip.setObjectName(QStringLiteral("ShowStatic"));
    m_commandStrip.setObjectName(QStringLiteral("CommandStatic"));
    m_inputLine.setObjectName(QStringLiteral("InputStatic"));
    m_softKeyBar.setObjectName(QStringLiteral("SoftKeyStatic"));
}

WelmarcSystem::~WelmarcSystem()
{
    // In a destructor this call reaches this class's OnDestroy, even if a derived class overrides
    // it. The title strip is still alive, since members are destroyed after this body.
    OnDestroy();
}

void WelmarcSystem::OnDestroy()
{
    // The fonts are values of this window and go with it.
    m_titleStrip.StopClock();
}

int WelmarcSystem::GetTemplateId() const
{
    return kSystemTemplate;
}

void WelmarcSystem::GetScreenRect(int* left, int* top, int* right, int* bottom)
{
    // Answers with the title strip's place within its parent. Right and bottom are computed,
    // because QRect::right() is one less than left plus width: left 12 and width 224 give 236
    // here, not 235. A null pointer skips that value.
    const QRect strip = m_titleStrip.geometry();
    if (left) *left = strip.left();
    if (top) *top = strip.top();
    if (right) *right = strip.left() + strip.width();
    if (bottom) *bottom = strip.top() + strip.height();
}

std::array<CWelmarcPage*, 8> WelmarcSystem::Pages()
{
    // SetPageOwners, PlaceScreen and the power-off branch all walk this list. A page missing from
    // it would get no owner and would stay visible with the power off, so a new page belongs here
    // and in the array's size.
    return {&m_rightPanel,        &m_coordinatePage, &m_positionPage, &m_mdiPage,
            &m_workCoordinatePage, &m_offsetPage,     &m_editorPage,   &m_filePage};
}

void WelmarcSystem::ShowScreenForPower()
{
    ShowScreenForPower(IsPowerOn());
}

// Switching on does not bring back the page last shown: the screen starts with the large
// coordinate page and the right-hand panel. Switching off hides all eight pages and the six screen
// controls.
void WelmarcSystem::ShowScreenForPower(bool on)
{
    QWidget* const screenControls[] = {&m_titleStrip, &m_menuStrip,    &m_inputLine,
                                       &m_statusStrip, &m_commandStrip, &m_softKeyBar};
    if (!on) {
        for (CWelmarcPage* page : Pages()) page->hide();
        for (QWidget* control : screenControls) control->hide();
        return;
    }
    m_mdiPage.hide();
    // The coordinates are redrawn before the page appears, so it does not come up with values from
    // before it was hidden.
    m_coordinatePage.RedrawCoordinates();
    m_coordinatePage.show();
    // These pages are hidden explicitly, because most of them share the coordinate page's
    // rectangle and could cover it.
    for (QWidget* page : std::initializer_list<QWidget*>{&m_positionPage, &m_workCoordinatePage, &m_offsetPage,
                                                         &m_editorPage, &m_filePage})
        page->hide();
    m_rightPanel.show();
    m_coordinatePage.RedrawCoordinates();
    m_coordinatePage.show();
    m_mdiPage.hide();
    for (QWidget* control : screenControls) control->show();
}

// A field left unset means the default is kept, so callers test the optional ones. The font is a
// pointer to this window's own member and must not outlive the window.
CtlColors WelmarcSystem::OnCtlColor(CtlKind kind, int controlId) const
{
    CtlColors answer;
    switch (kind) {
    case CtlKind::Dialog:
        answer.brush = kDialogColor;
        break;
    case CtlKind::Static:
        answer.font = &m_mediumFont;
        if (controlId == kInputLine) {
            // The input line gets a fill colour and leaves before the white text and transparent
            // background that other static controls receive.
            answer.fillFirst = m_buttonFace;
            break;
        }
        answer.textColor = RGB(255, 255, 255);
        answer.transparent = true;
        break;
    case CtlKind::Other:
        break;
    }
    return answer;
}

void WelmarcSystem::StyleLabel(QLabel& label)
{
    const CtlColors colors = OnCtlColor(CtlKind::Static, panelframe::ControlId(&label));
    if (colors.font != nullptr) label.setFont(*colors.font);
    QPalette palette = label.palette();
    if (colors.textColor) palette.setColor(QPalette::WindowText, panelframe::ToQColor(*colors.textColor));
    label.setPalette(palette);
    // A transparent label must not fill its background, so that the dialog colour painted by the
    // window shows through.
    label.setAutoFillBackground(!colors.transparent);
    label.repaint();
}

void WelmarcSystem::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The brush is dereferenced untested, which relies on OnCtlColor setting it for the Dialog
    // kind. This fill covers the whole window, so it must come before the black screen area.
    painter.fillRect(rect(), panelframe::ToQColor(*OnCtlColor(CtlKind::Dialog, 0).brush));
    // The screen is black wherever no strip or page covers it.
    const WelmarcMetrics& metrics = PluginMetrics();
    painter.fillRect(QRect(metrics.screenLeft, metrics.screenTop, metrics.screenWidth, metrics.screenHeight), Qt::black);
}

CButtonST* WelmarcSystem::Key(int controlId)
{
    // Id 510 gives index 0 and 603 gives 93, while 604 gives 94 and is refused. The slots match
    // the ids because CreateChildren fills them in template order.
    const int index = controlId - kFirstKey;
    return index >= 0 && index < kKeyCount ? m_keys[static_cast<std::size_t>(index)] : nullptr;
}

CWelmarcBitmapButton* WelmarcSystem::BitmapButton(int controlId)
{
    // find is used because operator[] would add an empty entry for an unknown id.
    const auto found = m_bitmapButtons.find(controlId);
    return found == m_bitmapButtons.end() ? nullptr : found->second;
}

QLabel* WelmarcSystem::Label(int controlId)
{
    // An unknown id gives nullptr here too, so callers must test the result.
    const auto found = m_labels.find(controlId);
    return found == m_labels.end() ? nullptr : found->second;
}
