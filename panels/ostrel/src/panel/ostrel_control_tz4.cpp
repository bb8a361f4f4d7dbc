/*
 * Builds the type 2 operator panel from the key table and runs its pictures, lamps and keys.
 * OnInitDialog makes the children, lets the base class do its part, arranges the axis keys where
 * the machine type asks for it, styles both groups of keys, loads the lamp and knob pictures and
 * brings the controller to its start state. Two maps of the same button class are kept apart:
 * m_pictureKeys for buttons that are wholly a picture, and m_keys for captioned keys with lamps.
 * Clicks from both go to OnCommand with the control's id.
 */
#include "panel/ostrel_control_tz4.h"

#include "panel/operator_pictures.h"
#include "panel/tz4_panel_layout.h"

#include <panelframe/control_id.h>
#include <panelframe/gdi.h>

#include <controllor/con.h>
#include <platform/log.h>
#include <platform/paths.h>
#include <platform/qt/fonts.h>
#include <platform/qt/qt_dispatcher.h>

#include <QMouseEvent>
#include <QPainter>


using namespace ostrel::tz4;
namespace pictures = ostrel::panel_picture;

namespace {

constexpr COLORREF kLampOnColour = RGB(0, 255, 0);
constexpr COLORREF kLampOffColour = RGB(190, 187, 179);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kDarkFace = RGB(111, 141, 141);
constexpr COLORREF kWhiteFace = RGB(250, 250, 250);
// Passed with each skin file as the colour to be seen through.
constexpr COLORREF kTransparent = RGB(255, 0, 255);
// Both start positions are offsets from the first picture id, so they must stay below
// kFeedPositions and kSpindlePositions.
constexpr int kStartFeedPosition = 16;  // 100 %
constexpr int kStartSpindlePosition = 5;  // 100 %

// What SetUpKeys applies to one key, worked out from the style named in its table row.
struct StyleSettings {
    int innerTop;
    bool bigLabel;  // font B rather than A
    bool fonts;     // reset keeps the painter's fonts
    int fullHeight;
    COLORREF text, face;
};

// Axis and Rapid differ just in fullHeight, Axis and Increment just in the face colour. Reset
// alone has a positive innerTop and leaves the fonts as they are.
StyleSettings SettingsOf(KeyStyle style)
{
    switch (style) {
    case KeyStyle::Default: return {-3, false, true, 0, kBlack, kDarkFace};
    case KeyStyle::Red: return {-3, false, true, 0, kBlack, RGB(250, 10, 50)};
    case KeyStyle::Green: return {-3, false, true, 0, RGB(10, 10, 10), RGB(10, 141, 102)};
    case KeyStyle::Axis: return {-3, true, true, 1, kBlack, kWhiteFace};
    case KeyStyle::Rapid: return {-3, true, true, 0, kBlack, kWhiteFace};
    case KeyStyle::Increment: return {-3, true, true, 1, kBlack, kDarkFace};
    case KeyStyle::Reset: return {3, false, false, 0, kBlack, kDarkFace};
    }
    // Reached by a value outside the enumeration; all settings are then zero or false.
    return {};
}

template <typename Map>
auto* Find(const Map& controls, int controlId)
{
    // An unknown id gives null and leaves the map unchanged, which operator[] would not.
    const auto found = controls.find(controlId);
    return found != controls.end() ? found->second.get() : nullptr;
}

// Skins live beside the program: <program>\ostrel\pic\OstrelCtrl_tz4\<skin>.bmp.
std::wstring SkinPath(const char* skin)
{
    // A null program path counts as empty. With C:\app and a skin called abc the text is
    // C:\app\ostrel\pic\OstrelCtrl_tz4\abc.bmp before nativePath converts it.
    const wchar_t* program = conSysGetProgPath();
    const std::wstring windowsPath = std::wstring(program != nullptr ? program : L"") + L"\\ostrel\\pic\\OstrelCtrl_tz4\\" +
                                     QString::fromLatin1(skin).toStdWString() + L".bmp";
    return platform::nativePath(windowsPath).wstring();
}

}  // namespace

