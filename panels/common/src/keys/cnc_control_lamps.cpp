// The lamp operations of CCNCControl.
#include <panelframe/cnc_control.h>

#include <panelframe/panel_lamps.h>

#include <controllor/con.h>

#include <cstddef>

using panelframe::GetPanelLampCallback;
using panelframe::SendPanelLamp;

namespace {

// The controller's reader of a switch lamp; null for codes that are none.
using SwitchReader = unsigned char (*)();

// The result is the reader itself, not its value, so EchoToggleLamp can tell a code without a
// switch lamp (null) from a switch that is off (0).
SwitchReader ReaderOf(PanelKeyCode code)
{
    switch (code) {
    case panel_key::SingleBlock: return conIsSbk;
    case panel_key::BlockSkip: return conIsSkip;
    case panel_key::OptionalStop: return conIsM01;
    case panel_key::DryRun: return conIsDry;
    case panel_key::MstLock: return conIsMstLock;
    case panel_key::ZAxisLock: return conIsZal;
    case panel_key::MachineLock: return conIsLatheLock;
    case panel_key::Rapid: return conIsRapid;
    default: return nullptr;
    }
}

}  // namespace

void CCNCControl::EchoSpindleLamps(unsigned char* spindleState)
{
    if (!GetPanelLampCallback() || !spindleState) return;
    // One copy of the state decides all three lamps, so at most one is lit: 0 lights Stop, 1 CW
    // and 2 CCW. Another value, such as 3, turns all three dark.
    const unsigned char state = *spindleState;
    SendPanelLamp(panel_key::SpindleCW, state == 1);
    SendPanelLamp(panel_key::SpindleStop, state == 0);
    SendPanelLamp(panel_key::SpindleCCW, state == 2);
}

void CCNCControl::EchoReferenceLamp(unsigned char* axis, unsigned char* state)
{
    // Only X, Y and Z have a lamp; a larger axis would land on other lamps.
    if (!GetPanelLampCallback() || !axis || !state || *axis > 2) return;
    // The axis is an offset from ReferenceX, so the three reference codes must stay consecutive:
    // axis 2 gives ReferenceX + 2.
    SendPanelLamp(static_cast<PanelKeyCode>(panel_key::ReferenceX + *axis), *state == 1);
}

void CCNCControl::EchoToggleLamp(unsigned char* code)
{
    if (!GetPanelLampCallback() || !code) return;
    // Either coolant key refreshes both lamps from the controller's state, so the two stay
    // opposite whichever key was passed.
    if (*code == panel_key::CoolantOn || *code == panel_key::CoolantOff) {
        const bool on = conIsWater() != 0;
        SendPanelLamp(panel_key::CoolantOn, on);
        SendPanelLamp(panel_key::CoolantOff, !on);
        return;
    }
    // The lamp follows what the controller reports, not the key press; codes without a reader send
    // nothing.
    if (const SwitchReader read = ReaderOf(*code)) SendPanelLamp(*code, read() != 0);
}

void CCNCControl::EchoAlarmLamp(unsigned char* code, unsigned char* state)
{
    if (!GetPanelLampCallback() || !code || !state) return;
    if (*code == panel_key::EmergencyStopAlarm || *code == panel_key::OverTravelAlarm)
        SendPanelLamp(*code, *state == 1);
}

namespace {

template <std::size_t N>
void EchoLampGroup(const unsigned char (&group)[N], const unsigned char* code)
{
    if (!GetPanelLampCallback() || !code) return;
    // The whole group is sent, which turns the previously lit lamp dark. A code outside the group
    // leaves no lamp of it lit.
    for (const unsigned char lamp : group) SendPanelLamp(lamp, lamp == *code);
}

}  // namespace

void CCNCControl::EchoModeLamps(const unsigned char* code)
{
    EchoLampGroup(modeLampCodes_, code);
}

void CCNCControl::EchoStepLamps(const unsigned char* code)
{
    EchoLampGroup(stepLampCodes_, code);
}
