// The controller's notifications to the operator panel: reference, alarm
// and spindle lamps, the cycle buttons and the coolant keys. Each lamp is
// also echoed to the external key panel.
#include "panel/operator_panel_ids.h"
#include "panel/ostrel_control.h"

#include <panelframe/panel_codes.h>
#include <panelframe/panel_lamps.h>

#include <controllor/con.h>
#include <controllor/messages.h>

using namespace ostrel::panel_id;
using namespace ostrel::panel_picture;

namespace {

constexpr int kReferenceLampCount = 4;  // X, Y, Z and the fourth axis

}  // namespace

// The low word of a WM_COMMAND wParam is the control id; the mask drops the notification code
// above it. After its handler, each message still goes on to the base class, whose result is
// returned.
LRESULT OstrelControl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND: OnCommand(static_cast<int>(wParam & 0xFFFF)); break;
    case WM_CON_REF_LAMP: OnReferenceLamp(wParam, lParam); break;
    case WM_CON_SPINDLE_STATE: OnSpindleState(wParam); break;
    case WM_CON_ALARM: OnAlarm(wParam); break;
    case WM_CON_CYCLE_STATE: OnCycleState(wParam, lParam); break;
    case WM_CON_MCODE: OnMCode(wParam); break;
    default: break;
    }
    return CControlPanelBase::WindowProc(message, wParam, lParam);
}

// The lamp ids of the axes must follow kReferenceLampX in order, as the axis number is added to
// it. An axis of 4 or more lights nothing here but is still echoed.
void OstrelControl::OnReferenceLamp(WPARAM axis, LPARAM on)
{
    // Only the four reference lamps: a larger axis would light an alarm lamp.
    if (axis < kReferenceLampCount)
        SetLamp(kReferenceLampX + static_cast<int>(axis), on != 0);
    unsigned char axisByte = panelframe::EchoStateByte(axis);
    unsigned char state = on != 0 ? 1 : 0;
    EchoReferenceLamp(&axisByte, &state);
}

// State 0 is stopped, 1 clockwise and 2 counter-clockwise, the numbers OnCommand passes to
// conOnRotateMainSpindle. A larger state leaves the keys as they are but is still echoed.
void OstrelControl::OnSpindleState(WPARAM state)
{
    if (state <= 2) {
        SetKeyState(kSpindleCW, state == 1 ? 1 : 0);
        SetKeyState(kSpindleStop, state == 0 ? 1 : 0);
        SetKeyState(kSpindleCCW, state == 2 ? 1 : 0);
    }
    unsigned char stateByte = panelframe::EchoStateByte(state);
    EchoSpindleLamps(&stateByte);
}

void OstrelControl::OnAlarm(WPARAM wParam)
{
    // The low word is the alarm index, and anything above it means raised: 0x10006 raises index 6,
    // the overtravel lamp, and 6 alone clears it. Indices 1 to 5 change no lamp and send no echo.
    const unsigned index = static_cast<unsigned>(wParam & 0xFFFF);
    const bool raised = (wParam >> 16) != 0;
    unsigned char state = raised ? 1 : 0;
    if (index > 5) {
        SetLamp(kOverTravelLamp, raised);
        unsigned char code = 115;
        EchoAlarmLamp(&code, &state);
    } else if (index == 0) {
        // The panel's lamp needs power to light, while the echo below reports the raised state
        // regardless.
        SetLamp(kEmergencyLamp, raised && conIsPowerOn() != 0);
        unsigned char code = 114;
        EchoAlarmLamp(&code, &state);
    }
}

// At most one of the two buttons is lit: start while running, stop while powered but not running,
// neither without power.
void OstrelControl::OnCycleState(WPARAM running, LPARAM powered)
{
    if (running != 0) {
        SetButtonPictures(kCycleStart, kGreenLit);
        SetButtonPictures(kCycleStop, kRedUnlit);
        return;
    }
    SetButtonPictures(kCycleStart, kGreenUnlit);
    if (powered != 0)
        SetButtonPictures(kCycleStop, kRedLit);
    else
        SetButtonPictures(kCycleStop, kRedUnlit);
}

// M8 switches coolant on and M9 off. Only the two key lamps follow here; conWater is not called,
// as it would toggle the coolant again.
void OstrelControl::OnMCode(WPARAM code)
{
    if (code != 8 && code != 9)
        return;
    SetKeyState(kCoolantOn, code == 8 ? 1 : 0);
    SetKeyState(kCoolantOff, code == 9 ? 1 : 0);
}
