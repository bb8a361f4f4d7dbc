// The steps of the Vintrel window's set-up: children, pictures, fonts,
// pages, screen controls, lamps, buttons and keys.
#include "system/panel_buttons.h"
#include "system/panel_texts.h"
#include "system/system_template.h"
#include "system/vintrel_ids.h"
#include "system/vintrel_sys.h"

#include <panelframe/control_id.h>
#include <panelframe/font_install.h>
#include <panelframe/window_pos.h>

#include <controllor/con.h>
#include <platform/paths.h>
#include <platform/qt/fonts.h>

#include <algorithm>

using namespace vintrel;

namespace {

constexpr COLORREF kPanelColour = RGB(48, 48, 50);
constexpr COLORREF kSecondColour = RGB(64, 64, 64);

}  // namespace

// Builds the window's controls from the template list. Keys and lamps fill their arrays in
// template order, bitmap buttons are stored by id, and the screen controls and the knob are
// members that only get this window as parent. Each child is tagged with its control id, which
// SetupPanelButtons later uses to find the keys.
void CVintrelSYS::CreateChildren()
{
    std::size_t key = 0;
    int lamp = 0;
    for (const TemplateItem& item : SystemTemplateItems()) {
        QWidget* child = nullptr;
        switch (item.kind) {
        case ItemKind::PanelKey: {
            // This continues the loop, not the switch: a key beyond the array's size is not
            // created and gets no id.
            if (key >= m_panelKeys.size()) continue;
            auto* button = new CCtrlButtonCustom(this);
            button->SetCaption(QString::fromUtf8(item.caption));
            m_panelKeys[key++] = button;
            child = button;
            break;
        }
        case ItemKind::Lamp:
            child = m_lamps[static_cast<std::size_t>(lamp++)] = new CCtrlStaticKey(this);
            break;
        case ItemKind::BitmapButton:
            child = m_bitmapButtons[item.place.id] = new CVintrelBitmapButton(this);
            child->setObjectName(QString::fromUtf8(item.caption).remove(QLatin1Char(' ')));
            break;
        case ItemKind::Screen:
        case ItemKind::Knob:
            // The knob is the fallback for an id that matches none of the four screen controls.
            // The casts give the branches one common pointer type.
            child = item.place.id == kTitleStrip    ? static_cast<QWidget*>(&m_titleStrip)
                    : item.place.id == kInputLine   ? static_cast<QWidget*>(&m_inputLine)
                    : item.place.id == kRefCaption  ? static_cast<QWidget*>(&m_refCaption)
                    : item.place.id == kSoftKeyBar  ? static_cast<QWidget*>(&m_softKeys)
                                                    : &m_knob;
            child->setParent(this);
            break;
        }
        panelframe::SetControlId(child, item.place.id);
    }
}

void CVintrelSYS::LoadPictures()
{
    m_background.LoadFromResource(kBackground);
    // Loads an unbroken range of ids, both ends included; a new skin or lamp picture has to lie
    // inside it to be available to the set-up steps below.
    for (UINT id = kFirstSkin; id <= kLampLit; ++id) m_pictures.Add(id);
}

void CVintrelSYS::CreateFonts()
{
    // On failure m_hasLcdFont is not set, and StyleScreen then leaves the title cells' font alone;
    // this step therefore has to run before StyleScreen.
    if (!panelframe::InstallProgramFont(L"White Rabbit", L"lcd.ttf")) return;
    m_lcdFont25 = platform::qt::makeFont(L"White Rabbit", 25, 400);
    m_lcdFont20 = platform::qt::makeFont(L"White Rabbit", 20, 400);
    m_hasLcdFont = true;
}

void CVintrelSYS::CreatePages()
{
    // Machine type 1 is milling; any other value gets the turning variant of the set page, so the
    // type must be known before this step.
    if (m_machineType == 1) m_set = std::make_unique<CVintrelSet>();
    else m_set = std::make_unique<CVintrelSetT>();
    m_set->SetOwner(this);
    m_set->Create(kSetTemplate, this);
    // Owners are set before Create, so a page can already reach the window and its font while it
    // is being created.
    for (CVintrelPage* page : std::initializer_list<CVintrelPage*>{&m_pos, &m_prg, &m_gra, &m_par, &m_index, &m_offset})
        page->SetOwner(this);
    m_pos.Create(kPosTemplate, this);
    m_prg.Create(kPrgTemplate, this);
    m_gra.Create(kGraTemplate, this);
    m_par.Create(kParTemplate, this);
    m_index.Create(kIndexTemplate, this);
    m_offset.Create(kOffsetTemplate, this);
    for (int page = 1; page <= 7; ++page) {
        CVintrelPage* dialog = PageFor(page);
        // PageFor's result is used without a check, so this loop has to follow the creation of all
        // the pages.
        dialog->setGeometry(38, 83, 400, 280);
        dialog->hide();
    }
}