// Sets up just the fonts; pictures and children wait for OnInitDialog. SetUpKeys hands out the
// addresses of fonts A, B and C, so they have to live as long as the keys.
OstrelControlTz4::OstrelControlTz4()
    : CControlPanelBase(kTemplateId),
      m_fontA(platform::qt::makeFont(L"Arial", 10, 900)),
      m_fontB(platform::qt::makeFont(L"Arial", 12, 900)),
      m_fontC(platform::qt::makeFont(L"Arial", 10, 900)),
      m_labelFont(platform::qt::makeFont(L"Arial", 12, 400))
{
    setObjectName(QStringLiteral("OstrelControlTz4"));
}

OstrelControlTz4::~OstrelControlTz4() = default;

void OstrelControlTz4::CreateControls()
{
    // In template order, so that the layout scaler finds each one.
    auto addKey = [this](std::map<int, std::unique_ptr<CCustomButtonST>>& keys, int id, const char* caption) {
        auto key = std::make_unique<CCustomButtonST>(this);
        // The map's address tells the two groups apart: names start with key for m_keys and with
        // button for m_pictureKeys.
        key->setObjectName(QStringLiteral("%1%2").arg(&keys == &m_keys ? "key" : "button").arg(id));
        key->setText(QString::fromLatin1(caption));
        panelframe::SetControlId(key.get(), id);
        // The id is captured by value, as the parameter is gone by the time a click comes.
        QObject::connect(key.get(), &QAbstractButton::clicked, this, [this, id] { OnCommand(id); });
        keys[id] = std::move(key);
    };
    for (int id = kFirstPictureKey; id <= kLastPictureKey; ++id) addKey(m_pictureKeys, id, "");
    for (int id = kFirstLamp; id <= kLastLamp; ++id) {
        m_lamps[id] = std::make_unique<PictureStatic>(this);
        panelframe::SetControlId(m_lamps[id].get(), id);
    }
    m_spindleKnob = std::make_unique<PictureStatic>(this);
    panelframe::SetControlId(m_spindleKnob.get(), kSpindleKnob);
    m_feedKnob = std::make_unique<PictureStatic>(this);
    panelframe::SetControlId(m_feedKnob.get(), kFeedKnob);
    for (const KeyRow& row : KeyRows()) addKey(m_keys, row.id, row.caption);
    // These four stay hidden unless PlaceAxisKeysAroundRapid shows them. There is no null test, so
    // the key table must contain all of them.
    for (int id : {kAPlus, kYMinus, kYPlus, kAMinus}) Key(id)->hide();
}

void OstrelControlTz4::OnInitDialog()
{
    RegisterTz4Template();
    CreateControls();
    CControlPanelBase::OnInitDialog();
    conResetControlParam();
    // A new panel starts with the control off.
    if (MachineKeyOwner* owner = GetOwner())
        owner->OnPowerOff();
    // Without machine parameters the panel is laid out as for machine type 1. This has to come
    // after the children are created and sized, because the placement is worked out from the Rapid
    // key's current geometry.
    const MACHINEPARAMS* machine = conGetMachineParams();
    if (machine == nullptr || machine->machineType == 1)
        PlaceAxisKeysAroundRapid();
    SetUpPictureKeys();
    SetUpKeys();

    // Loaded before the Show and SetLamp calls below, which take their images straight from
    // m_pictures.
    for (UINT id : {kLampOff, kLampOn}) m_pictures[id] = LoadPanelBitmap(id);
    for (int k = 0; k < kFeedPositions; ++k) m_pictures[kFirstFeedPicture + k] = LoadPanelBitmap(kFirstFeedPicture + k);
    for (int k = 0; k < kSpindlePositions; ++k)
        m_pictures[kFirstSpindlePicture + k] = LoadPanelBitmap(kFirstSpindlePicture + k);
    ShowFeed(kStartFeedPosition);
    ShowSpindle(kStartSpindlePosition);
    for (int id = kFirstLamp; id <= kLastLamp; ++id) SetLamp(id, false);

    conSel_100P();
    // By now the knobs and lamps show their start pictures, so the controller is given a window
    // that is ready to be updated.
    conSetControlHwnd(Handle());
    conResetCodeParam(nullptr);
    conSetRapid(0);
    conSysModeSelect(6);
}

