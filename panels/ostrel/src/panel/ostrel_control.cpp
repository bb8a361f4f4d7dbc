/*
 * Builds the type 1 operator panel and keeps its pictures, lamps and keys in step with what the
 * rest of the class asks for. The constructor loads the knob pictures; OnInitDialog then makes the
 * children from the shared control table, resets the controller to its start state, shows the
 * matching pictures and registers the panel's window with the controller. Children live in maps
 * keyed by control id, and the setters go through lookups that give null for an unknown id, so
 * such a call does nothing. Clicks on buttons and keys all end in OnCommand, while presses on the
 * panel itself are tried as knob clicks first.
 */
#include "panel/ostrel_control.h"

#include "panel/knob_positions.h"
#include "panel/operator_panel_ids.h"
#include "panel/operator_panel_template.h"

#include <panelframe/control_id.h>
#include <panelframe/gdi.h>

#include <controllor/con.h>
#include <platform/qt/fonts.h>
#include <platform/qt/qt_dispatcher.h>

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

using namespace ostrel;
using namespace ostrel::panel_id;
using namespace ostrel::panel_picture;

namespace {

constexpr COLORREF kBackground = RGB(64, 81, 97);
constexpr COLORREF kLightFace = RGB(250, 250, 250);
constexpr COLORREF kDarkFace = RGB(111, 141, 141);
constexpr COLORREF kKeyLampOn = RGB(200, 0, 0);
constexpr COLORREF kKeyLampOff = RGB(190, 187, 179);

constexpr Knob kKnobs[] = {Knob::Mode, Knob::Axis, Knob::Rapid, Knob::Feed, Knob::Spindle};

// The enumerator's value is the index into m_knobs, so the five knobs have to number 0 to 4.
std::size_t IndexOf(Knob knob)
{
    return static_cast<std::size_t>(knob);
}

// A button of the panel whose click is the panel's command of its id.
template <typename Button>
Button* AddButton(OstrelControl* panel, std::map<int, std::unique_ptr<Button>>& buttons, const PanelControl& control)
{
    // The panel is the Qt parent and the map the owner; the map is destroyed before the QWidget
    // base, and a deleted child leaves its parent, so nothing is deleted twice.
    auto button = std::make_unique<Button>(panel);
    button->setText(QString::fromUtf8(control.caption));
    const int id = control.id;
    QObject::connect(button.get(), &QAbstractButton::clicked, panel, [panel, id] { panel->OnCommand(id); });
    // The pointer is taken from the map's slot because the move has emptied the local one.
    return (buttons[id] = std::move(button)).get();
}

// Looks up with find rather than operator[], so asking for an unknown id adds no empty entry. The
// map keeps ownership of what is returned.
template <typename Map>
auto* Find(const Map& controls, int controlId)
{
    const auto found = controls.find(controlId);
    return found != controls.end() ? found->second.get() : nullptr;
}

}  // namespace

// Loads each position's picture of all five knobs up front, keyed by picture id, so that ShowKnob
// just looks them up. The child widgets don't exist until OnInitDialog.
OstrelControl::OstrelControl()
    : CControlPanelBase(kTemplateId), m_keyFont(platform::qt::makeFont(L"SimHei", 14, 400))
{
    setObjectName(QStringLiteral("OstrelControl"));
    for (Knob knob : kKnobs)
        for (int position = 0; position < KnobPositionCount(knob); ++position) {
            const UINT id = KnobPictureId(knob, position);
            m_knobPictures[id] = LoadPanelBitmap(id);
        }
}

// Defined here because the header only forward-declares QLabel, and destroying m_captions needs
// the complete type.
OstrelControl::~OstrelControl() = default;

