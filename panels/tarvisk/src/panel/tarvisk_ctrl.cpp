/*
 * Builds the operator panel's controls, paints it, and offers the small setters through which the
 * controller's answers become visible. OnInitDialog drives the set-up: the controls are created
 * first, then dressed, and the panel's handle goes to the controller last. Keys sit in maps by
 * control id, so a look-up gives null until CreateControls has run. The lamps are not widgets but
 * are drawn in paintEvent, and the knob is a label that lets the mouse through to mousePressEvent.
 * Clicks on the keys all end in OnCommand.
 */
#include "panel/tarvisk_ctrl.h"

#include <panelframe/control_id.h>
#include <panelframe/gdi.h>
#include <panelframe/png_resource.h>

#include <controllor/con.h>
#include <platform/log.h>
#include <platform/paths.h>
#include <platform/qt/fonts.h>
#include <platform/qt/qt_dispatcher.h>

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

using namespace tarvisk::ctrl;

namespace {

// A COLORREF is 0x00BBGGRR, blue first: 0x0000FF is full red and 0x48483C has red 0x3C.
constexpr COLORREF kBackground = 0x48483C;
constexpr COLORREF kLightFace = 0xC8C8C8;
constexpr COLORREF kDarkFace = 0x323232;
constexpr COLORREF kBlack = 0x000000;
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kTransparent = 0xFF00FF;
constexpr COLORREF kAxisLampOff = 0x004000;
constexpr COLORREF kAxisLampOn = 0x00FF00;

constexpr COLORREF kGreenLampOff = 0x007800;
constexpr COLORREF kGreenLampOn = 0x00FF00;
constexpr COLORREF kRedLampOff = 0x000078;
constexpr COLORREF kRedLampOn = 0x0000FF;
constexpr int kLampSize = 14;
constexpr int kLampSpacing = 50;

// Indexed by LampIndex in paintEvent, so the order and number of entries must follow that enum.
const char* const kLampCaptions[] = {"X", "Y", "Z", "4TH", "ALARM", "LUB", "PRESS", "TOOL"};

// The pointer is only lent; the map keeps ownership. An absent id gives null, which the callers
// use as their test for a missing control.
template <typename Map>
auto* Find(const Map& controls, int controlId)
{
    const auto found = controls.find(controlId);
    return found != controls.end() ? found->second.get() : nullptr;
}

// A picture that cannot be read gives a null QImage, which ShowKnob checks for.
QImage PanelBitmap(UINT id)
{
    return QImage(panelframe::ResourcePath(panelframe::ResourceRoot(), id, "BITMAP"));
}

}  // namespace

CTarviskCtrl::CTarviskCtrl()
    : CControlPanelBase(kTemplateId),
      m_keyFont(platform::qt::makeFont(L"Verdana", 12, 400)),
      m_lampFont(platform::qt::makeFont(L"Verdana", 12, 400)),
      m_staticFont(platform::qt::makeFont(L"Verdana", 14, 700))
{
    // The numbered pictures are this plug-in's own.
    panelframe::SetResourceRoot(QStringLiteral(":/tarvisk"));
}

// Defined here because the header only forward-declares QLabel, and its unique_ptr needs the
// complete type. The members go before the widget base does, so each child leaves its parent first
// and is not deleted twice.
CTarviskCtrl::~CTarviskCtrl() = default;

std::wstring CTarviskCtrl::KeyPicturePath(const KeyRow& row)
{
    // A row lacking either a picture or a folder gives an empty path, which SetUpKeys takes as
    // nothing to load.
    if (row.picture == nullptr || row.folder == PictureFolder::None) return {};
    const wchar_t* folder = conSysGetProgPath();
    const std::wstring program = folder != nullptr ? folder : L"";
    const std::wstring file = QString::fromLatin1(row.picture).toStdWString() + L".bmp";
    const std::wstring windowsPath = row.folder == PictureFolder::Skin
                                         ? program + L"\\ostrel\\pic\\OstrelCtrl_tz4\\" + file
                                         : program + L"\\pic\\" + file;
    // The path is put together with Windows separators and turned into the platform's form only
    // here.
    return platform::nativePath(windowsPath).wstring();
}

void CTarviskCtrl::CreateControls()
{
    // In template order, so that the layout scaler finds each one.
    for (const StaticText& text : StaticTexts()) {
        auto label = std::make_unique<QLabel>(QString::fromLatin1(text.text), this);
        panelframe::SetControlId(label.get(), text.id);
        m_statics.push_back(std::move(label));
    }
    for (int id : {kEmergencyStop, kPowerOn, kPowerOff, kProgramProtect, kCycleStart, kFeedHold}) {
        auto key = std::make_unique<CBitmapButtonEx>(this);
        key->setObjectName(QStringLiteral("button%1").arg(id));
        panelframe::SetControlId(key.get(), id);
        // The id is captured by value, since the loop variable is gone by the time of a click.
        // With the panel as context object, the connection ends with the panel.
        QObject::connect(key.get(), &QAbstractButton::clicked, this, [this, id] { OnCommand(id); });
        m_pictureKeys[id] = std::move(key);
    }
    m_knob = std::make_unique<QLabel>(this);
    m_knob->setObjectName(QStringLiteral("knob%1").arg(kFeedKnob));
    // The panel decides what a click on the knob means.
    m_knob->setAttribute(Qt::WA_TransparentForMouseEvents);
    panelframe::SetControlId(m_knob.get(), kFeedKnob);
    for (const KeyRow& row : KeyRows()) {
        auto key = std::make_unique<CCustomButtonST>(this);
        key->setObjectName(QStringLiteral("key%1").arg(row.id));
        key->setText(QString::fromLatin1(row.caption));
        panelframe::SetControlId(key.get(), row.id);
        const int id = row.id;
        QObject::connect(key.get(), &QAbstractButton::clicked, this, [this, id] { OnCommand(id); });
        m_keys[row.id] = std::move(key);
    }
}

