// The Vintrel window: construction, the start sequence and what the exports
// ask of it.
#include "system/vintrel_sys.h"

#include "system/panel_texts.h"
#include "system/system_template.h"
#include "system/vintrel_ids.h"

#include <panelframe/png_resource.h>

#include <controllor/con.h>
#include <platform/qt/fonts.h>

using namespace vintrel;

void CVintrelBitmapButton::SetBitmaps(UINT released, UINT pressed)
{
    // The ids are kept so that ReleasedBitmap and PressedBitmap can report what is shown. Sizing
    // follows loading because the new pictures may differ in size.
    m_released = released;
    m_pressed = pressed;
    LoadBitmaps(released, pressed);
    SizeToContent();
    update();
}

CVintrelSYS::CVintrelSYS(unsigned char machineType) : CSystemBase(kSystemTemplate), m_machineType(machineType)
{
    // The pictures and templates are this plug-in's own.
    panelframe::SetResourceRoot(QStringLiteral(":/vintrel"));
    // The base constructor has taken only the template's id; the template itself must be
    // registered before the dialog is built from it.
    RegisterSystemTemplate();
    m_keyFont = platform::qt::makeFont(L"Arial", 16, 600);
    m_panelFont = platform::qt::makeFont(L"Arial", 14, 400);
    // The screen controls become children in OnInitDialog, in template
    // order, so that the scaler finds each.
    setObjectName(QStringLiteral("VintrelSYS"));
    m_titleStrip.setObjectName(QStringLiteral("TitleStatic"));
    m_inputLine.setObjectName(QStringLiteral("InputStatic"));
    m_refCaption.setObjectName(QStringLiteral("REF"));
    m_softKeys.setObjectName(QStringLiteral("MenuStatic"));
}

CVintrelSYS::~CVintrelSYS() = default;

void CVintrelSYS::OnInitDialog()
{
    // The order matters: children exist before the scaler lays them out, fonts before the pages,
    // and the bitmap buttons before the emergency picture is set.
    CSystemBase::OnInitDialog();
    CreateChildren();
    LoadPictures();
    m_scaler.Relayout(this, kSystemTemplate, 96.0);
    // Type 1 selects the milling folder and any other value the turning one, the same test as
    // IsMilling().
    conSwitchSystem(m_machineType == 1 ? L"vintrel\\vintrelm" : L"vintrel\\vintrelt", L"coderule\\ostrel.cmt",
                    L"coderule\\ostrel_macro.cmt");
    CreateFonts();
    CreatePages();
    PlaceScreen();
    StyleScreen();
    SetupLamps();
    SetupBitmapButtons();
    m_currentPage = 1;
    SetupPanelButtons();
    SetupKnob();
    SetEnglishCaptions();
    SetTitleCell(1, QStringLiteral("O0001"));
    SetTitleCell(2, QStringLiteral("N00000"));
    StartController();
    // Read after StartController, so the picture shows the controller's state once its start
    // values are set.
    SetEmergencyBitmap(conEmergencyStop() != 0);
    ConnectKeys();
    ConnectOperatorKeys();
}

void CVintrelSYS::StartController()
{
    // The handle goes first, so notifications raised by the calls below have a window to go to.
    conSetSystemHwnd(Handle());
    conSetSystem(0);
    conSetRapid(0);
    conSysModeSelect(-1);
    conSetCurAxis(0);
    double full = 1.0;
    conSetFeedrate(&full);
    conSel_100P();
    conSetSpRate(&full);
    conInitPos();
    conResetCodeParam(nullptr);
    conResetControlParam();
}

void CVintrelSYS::SetEmergencyBitmap(bool engaged)
{
    const UINT picture = engaged ? kEmergencyPressed : kEmergencyReleased;
    // Both button states get the same picture, so pressing the mouse does not change the look;
    // only engaged does.
    if (CVintrelBitmapButton* button = BitmapButton(kEmergencyButton)) button->SetBitmaps(picture, picture);
}

QWidget* CVintrelSYS::GetProgramView()
{
    return &m_prg.ProgramView();
}

bool CVintrelSYS::IsProgramOpenForEdit()
{
    // isVisible() is also false when a parent is hidden, so another page in front gives false
    // without asking the controller.
    return m_prg.ProgramView().isVisible() && conSysModeCmp(0) != 0;
}

void CVintrelSYS::GetCurrentProgram(std::wstring& path, std::wstring& name)
{
    path = m_prg.m_programName.toStdWString();
    // Both outputs get the same text; name is not a shortened path.
    name = path;
}

void CVintrelSYS::GetScreenRect(int* left, int* top, int* right, int* bottom)
{
    const QRect strip = m_titleStrip.geometry();
    if (left) *left = strip.left();
    if (top) *top = strip.top();
    // Left plus width gives an exclusive edge, as in a Win32 RECT; QRect::right() would be one
    // less. A strip at 10 with width 100 yields 110, not 109. Null outputs are skipped.
    if (right) *right = strip.left() + strip.width();
    if (bottom) *bottom = strip.top() + strip.height();
}

void CVintrelSYS::SetTitleCell(int column, const QString& text)
{
    m_titleStrip.SetCellText(text, 0, column);
    // Tools that read widgets by their "text" see the whole title line.
    m_titleStrip.setProperty("text", TitleCell(0) + QLatin1Char(' ') + TitleCell(1) + QLatin1Char(' ') + TitleCell(2));
}

QString CVintrelSYS::TitleCell(int column) const
{
    return m_titleStrip.GetCellText(0, column);
}

CVintrelPage* CVintrelSYS::PageFor(int page)
{
    // Page numbers do not follow the template ids: page 3 is OFFSET, while template 1003 belongs
    // to GRA, page 5. Page 6 is null until m_set is created.
    switch (page) {
    case 0:
    case 1: return &m_pos;
    case 2: return &m_prg;
    case 3: return &m_offset;
    case 4: return &m_par;
    case 5: return &m_gra;
    case 6: return m_set.get();
    case 7: return &m_index;
    default: return nullptr;
    }
}

CCtrlButtonCustom* CVintrelSYS::PanelKey(int controlId)
{
    // m_keyIndex gives one slot number for both m_panelKeys and m_iconFiles, so the two arrays
    // must stay in step. find() keeps an unknown id from being inserted as slot 0.
    const auto found = m_keyIndex.find(controlId);
    return found == m_keyIndex.end() ? nullptr : m_panelKeys[static_cast<std::size_t>(found->second)];
}

CCtrlStaticKey* CVintrelSYS::Lamp(int index) const
{
    // Valid indexes are 0 to 38. The array starts out null, so callers must check the result even
    // for a valid index.
    return index >= 0 && index < kLampCount ? m_lamps[static_cast<std::size_t>(index)] : nullptr;
}

CVintrelBitmapButton* CVintrelSYS::BitmapButton(int controlId)
{
    const auto found = m_bitmapButtons.find(controlId);
    return found == m_bitmapButtons.end() ? nullptr : found->second;
}

std::filesystem::path CVintrelSYS::IconFile(int controlId) const
{
    const auto found = m_keyIndex.find(controlId);
    return found == m_keyIndex.end() ? std::filesystem::path() : m_iconFiles[static_cast<std::size_t>(found->second)];
}
