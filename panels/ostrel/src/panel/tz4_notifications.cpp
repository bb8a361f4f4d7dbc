// The controller's notifications to the second operator panel (spindle,
// reference and coolant lamps, the cycle keys) and the jog keys, which act
// on the mouse messages themselves as the host hands them on.
#include "panel/operator_pictures.h"
#include "panel/ostrel_control_tz4.h"
#include "panel/tz4_panel_layout.h"

#include <panelframe/control_id.h>
#include <panelframe/panel_lamps.h>

#include <controllor/con.h>
#include <controllor/messages.h>
#include <platform/qt/qt_dispatcher.h>

#include <QAbstractButton>

using namespace ostrel::tz4;
namespace pictures = ostrel::panel_picture;

namespace {

// Covers the consecutive lamp ids from kReferenceLampX (2062) to kLastLamp (2065).
constexpr int kReferenceLampCount = 4;

struct Jog {
    int key;
    unsigned char axis, direction;
};
// Axis 0, 1 and 2 are X, Y and Z; direction 0 is plus and 1 is minus. Both go unchanged to
// conOnTravelAxis.
constexpr Jog kJogs[] = {{kXPlus, 0, 0}, {kXMinus, 0, 1}, {kYPlus, 1, 0}, {kYMinus, 1, 1}, {kZPlus, 2, 0}, {kZMinus, 2, 1}};

}  // namespace

// The panel updates itself first and then passes every message on to the base class, handled or
// not.
LRESULT OstrelControlTz4::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    // The low 16 bits of a WM_COMMAND wParam carry the control id; the high word is a notification
    // code and must be masked off.
    case WM_COMMAND: OnCommand(static_cast<int>(wParam & 0xFFFF)); break;
    case WM_CON_SPINDLE_STATE: OnSpindleState(wParam); break;
    case WM_CON_REF_LAMP: OnReferenceLamp(wParam, lParam); break;
    case WM_CON_CYCLE_STATE: OnCycleState(wParam, lParam); break;
    case WM_CON_MCODE: OnMCode(wParam); break;
    default: break;
    }
    return CControlPanelBase::WindowProc(message, wParam, lParam);
}

void OstrelControlTz4::OnSpindleState(WPARAM state)
{
    // The controller's state is a byte; the rest of the word is not part of it.
    unsigned char stateByte = static_cast<unsigned char>(state & 0xFF);
    // States 0, 1 and 2 light exactly one of the three keys; any other value darkens them all. A
    // state word of 0x0102 is cut to 2 and lights the counterclockwise key.
    SetKeyState(kSpindleCW, stateByte == 1 ? 1 : 0);
    SetKeyState(kSpindleStop, stateByte == 0 ? 1 : 0);
    SetKeyState(kSpindleCCW, stateByte == 2 ? 1 : 0);
    EchoSpindleLamps(&stateByte);
}

void OstrelControlTz4::OnReferenceLamp(WPARAM axis, LPARAM on)
{
    // Lamp ids follow the axis number, so axis 2 lights 2062 + 2 = 2064, the Z lamp. A higher axis
    // must not be added to the base, as it would reach the knob and key ids; it is still echoed
    // below.
    if (axis < kReferenceLampCount)
        SetLamp(kReferenceLampX + static_cast<int>(axis), on != 0);
    unsigned char axisByte = panelframe::EchoStateByte(axis);
    unsigned char state = on != 0 ? 1 : 0;
    EchoReferenceLamp(&axisByte, &state);
}

void OstrelControlTz4::OnCycleState(WPARAM running, LPARAM powered)
{
    // While a cycle runs, start is lit and stop dark, and the powered flag is not looked at.
    if (running != 0) {
        SetPictureKey(kCycleStopButton, pictures::kRedUnlit.released, pictures::kRedUnlit.pressed);
        SetPictureKey(kCycleStartButton, pictures::kGreenLit.released, pictures::kGreenLit.pressed);
        SetKeyState(kCycleStop, 0);
        SetKeyState(kCycleStart, 1);
        return;
    }
    SetKeyState(kCycleStart, 0);
    SetPictureKey(kCycleStartButton, pictures::kGreenUnlit.released, pictures::kGreenUnlit.pressed);
    // With no cycle running, stop lights only under power, so a controller that is off leaves both
    // cycle keys dark.
    const pictures::ButtonPictures stop = powered != 0 ? pictures::kRedLit : pictures::kRedUnlit;
    SetPictureKey(kCycleStopButton, stop.released, stop.pressed);
    SetKeyState(kCycleStop, powered != 0 ? 1 : 0);
}

void OstrelControlTz4::OnMCode(WPARAM code)
{
    // M8 turns coolant on and M9 turns it off; other codes leave the key and lamp alone.
    if (code != 8 && code != 9)
        return;
    SetKeyState(kCool, code == 8 ? 1 : 0);
    SetLamp(kCoolLamp, code == 8);
}

BOOL OstrelControlTz4::PreTranslateMessage(platform::MSG* message)
{
    if (message == nullptr)
        return 1;
    switch (message->message) {
    case WM_LBUTTONDOWN: {
        const QObject* target = message->hwnd != nullptr ? platform::qt::objectOf(message->hwnd) : nullptr;
        const auto* button = qobject_cast<const QAbstractButton*>(target);
        // A press outside the buttons starts nothing, but still reports whether a controller
        // exists.
        if (button == nullptr)
            return conGetController() != nullptr ? 1 : 0;
        const int id = panelframe::ControlId(button);
        if (id != kEmergencyStop && id != kPowerOff && id != kPowerOn && conIsPowerOn() == 0)
            return conGetController() != nullptr ? 1 : 0;
        if (conGetController() == nullptr)
            return 0;
        // Travel starts on the press, not on the click, because a click arrives only after release
        // and the axis must move while the key is held.
        for (const Jog& jog : kJogs)
            if (jog.key == id)
                conOnTravelAxis(jog.axis, jog.direction);
        return 1;
    }
    case WM_LBUTTONUP:
        if (conGetController() == nullptr)
            return 0;
        // Any left release stops travel, without asking which key is under the pointer or whether
        // power is still on. An axis therefore also stops when the pointer has slid off its key.
        conStopTravelAxis(1);
        return 1;
    default: return 1;
    }
}
