// The controller's notifications to the operator panel (reference lamps,
// spindle keys, the ALARM lamp, the cycle keys, coolant) and the jog keys,
// which act on the mouse messages themselves as the host hands them on:
// the click comes only at the release.
#include "panel/tarvisk_ctrl.h"

#include <panelframe/panel_codes.h>
#include <panelframe/panel_lamps.h>

#include <controllor/con.h>
#include <controllor/messages.h>
#include <platform/qt/qt_dispatcher.h>

#include <QAbstractButton>

using namespace tarvisk::ctrl;

namespace {

constexpr int kReferenceLampCount = 4;  // X, Y, Z and the fourth axis

struct Jog {
    int key;
    unsigned char axis, direction;
};
constexpr Jog kJogs[] = {{kPlusX, 0, 0}, {kMinusX, 0, 1}, {kPlusY, 1, 0}, {kMinusY, 1, 1}, {kPlusZ, 2, 0}, {kMinusZ, 2, 1}};

}  // namespace

LRESULT CTarviskCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND: OnCommand(static_cast<int>(wParam & 0xFFFF)); break;
    case WM_CON_REF_LAMP: OnReferenceLamp(wParam, lParam); break;
    case WM_CON_SPINDLE_STATE: OnSpindleState(wParam); break;
    case WM_CON_ALARM: OnAlarm(wParam); break;
    case WM_CON_CYCLE_STATE: OnCycleState(wParam); return 1;
    case WM_CON_MCODE: OnMCode(wParam); break;
    default: break;
    }
    return CControlPanelBase::WindowProc(message, wParam, lParam);
}

void CTarviskCtrl::OnReferenceLamp(WPARAM axis, LPARAM on)
{
    if (axis < kReferenceLampCount) SetLamp(kLampX + static_cast<int>(axis), on != 0);
    // The external panel has lamps for X, Y and Z only.
    unsigned char axisByte = panelframe::EchoStateByte(axis);
    unsigned char state = on != 0 ? 1 : 0;
    EchoReferenceLamp(&axisByte, &state);
}

void CTarviskCtrl::OnSpindleState(WPARAM state)
{
    SetKeyLit(kSpindleCW, state == 1);
    SetKeyLit(kSpindleStop, state == 0);
    SetKeyLit(kSpindleCCW, state == 2);
    unsigned char stateByte = panelframe::EchoStateByte(state);
    EchoSpindleLamps(&stateByte);
}

void CTarviskCtrl::OnAlarm(WPARAM alarm)
{
    m_alarms.Apply(alarm);
    SetLamp(kLampAlarm, m_alarms.Any());
    // The external ALARM lamp shows what the panel's shows.
    unsigned char code = panel_key::EmergencyStopAlarm;
    unsigned char state = m_alarms.Any() ? 1 : 0;
    EchoAlarmLamp(&code, &state);
}

void CTarviskCtrl::OnCycleState(WPARAM running)
{
    if (running != 0) {
        SetPictureKey(kCycleStart, kGreenLit);
        SetPictureKey(kFeedHold, kRedUnlit);
        return;
    }
    SetPictureKey(kCycleStart, kGreenUnlit);
    SetPictureKey(kFeedHold, conIsPowerOn() != 0 ? kRedLit : kRedUnlit);
}

void CTarviskCtrl::OnMCode(WPARAM code)
{
    if (code == 8 || code == 9) SetKeyLit(kCool, code == 8);
    unsigned char lamp = panel_key::CoolantOn;
    EchoToggleLamp(&lamp);
}

BOOL CTarviskCtrl::PreTranslateMessage(platform::MSG* message)
{
    if (message == nullptr) return 1;
    switch (message->message) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN: {
        const QObject* target = message->hwnd != nullptr ? platform::qt::objectOf(message->hwnd) : nullptr;
        // Unpowered, only the power and emergency-stop keys go on.
        if (const auto* button = qobject_cast<const QAbstractButton*>(target);
            button != nullptr && button != PictureKeyOf(kEmergencyStop) && button != PictureKeyOf(kPowerOn) &&
            button != PictureKeyOf(kPowerOff) && conIsPowerOn() == 0)
            return 1;
        if (conGetController() == nullptr) return 0;
        for (const Jog& jog : kJogs)
            if (target != nullptr && target == Key(jog.key)) {
                conOnTravelAxis(jog.axis, jog.direction);
                m_jogButton = message->message;
            }
        return 1;
    }
    case WM_LBUTTONUP:
        if (conGetController() == nullptr) return 0;
        conStopTravelAxis(1);
        m_jogButton = 0;
        return 1;
    case WM_RBUTTONUP:
        // A jog the right button started stops when that button is let go.
        if (m_jogButton != WM_RBUTTONDOWN) return 1;
        m_jogButton = 0;
        if (conGetController() == nullptr) return 0;
        conStopTravelAxis(1);
        return 1;
    default: return 1;
    }
}