// Puts the eight axis keys in a ring around the Rapid key with gaps of 2 pixels. With Rapid at
// (100, 200) and 40 by 30 in size, X+ goes to (58, 200), X- to (142, 200), Z+ to (100, 168) and Z-
// to (100, 232). Steps use Rapid's own size, so the grid is even when the axis keys are equally
// large.
void OstrelControlTz4::PlaceAxisKeysAroundRapid()
{
    const QRect r = Key(kRapid)->geometry();
    const int w = r.width();
    const int h = r.height();
    const int left = r.left();
    const int top = r.top();
    // QRect::right() would give one less, 139 instead of 140 in the example above, and narrow the
    // gap.
    const int right = r.left() + w;  // exclusive edges, as a window rectangle has them
    const int bottom = r.top() + h;
    const struct {
        int id, x, y;
    } places[] = {
        {kXPlus, left - w - 2, top},         {kXMinus, right + 2, top},
        {kZPlus, left, top - h - 2},         {kZMinus, left, bottom + 2},
        {kYPlus, left - w - 2, bottom + 2},  {kYMinus, right + 2, top - h - 2},
        {kAPlus, left - w - 2, top - h - 2}, {kAMinus, right + 2, bottom + 2},
    };
    for (const auto& place : places) {
        CCustomButtonST* key = Key(place.id);
        key->move(place.x, place.y);
        // Needed for the Y and A keys, which CreateControls hid.
        key->show();
    }
}

// The emergency stop and program lock take their first picture from the controller's state; the
// power and cycle buttons start unlit.
void OstrelControlTz4::SetUpPictureKeys()
{
    for (auto& [id, key] : m_pictureKeys) {
        key->PreSubclassWindow();
        key->SetLabelLayout(0, 0, 0, 1);
    }
    SetPictureKey(kEmergencyStop, conIsEStop() != 0 ? kEmergencyEngaged : kEmergencyReleased, 0);
    SetPictureKey(kPowerOff, pictures::kRedUnlit.released, pictures::kRedUnlit.pressed);
    SetPictureKey(kPowerOn, pictures::kGreenUnlit.released, pictures::kGreenUnlit.pressed);
    SetPictureKey(kProgramLock, conIsPrgLock() != 0 ? kProgramLocked : kProgramUnlocked, 0);
    SetPictureKey(kDriveLock, kProgramUnlocked, 0);
    SetPictureKey(kCycleStopButton, pictures::kRedUnlit.released, pictures::kRedUnlit.pressed);
    SetPictureKey(kCycleStartButton, pictures::kGreenUnlit.released, pictures::kGreenUnlit.pressed);
}