// Stacks the screen without gaps around the pages, which take y 83 to 363: the title is 63 + 20 =
// 83, the input line starts at 363 and the soft keys at 383. The input line and the REF caption
// share one row, 240 + 160 = 400 wide. All stay hidden until power-on shows them.
void CVintrelSYS::PlaceScreen()
{
    m_titleStrip.SetColors(RGB(0, 0, 0), RGB(0, 0, 0));
    m_titleStrip.SetWindowPos(38, 63, 400, 20, SWP_NOZORDER | SWP_HIDEWINDOW);
    m_inputLine.setGeometry(38, 363, 240, 20);
    m_refCaption.SetColors(RGB(0, 0, 0), RGB(255, 215, 0));
    m_refCaption.SetWindowPos(278, 363, 160, 20, SWP_NOZORDER | SWP_HIDEWINDOW);
    m_softKeys.setGeometry(38, 383, 400, 20);
    for (QWidget* screen : std::initializer_list<QWidget*>{&m_titleStrip, &m_inputLine, &m_refCaption, &m_softKeys})
        screen->hide();
}

// Each SetLayout comes before the cell calls that follow, because these address the rows and
// columns it defines.
void CVintrelSYS::StyleScreen()
{
    m_titleStrip.SetLayout(1, {0.4f, 0.3f, 0.3f});
    for (int col = 0; col < 3; ++col) {
        m_titleStrip.SetCellTextColor(RGB(255, 215, 0), 0, col);
        m_titleStrip.SetCellBackColor(RGB(0, 0, 0), 0, col);
    }
    m_titleStrip.SetCellFont(&m_keyFont, 0, 0);
    for (int col = 1; col < 3; ++col) {
        m_titleStrip.SetCellFormat(2, 0, col);
        if (m_hasLcdFont) m_titleStrip.SetCellFont(&m_lcdFont20, 0, col);
    }
    m_refCaption.SetDisplayFont(&m_panelFont);
    m_refCaption.SetLayout(1, {0.5f, 0.5f});
    for (int col = 0; col < 2; ++col) m_refCaption.SetCellTextColor(RGB(0, 255, 0), 0, col);
    m_refCaption.SetCellFormat(2, 0, 0);
    m_inputLine.SetColors(RGB(0, 0, 0), RGB(250, 250, 250));
    m_inputLine.SetFont(&m_panelFont);
    m_inputLine.Clear();
    m_softKeys.SetColors(RGB(0, 0, 0), RGB(250, 250, 250));
    m_softKeys.SetDisplayFont(&m_panelFont);
    m_softKeys.BuildCells();
}

// Uses the loaded picture streams and goes through the whole lamp array without a null check, so
// LoadPictures and CreateChildren must have run. Lamps start dark.
void CVintrelSYS::SetupLamps()
{
    for (CCtrlStaticKey* lamp : m_lamps) {
        lamp->Attach();
        lamp->SetBkColor(kPanelColour);
        lamp->SetLampPictures(m_pictures.GetStream(kLampDark), m_pictures.GetStream(kLampLit));
        lamp->SetPicture(m_pictures.GetStream(kLampDark), true, true);
    }
}

void CVintrelSYS::SetupKnob()
{
    std::vector<UINT> pictures;
    // The knob's pictures have consecutive ids, one per position, listed in position order.
    for (UINT id = kFirstKnobPicture; id < kFirstKnobPicture + kKnobPositions; ++id) pictures.push_back(id);
    m_knob.Init(static_cast<int>(kKnobPositions), pictures, 92, 90, -120.0, 10, kPanelColour);
}

// Sets the power-off look, the same power-on pictures that OnPowerOffKey restores. The emergency
// button has one picture for both up and down, so pressing alone does not change its face;
// OnEmergencyKey does that. All five buttons must already exist.
void CVintrelSYS::SetupBitmapButtons()
{
    m_bitmapButtons[kEmergencyButton]->SetBitmaps(kEmergencyReleased, kEmergencyReleased);
    m_bitmapButtons[kPowerOnButton]->SetBitmaps(kButtonIdleUp, kButtonIdleDown);
    m_bitmapButtons[kPowerOffButton]->SetBitmaps(kStopButtonUp, kStopButtonDown);
    m_bitmapButtons[kCycleStartButton]->SetBitmaps(kButtonIdleUp, kButtonIdleDown);
    m_bitmapButtons[kCycleStopButton]->SetBitmaps(kStopButtonUp, kStopButtonDown);
}