// The order matters: the set-up steps look up what CreateControls made, and ShowKnob needs the
// pictures loaded just before it. The handle is registered last, so notifications sent to it find
// the keys and lamps in place.
void CTarviskCtrl::OnInitDialog()
{
    RegisterPanelTemplate();
    CreateControls();
    CControlPanelBase::OnInitDialog();
    SetUpStatics();
    SetUpLamps();
    SetUpPictureKeys();
    SetUpKeys();
    for (int position = 0; position < kFeedKnobPositions; ++position)
        m_knobPictures[static_cast<std::size_t>(position)] = PanelBitmap(kFirstKnobPicture + position);
    // Only shows the knob at 100 %; unlike SelectFeedPosition it sends no feed rate to the
    // controller.
    ShowKnob(kFeedKnobStart);
    conSel_100P();
    conSetControlHwnd(Handle());
}

void CTarviskCtrl::SetUpStatics()
{
    QPalette palette;
    palette.setColor(QPalette::WindowText, panelframe::ToQColor(kWhite));
    for (auto& label : m_statics) {
        label->setFont(m_staticFont);
        label->setPalette(palette);
        label->setAutoFillBackground(false);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
}

// The lamps of a row share one rectangle and differ by their offset: 0, 50, 100 and 150. IsLampLit
// recognises a lit lamp by its colour, so a changed lit colour must be changed there too.
void CTarviskCtrl::SetUpLamps()
{
    const RECT axisRow{340, 110, 354, 124};
    const RECT statusRow{340, 70, 354, 84};
    for (int axis = 0; axis < 4; ++axis)
        m_lamps[static_cast<std::size_t>(kLampX + axis)].Create(kGreenLampOff, kLampSize, kGreenLampOn, axisRow,
                                                                kLampSize, kLampSpacing * axis, 0);
    m_lamps[kLampAlarm].Create(kRedLampOff, kLampSize, kRedLampOn, statusRow, kLampSize, 0, 0);
    for (int lamp = 1; lamp < 4; ++lamp)
        m_lamps[static_cast<std::size_t>(kLampAlarm + lamp)].Create(kGreenLampOff, kLampSize, kGreenLampOn, statusRow,
                                                                    kLampSize, kLampSpacing * lamp, 0);
}

void CTarviskCtrl::SetUpPictureKeys()
{
    const UINT emergency = conIsEStop() != 0 ? kEmergencyEngaged : kEmergencyReleased;
    // The same picture serves as released and pressed, so the key shows the controller's state and
    // not the finger on it.
    SetPictureKey(kEmergencyStop, {emergency, emergency});
    SetPictureKey(kPowerOn, kGreenUnlit);
    SetPictureKey(kPowerOff, kRedUnlit);
    SetPictureKey(kCycleStart, kGreenUnlit);
    SetPictureKey(kFeedHold, kRedUnlit);
    // The key switch shows where it stands from the start.
    const UINT protect = conIsPrgLock() != 0 ? kProtectLocked : kProtectUnlocked;
    SetPictureKey(kProgramProtect, {protect, protect});
}

void CTarviskCtrl::SetUpKeys()
{
    for (const KeyRow& row : KeyRows()) {
        // Not checked for null: CreateControls made a key for each of these rows, and must have
        // run before.
        CCustomButtonST* key = Key(row.id);
        key->PreSubclassWindow();
        key->SetIndicatorStyle();
        key->SetFaceOffsets(-3, 0);
        key->SetFonts(&m_keyFont, &m_keyFont);
        // A key without a picture has its caption across its whole height.
        key->SetLabelLayout(1, 1, row.picture == nullptr ? 1 : 0, 1);
        if (row.look == KeyLook::Dark)
            key->SetColors(kWhite, kDarkFace);
        else
            key->SetColors(kBlack, kLightFace);
        if (row.look == KeyLook::Axis) key->SetLampColors(kAxisLampOn, kAxisLampOff);
        const std::wstring path = KeyPicturePath(row);
        if (!path.empty() && !key->LoadIconFile(path, kTransparent)) {
            // A missing picture does not stop the set-up: the path is logged and kept for
            // MissingPictures, and the loop goes on.
            m_missingPictures.push_back(path);
            platform::debugLog(L"panel: missing picture " + path);
        }
    }
    // The host names the window a mouse message went to; the jog keys need
    // handles of their own to be told apart.
    for (int id : kAxisKeys)
        if (CCustomButtonST* key = Key(id); key != nullptr && platform::qt::windowOf(key) == nullptr)
            platform::qt::bindWindow(key, [](UINT, WPARAM, LPARAM) -> LRESULT { return 0; });
}

// Changes the pictures and resizes the key to them. The faces are also recorded, because
// PictureKeyFaces answers from that record and not from the button. An unknown id changes nothing.
void CTarviskCtrl::SetPictureKey(int controlId, ButtonFaces faces)
{
    CBitmapButtonEx* key = PictureKeyOf(controlId);
    if (key == nullptr) return;
    key->LoadBitmaps(faces.released, faces.pressed);
    key->SizeToContent();
    key->update();
    m_pictureKeyFaces[controlId] = faces;
}

void CTarviskCtrl::SetKeyLit(int controlId, bool lit)
{
    if (CCustomButtonST* key = Key(controlId)) key->SetState(lit ? 1 : 0);
}

// The index is not checked here, so callers must pass a LampIndex below kLampCount;
// OnReferenceLamp tests its axis number for that reason.
void CTarviskCtrl::SetLamp(int index, bool on)
{
    m_lamps[static_cast<std::size_t>(index)].SetState(this, on);
}

// Position must be 0 to 22, as it indexes the pictures. It is stored even while there is no knob
// yet, and a picture that failed to load leaves the knob blank.
void CTarviskCtrl::ShowKnob(int position)
{
    m_feedPosition = position;
    if (!m_knob) return;
    const QImage& picture = m_knobPictures[static_cast<std::size_t>(position)];
    m_knob->setPixmap(picture.isNull() ? QPixmap() : QPixmap::fromImage(picture));
}

// A position outside 0 to 22 is ignored here, although FeedOverrideAt would clamp it to an end.
// Position 10, for example, sends 0.5 to the controller and then turns the knob.
void CTarviskCtrl::SelectFeedPosition(int position)
{
    if (position < 0 || position >= kFeedKnobPositions) return;
    double fraction = FeedOverrideAt(position);
    conSetFeedrate(&fraction);
    ShowKnob(position);
}

bool CTarviskCtrl::OnKnobClick(QPoint point)
{
    if (!m_knob || !m_knob->geometry().contains(point)) return false;
    const QRect area = m_knob->geometry();
    // QRect::right() is the last pixel inside, while RECT's right is one past it, hence left plus
    // width. For a knob from 100 to 160 both ways, a click at (129, 108) gives dx 0 and dy 20, so
    // 90 degrees, position 11 and an override of 0.6.
    const RECT knob{area.left(), area.top(), area.left() + area.width(), area.top() + area.height()};
    if (const std::optional<int> position = FeedKnobPositionAt(FeedKnobClickAngle(knob, point.x(), point.y())))
        SelectFeedPosition(*position);
    // True even when the angle selects no position, so a press on the knob is used up either way.
    return true;
}

CCustomButtonST* CTarviskCtrl::Key(int controlId) const
{
    return Find(m_keys, controlId);
}

CBitmapButtonEx* CTarviskCtrl::PictureKeyOf(int controlId) const
{
    return Find(m_pictureKeys, controlId);
}

ButtonFaces CTarviskCtrl::PictureKeyFaces(int controlId) const
{
    const auto found = m_pictureKeyFaces.find(controlId);
    return found != m_pictureKeyFaces.end() ? found->second : ButtonFaces{0, 0};
}

bool CTarviskCtrl::IsKeyLit(int controlId) const
{
    const CCustomButtonST* key = Key(controlId);
    return key != nullptr && key->GetState() != 0;
}

bool CTarviskCtrl::IsLampLit(int index) const
{
    if (index < 0 || index >= kLampCount) return false;
    const RoundLamp& lamp = Lamp(index);
    // The lit colour depends on the lamp: red for ALARM, green for the others.
    return lamp.CurrentColour() == (index == kLampAlarm ? kRedLampOn : kGreenLampOn);
}

// Everything is drawn into a pixmap and copied in one go, so no half-painted panel appears.
void CTarviskCtrl::paintEvent(QPaintEvent*)
{
    QPixmap buffer(size());
    buffer.fill(panelframe::ToQColor(kBackground));
    {
        // The inner block ends this painter before the pixmap is copied to the screen.
        QPainter dc(&buffer);
        dc.setFont(m_lampFont);
        dc.setPen(panelframe::ToQColor(kWhite));
        for (int index = 0; index < kLampCount; ++index)
            m_lamps[static_cast<std::size_t>(index)].Paint(dc, QString::fromLatin1(kLampCaptions[index]));
    }
    QPainter screen(this);
    screen.drawPixmap(0, 0, buffer);
}

// Only a left press on the knob is used up here; other presses go on to the base class.
void CTarviskCtrl::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && OnKnobClick(event->position().toPoint())) return;
    CControlPanelBase::mousePressEvent(event);
}