// Goes by the table rather than the map, because style and skin are found just in the rows. Each
// row's key must already have been created.
void OstrelControlTz4::SetUpKeys()
{
    for (const KeyRow& row : KeyRows()) {
        CCustomButtonST* key = Key(row.id);
        const StyleSettings style = SettingsOf(row.style);
        key->PreSubclassWindow();
        key->SetLamp(1, 2, 32, 1, 0);
        key->SetLampColors(kLampOnColour, kLampOffColour);
        key->SetFaceOffsets(style.innerTop, 0);
        // The first font is C for all styles that set fonts; the second is B for Axis, Rapid and
        // Increment and A for Default, Red and Green.
        if (style.fonts) key->SetFonts(&m_fontC, style.bigLabel ? &m_fontB : &m_fontA);
        key->SetLabelLayout(1, 1, style.fullHeight, 1);
        key->SetColors(style.text, style.face);
        // A row without a skin skips the file. One that fails to load is noted and logged, and the
        // set-up goes on with the key's text and colours in place.
        if (row.skin != nullptr && !key->LoadIconFile(SkinPath(row.skin), kTransparent)) {
            m_missingSkins.push_back(row.id);
            platform::debugLog(L"panel: missing skin " + SkinPath(row.skin));
        }
    }
    // The host names the window a mouse message went to; the jog keys need
    // handles of their own to be told apart.
    for (int id : kAxisKeys)
        if (CCustomButtonST* key = Key(id); key != nullptr && platform::qt::windowOf(key) == nullptr)
            platform::qt::bindWindow(key, [](UINT, WPARAM, LPARAM) -> LRESULT { return 0; });
}

// A pressed id of 0 means the same picture in both states. The released id is kept for
// PictureKeyFace, which answers 0 for a button never set.
void OstrelControlTz4::SetPictureKey(int controlId, UINT released, UINT pressed)
{
    CCustomButtonST* key = Find(m_pictureKeys, controlId);
    if (key == nullptr)
        return;
    key->SetSkin(released, pressed != 0 ? pressed : released, 0, 0, 0);
    m_pictureKeyFaces[controlId] = released;
}

// The id stored with the image is what IsLampLit later compares with kLampOn.
void OstrelControlTz4::SetLamp(int controlId, bool lit)
{
    if (PictureStatic* lamp = Lamp(controlId)) {
        const UINT id = lit ? kLampOn : kLampOff;
        lamp->SetBitmap(m_pictures[id], id);
    }
}

// Any state other than 0 counts as lit in IsKeyLit.
void OstrelControlTz4::SetKeyState(int controlId, int state)
{
    if (CCustomButtonST* key = Key(controlId))
        key->SetState(state);
}

// Position 0 is the first feed picture, so the start position 16 shows the seventeenth. The
// position is not range-checked here; callers keep it from 0 to kFeedPositions - 1.
void OstrelControlTz4::ShowFeed(int position)
{
    const UINT id = kFirstFeedPicture + position;
    if (m_feedKnob)
        m_feedKnob->SetBitmap(m_pictures[id], id);
}

// Works as ShowFeed does, with its own run of picture ids and kSpindlePositions as the limit.
void OstrelControlTz4::ShowSpindle(int position)
{
    const UINT id = kFirstSpindlePicture + position;
    if (m_spindleKnob)
        m_spindleKnob->SetBitmap(m_pictures[id], id);
}

// Searches m_keys alone; the picture buttons are not found through it.
CCustomButtonST* OstrelControlTz4::Key(int controlId) const
{
    return Find(m_keys, controlId);
}

PictureStatic* OstrelControlTz4::Lamp(int controlId) const
{
    return Find(m_lamps, controlId);
}

bool OstrelControlTz4::IsLampLit(int controlId) const
{
    const PictureStatic* lamp = Lamp(controlId);
    return lamp != nullptr && lamp->BitmapId() == kLampOn;
}

bool OstrelControlTz4::IsKeyLit(int controlId) const
{
    const CCustomButtonST* key = Key(controlId);
    return key != nullptr && key->GetState() != 0;
}

UINT OstrelControlTz4::PictureKeyFace(int controlId) const
{
    const auto found = m_pictureKeyFaces.find(controlId);
    return found != m_pictureKeyFaces.end() ? found->second : 0;
}

// A left press that OnKnobClick accepts goes no further; the base class gets the others.
void OstrelControlTz4::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && OnKnobClick(event->position().toPoint()))
        return;
    CControlPanelBase::mousePressEvent(event);
}