void OstrelControl::CreateControls()
{
    for (const PanelControl& control : OperatorPanelControls()) {
        QWidget* widget = nullptr;
        switch (control.kind) {
        case PanelControlKind::PictureButton: widget = AddButton(this, m_pictureButtons, control); break;
        case PanelControlKind::Text: {
            auto caption = std::make_unique<QLabel>(QString::fromUtf8(control.caption), this);
            caption->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
            // Lets a press on a caption reach the panel beneath, where mousePressEvent can test it
            // against the knobs.
            caption->setAttribute(Qt::WA_TransparentForMouseEvents);
            QPalette palette = caption->palette();
            palette.setColor(QPalette::WindowText, Qt::white);
            caption->setPalette(palette);
            m_captions.push_back(std::move(caption));
            // Growing the vector moves the owning pointers, not the labels, so this address stays
            // good.
            widget = m_captions.back().get();
            break;
        }
        case PanelControlKind::Knob: {
            // Any id other than the four named ones counts as the spindle knob.
            const Knob knob = control.id == kModeKnob    ? Knob::Mode
                              : control.id == kAxisKnob  ? Knob::Axis
                              : control.id == kRapidKnob ? Knob::Rapid
                              : control.id == kFeedKnob  ? Knob::Feed
                                                         : Knob::Spindle;
            m_knobs[IndexOf(knob)] = std::make_unique<PictureStatic>(this);
            widget = m_knobs[IndexOf(knob)].get();
            break;
        }
        case PanelControlKind::Lamp:
            widget = (m_lamps[control.id] = std::make_unique<PictureStatic>(this)).get();
            break;
        case PanelControlKind::Key: widget = AddButton(this, m_keys, control); break;
        }
        panelframe::SetControlId(widget, control.id);
    }
}

// The order matters: the template and the children exist before the base class's step, and the
// pictures are loaded before anything shows them. The controller's values and the knob positions
// are set separately, so a changed start value needs both places changed.
void OstrelControl::OnInitDialog()
{
    RegisterOperatorPanelTemplate();
    CreateControls();
    CControlPanelBase::OnInitDialog();
    // A new panel starts with the control off.
    if (MachineKeyOwner* owner = GetOwner())
        owner->OnPowerOff();
    conSetRapid(0);
    conSetCurAxis(0);
    // An override of 1.0 is 100 %; feed and spindle rate both take it by address.
    double full = 1.0;
    conSetFeedrate(&full);
    conSel_F0();
    conSetSpRate(&full);
    conResetCodeParam(nullptr);
    conResetControlParam();
    conSetRapid(0);
    conSysModeSelect(6);
    // The screen learns the mode the knob starts at, as from a turn of it:
    // the program page offers that mode's soft keys from the first press.
    if (MachineKeyOwner* owner = GetOwner()) {
        int jog = 6;
        owner->OnModeChanged(&jog);
    }

    SetButtonPictures(kPowerOn, kGreenUnlit);
    SetButtonPictures(kPowerOff, kRedUnlit);
    SetButtonPictures(kCycleStart, kGreenUnlit);
    SetButtonPictures(kCycleStop, kRedUnlit);
    // Read from the controller rather than assumed, so a new panel shows an emergency stop that is
    // already engaged. The program-protect switch below is handled likewise.
    SetButtonPicture(kEmergencyStop, conIsEStop() != 0 ? kEmergencyEngaged : kEmergencyReleased);

    ShowKnob(Knob::Mode, kStartModePosition);
    ShowKnob(Knob::Axis, kStartAxisPosition);
    ShowKnob(Knob::Rapid, kStartRapidPosition);
    ShowKnob(Knob::Feed, kStartFeedPosition);
    ShowKnob(Knob::Spindle, kStartSpindlePosition);

    SetButtonPicture(kProgramProtect, conIsPrgLock() != 0 ? kProtectLocked : kProtectUnlocked);

    // Must precede the loop below, since SetLamp hands these images to the lamps.
    m_lampOff = LoadPanelBitmap(kLampOff);
    m_lampOn = LoadPanelBitmap(kLampOn);
    for (int id = kFirstLamp; id <= kLastLamp; ++id)
        SetLamp(id, false);

    conSetControlHwnd(Handle());
    SetUpKeys();
}

