// What the host hands the window before dispatching: PC keys run the keypad,
// the left mouse button holds the axis and orientation keys.
#include "system/vintrel_ids.h"
#include "system/vintrel_sys.h"

#include <panelframe/control_id.h>

#include <controllor/con.h>
#include <platform/qt/qt_dispatcher.h>

#include <QAbstractButton>

using namespace vintrel;
using namespace vintrel::keys;

// Key presses are consumed whether or not PcKeyOf knows the key. Only a null message, or a mouse
// button without a controller, gives FALSE.
BOOL CVintrelSYS::PreTranslateMessage(platform::MSG* message)
{
    if (message == nullptr) return FALSE;
    switch (message->message) {
    case WM_KEYDOWN: OnPcKey(message->wParam); return TRUE;
    case WM_LBUTTONDOWN: return OnLeftButton(*message, true);
    case WM_LBUTTONUP: return OnLeftButton(*message, false);
    default: return TRUE;
    }
}

void CVintrelSYS::OnPcKey(WPARAM virtualKey)
{
    const PcKey key = PcKeyOf(virtualKey);
    switch (key.kind) {
    case PcKey::Typed: OnTypedCharacter(key.character); break;
    case PcKey::Numpad:
        // The page may refuse the character, but the shift flag is cleared either way.
        if (NumpadTakes(m_currentPage, key.character)) KeyIn(key.character);
        m_shift = 0;
        break;
    case PcKey::Command: OnCommand(key.command); break;
    case PcKey::None: break;
    }
}

// Finds the control a mouse message is meant for. A handle that names another widget is taken
// directly; one that names this window needs a search by position. Null is possible, and
// OnLeftButton then uses id 0.
QWidget* CVintrelSYS::ControlUnder(const platform::MSG& message)
{
    auto* target = qobject_cast<QWidget*>(platform::qt::objectOf(message.hwnd));
    if (target != this) return target;
    // The host names the window with a handle: the control is the child of
    // this window under the point (device pixels).
    const qreal ratio = devicePixelRatioF() > 0 ? devicePixelRatioF() : 1.0;
    // Qt works in logical pixels: with a ratio of 1.5, device x 300 becomes 200.
    const QPoint point(static_cast<int>(GET_X_LPARAM(message.lParam) / ratio),
                       static_cast<int>(GET_Y_LPARAM(message.lParam) / ratio));
    // childAt returns the innermost widget, so the loop below climbs to the direct child of this
    // window.
    QWidget* control = childAt(point);
    while (control != nullptr && control->parentWidget() != this) control = control->parentWidget();
    return control;
}

// A press starts travel or the spindle and a release stops it, so the motion lasts as long as the
// button is held.
BOOL CVintrelSYS::OnLeftButton(const platform::MSG& message, bool down)
{
    QWidget* control = ControlUnder(message);
    const int controlId = control != nullptr ? panelframe::ControlId(control) : 0;
    const bool pushButton = qobject_cast<QAbstractButton*>(control) != nullptr;
    const bool powerKey =
        controlId == kEmergencyButton || controlId == kPowerOnButton || controlId == kPowerOffButton;
    // With panel power off, a press on a push button ends here, before any controller call. The
    // three power keys are exempt, and so are releases.
    if (down && pushButton && !powerKey && !m_panelPower) return TRUE;
    if (conGetController() == nullptr) return FALSE;
    if (down) {
        if (const JogButton* jog = FindJogButton(controlId)) conOnTravelAxis(jog->axis, jog->direction);
        else if (controlId == id::kSpindleOrientation) conOnRotateMainSpindle(1);
    } else {
        // Not tied to the control under the pointer, so an axis stops even when the mouse has left
        // its key before the release.
        conStopTravelAxis(1);
        if (controlId == id::kSpindleOrientation) conOnRotateMainSpindle(0);
    }
    return TRUE;
}