// Dresses each key from its descriptor and reorders m_panelKeys to match the descriptor list, so
// that one index serves the key, its descriptor and its icon file.
void CVintrelSYS::SetupPanelButtons()
{
    const wchar_t* program = conSysGetProgPath();
    const std::filesystem::path iconFolder = platform::nativePath(program != nullptr ? program : L"") / "pic";
    const auto& buttons = PanelButtons();
    for (std::size_t n = 0; n < buttons.size(); ++n) {
        const PanelButton& descriptor = buttons[n];
        // Recorded even when the window has no such key, so IconLayout can still answer for that
        // id.
        m_keyIndex[descriptor.id] = static_cast<int>(n);
        CCtrlButtonCustom* key = nullptr;
        // Searches the whole array, since earlier swaps may have moved a key. If descriptor 2
        // finds its key in slot 7, slots 2 and 7 are exchanged, and the displaced key is still
        // found when its own turn comes.
        for (CCtrlButtonCustom* candidate : m_panelKeys)
            if (candidate != nullptr && panelframe::ControlId(candidate) == descriptor.id) key = candidate;
        if (key == nullptr) continue;
        // The key index map names the descriptor; the keys follow it.
        std::swap(*std::find(m_panelKeys.begin(), m_panelKeys.end(), key), m_panelKeys[n]);
        const QFont* font = descriptor.font == KeyFont::Key ? &m_keyFont : &m_panelFont;
        key->SetFonts(font, font);
        key->SetColors(kPanelColour, kPanelColour, kSecondColour, RGB(255, 255, 255));
        key->SetPressed(0);
        // The first character is read unchecked, so a descriptor without an icon needs an empty
        // string, not null.
        if (descriptor.icon[0] != L'\0') {
            m_iconFiles[n] = iconFolder / std::filesystem::path(descriptor.icon);
            key->SetIconFile(m_iconFiles[n], descriptor.iconLayout);
        }
        // A skin that was not loaded leaves the key without a picture but otherwise set up.
        if (QIODevice* skin = m_pictures.GetStream(descriptor.skin)) key->SetPngStream(skin);
    }
}

// An unknown control gets -1, the same value as a key without an icon.
int CVintrelSYS::IconLayout(int controlId) const
{
    const auto found = m_keyIndex.find(controlId);
    return found == m_keyIndex.end() ? -1 : PanelButtons()[static_cast<std::size_t>(found->second)].iconLayout;
}

// The keys already carry their template captions from CreateChildren, so the Chinese branch only
// fills the REF cell and the title and returns; English replaces the key captions as well.
void CVintrelSYS::SetEnglishCaptions()
{
    if (!EnglishTexts()) {
        m_refCaption.SetCellText(QStringLiteral("回零"), 0, 0);
        SetTitleCell(0, QStringLiteral("位置"));
        return;
    }
    m_refCaption.SetCellText(QStringLiteral("REF"), 0, 0);
    SetTitleCell(0, QStringLiteral("POSITION"));
    static const std::pair<int, const char*> kCaptions[] = {
        {3031, "EDIT"}, {3032, "AUTO"},     {3033, "MDI"},        {3026, "RAPID"},    {3034, "REF"},
        {3036, "JOG"},  {1044, "HND"},      {3039, "SBK"},        {3038, "SKIP"},     {3009, "CW"},
        {3007, "CCW"},  {3008, "STOP"},     {3015, "SP.INC"},     {1045, "MAG\nCW"},  {1046, "MAG\nCCW"},
        {3040, "DRY"},  {1047, "OPT"},      {3041, "MST"},        {3042, "MLOCK"},    {3048, "CYC.START"},
        {3047, "FEEDHOLD"}, {3020, "COOL"}, {3019, "LUB"},        {3013, "LIGHT"},    {3014, "BLOW"},
        {3021, "ATC."}, {3035, "INC"}};
    // Ids without a key in this window are skipped.
    for (const auto& [id, caption] : kCaptions)
        if (CCtrlButtonCustom* key = PanelKey(id)) key->SetCaption(QString::fromUtf8(caption));
}

// Connects clicks to the member functions through two tables. The three power and emergency
// buttons must exist, while panel keys that are absent are passed over. With the window as context
// object, Qt drops the connections when it is destroyed.
void CVintrelSYS::ConnectKeys()
{
    const std::pair<int, void (CVintrelSYS::*)()> handlers[] = {
        {kEmergencyButton, &CVintrelSYS::OnEmergencyKey}, {kPowerOnButton, &CVintrelSYS::OnPowerOnKey},
        {kPowerOffButton, &CVintrelSYS::OnPowerOffKey}};
    // The handler is copied into the lambda by name because C++17 does not allow a structured
    // binding to be captured directly.
    for (const auto& [id, handler] : handlers)
        QObject::connect(BitmapButton(id), &QAbstractButton::clicked, this, [this, handler = handler] { (this->*handler)(); });
    const std::pair<int, void (CVintrelSYS::*)()> keys[] = {
        {kPosKey, &CVintrelSYS::OnPosKey}, {kPrgKey, &CVintrelSYS::OnPrgKey}, {kOftKey, &CVintrelSYS::OnOftKey},
        {kParKey, &CVintrelSYS::OnParKey}, {kGraKey, &CVintrelSYS::OnGraKey}, {kSetKey, &CVintrelSYS::OnSetKey},
        {kIndKey, &CVintrelSYS::OnIndKey}, {kJogKey, &CVintrelSYS::OnJogKey}, {kX1000Key, &CVintrelSYS::OnX1000Key}};
    for (const auto& [id, handler] : keys)
        if (CCtrlButtonCustom* key = PanelKey(id))
            QObject::connect(key, &QAbstractButton::clicked, this, [this, handler = handler] { (this->*handler)(); });
}