void OstrelControl::SetUpKeys()
{
    for (auto& [id, key] : m_keys) {
        key->PreSubclassWindow();
        // Keys get the address of the member font, which is declared before m_keys and so outlives
        // them.
        key->SetFonts(&m_keyFont, &m_keyFont);
        key->SetLamp(1, 2, 32, 1, 0);
        key->SetLampColors(kKeyLampOn, kKeyLampOff);
        key->SetTextMode(1);
        // Ids up to kManualInsert get the light face and the rest the dark one: 2405 is light,
        // 2411 is dark. A new key's id therefore also picks its colour.
        key->SetColors(id <= kManualInsert ? kLightFace : kDarkFace, RGB(0, 0, 0));
    }
    // The host names the window a mouse message went to; the jog keys need
    // handles of their own to be told apart.
    for (int id : {kJogPlus, kJogMinus})
        if (CButtonST* key = Key(id); key != nullptr && platform::qt::windowOf(key) == nullptr)
            platform::qt::bindWindow(key, [](UINT, WPARAM, LPARAM) -> LRESULT { return 0; });
}

// The pictures are loaded before the button is sized, because its size comes from them. Just the
// released id is remembered, so after kGreenUnlit ButtonPicture answers 2115; an unknown id leaves
// no record and answers 0.
void OstrelControl::SetButtonPictures(int controlId, ButtonPictures pictures)
{
    CBitmapButtonEx* button = PictureButton(controlId);
    if (button == nullptr)
        return;
    button->LoadBitmaps(pictures.released, pictures.pressed);
    m_buttonPictures[controlId] = pictures.released;
    button->SizeToContent();
    button->update();
}

void OstrelControl::SetButtonPicture(int controlId, UINT picture)
{
    SetButtonPictures(controlId, {picture, picture});
}

// The picture id goes along with the image because IsLampLit reads it back; the lamp's picture is
// the sole record of its state.
void OstrelControl::SetLamp(int controlId, bool lit)
{
    if (PictureStatic* lamp = Lamp(controlId))
        lamp->SetBitmap(lit ? m_lampOn : m_lampOff, lit ? kLampOn : kLampOff);
}

void OstrelControl::SetKeyState(int controlId, int state)
{
    if (CButtonST* key = Key(controlId))
        key->SetState(state);
}

void OstrelControl::SetJogPressMode(int mode)
{
    for (int id : {kJogPlus, kJogMinus})
        if (CButtonST* key = Key(id))
            key->SetPressMode(mode);
}

// A picture id that was not loaded shows an empty image, though the id is still passed on.
void OstrelControl::ShowKnob(Knob knob, int position)
{
    PictureStatic* picture = KnobPicture(knob);
    if (picture == nullptr)
        return;
    const UINT id = KnobPictureId(knob, position);
    const auto found = m_knobPictures.find(id);
    picture->SetBitmap(found != m_knobPictures.end() ? found->second : QImage(), id);
}

CButtonST* OstrelControl::Key(int controlId) const
{
    return Find(m_keys, controlId);
}

CBitmapButtonEx* OstrelControl::PictureButton(int controlId) const
{
    return Find(m_pictureButtons, controlId);
}

PictureStatic* OstrelControl::Lamp(int controlId) const
{
    return Find(m_lamps, controlId);
}

PictureStatic* OstrelControl::KnobPicture(Knob knob) const
{
    return m_knobs[IndexOf(knob)].get();
}

bool OstrelControl::IsLampLit(int controlId) const
{
    const PictureStatic* lamp = Lamp(controlId);
    return lamp != nullptr && lamp->BitmapId() == kLampOn;
}

UINT OstrelControl::ButtonPicture(int controlId) const
{
    const auto found = m_buttonPictures.find(controlId);
    return found != m_buttonPictures.end() ? found->second : 0;
}

// An empty rectangle stands for a knob not yet created.
QRect OstrelControl::KnobRect(Knob knob) const
{
    const PictureStatic* picture = KnobPicture(knob);
    return picture != nullptr ? picture->geometry() : QRect();
}

void OstrelControl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), panelframe::ToQColor(kBackground));
}

// A left press that hits a knob ends here; other buttons and misses go on to the base class.
void OstrelControl::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && OnKnobClick(event->position().toPoint()))
        return;
    CControlPanelBase::mousePressEvent(event);
}

// The caller owns the panel.
std::unique_ptr<CControlPanelBase> MakeOperatorPanel(int panelType)
{
    switch (panelType) {
    case 1: return std::make_unique<OstrelControl>();
    case 2: return std::make_unique<OstrelControlTz4>();
    default: return nullptr;
    }
}
