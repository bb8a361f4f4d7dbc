// The operator panel's buttons and keys, and the key operations through
// which the external key panel presses the same ones.
#include "panel/operator_panel_ids.h"
#include "panel/ostrel_control.h"

#include <panelframe/panel_codes.h>
#include <panelframe/plugin_callbacks.h>

#include <controllor/con.h>

using namespace ostrel::panel_id;
using namespace ostrel::panel_picture;

namespace {

bool Powered()
{
    return conIsPowerOn() != 0;
}

}  // namespace

// Clicks arrive here through WindowProc, and the external key operations at the end of the file
// call it directly, so both pass the same power checks. The cycle keys are left to the owner and
// do nothing when none is set.
void OstrelControl::OnCommand(int controlId)
{
    switch (controlId) {
    case kPowerOn: OnPowerOn(); break;
    case kPowerOff: OnPowerOff(); break;
    case kCycleStart:
        if (MachineKeyOwner* owner = GetOwner())
            owner->OnCycleStart();
        break;
    case kCycleStop:
        if (MachineKeyOwner* owner = GetOwner())
            owner->OnFeedHold();
        break;
    case kEmergencyStop: OnEmergencyStop(); break;
    case kProgramProtect: OnProgramProtect(); break;
    case kSingleBlock: OnSwitchKey(controlId, conSbk, panel_key::SingleBlock); break;
    case kDryRun: OnDryRun(); break;
    case kBlockSkip: OnSwitchKey(controlId, conSkip, panel_key::BlockSkip); break;
    case kOptionalStop: OnSwitchKey(controlId, conM01Stop, panel_key::OptionalStop); break;
    case kMachineLock: OnSwitchKey(controlId, conLatheLock, panel_key::MachineLock); break;
    case kZAxisLock: OnSwitchKey(controlId, conZal, panel_key::ZAxisLock); break;
    case kMstLock: OnSwitchKey(controlId, conMstLock, panel_key::MstLock); break;
    case kSpindleCW:
        if (Powered())
            conOnRotateMainSpindle(1);
        break;
    case kSpindleStop:
        if (Powered())
            conOnRotateMainSpindle(0);
        break;
    case kSpindleCCW:
        if (Powered())
            conOnRotateMainSpindle(2);
        break;
    case kCoolantOn: OnCoolant(true); break;
    case kCoolantOff: OnCoolant(false); break;
    case kToolChange: conOnChangeTool(); break;
    default: break;  // the jog keys move on the mouse button itself; the others do nothing
    }
}

// A press while already powered changes nothing. The owner is told before the emergency stop state
// is read.
void OstrelControl::OnPowerOn()
{
    if (Powered())
        return;
    SetButtonPictures(kPowerOn, kGreenLit);
    if (MachineKeyOwner* owner = GetOwner())
        owner->OnPowerOn();
    // OnAlarm does not light this lamp while the power is off, so a stop that is already engaged
    // has to be shown here.
    if (conIsEStop() != 0)
        SetLamp(kEmergencyLamp, true);
    // While powered the jog keys light as long as they are held.
    SetJogPressMode(1);
}

void OstrelControl::OnPowerOff()
{
    if (!Powered())
        return;
    SetButtonPictures(kPowerOn, kGreenUnlit);
    SetButtonPictures(kCycleStart, kGreenUnlit);
    SetButtonPictures(kCycleStop, kRedUnlit);
    if (MachineKeyOwner* owner = GetOwner())
        owner->OnPowerOff();
    // Clearing comes after the owner's call, so whatever that call lit goes out too. Both loops
    // step through every number from first to last, so the lamp ids and the key ids must each stay
    // consecutive.
    for (int id = kFirstLamp; id <= kLastLamp; ++id)
        SetLamp(id, false);
    for (int id = kFirstKey; id <= kLastKey; ++id)
        SetKeyState(id, 0);
    SetJogPressMode(2);
}

void OstrelControl::OnEmergencyStop()
{
    // The picture follows the state conEmergencyStop returns, not a copy kept here. The hold below
    // runs for either result.
    SetButtonPicture(kEmergencyStop, conEmergencyStop() != 0 ? kEmergencyEngaged : kEmergencyReleased);
    HoldCycleInMemMode();
}

// Shared by the emergency stop and dry run. It does nothing when conSysModeCmp(2) gives 0;
// otherwise it puts out the start button and holds the feed through the controller directly, not
// through the owner as the cycle stop key does.
void OstrelControl::HoldCycleInMemMode()
{
    if (conSysModeCmp(2) == 0)
        return;
    SetButtonPictures(kCycleStart, kGreenUnlit);
    conOnFeedHold();
}

void OstrelControl::OnProgramProtect()
{
    SetButtonPicture(kProgramProtect, conPrgLock() != 0 ? kProtectLocked : kProtectUnlocked);
}

// Common path of the on/off keys. The toggle is called exactly once, and its return value sets the
// key: if conSbk returns 1, the single block key shows on. The echo carries only the lamp code,
// the same for on and off, and points at this function's own copy of it.
void OstrelControl::OnSwitchKey(int controlId, unsigned char (*toggle)(), unsigned char lampCode)
{
    if (!Powered())
        return;
    SetKeyState(controlId, toggle());
    EchoToggleLamp(&lampCode);
}

void OstrelControl::OnDryRun()
{
    if (!Powered())
        return;
    // The toggle comes first because its result decides about the hold; switching dry run off
    // never holds the program.
    const unsigned char on = conDry();
    // Dry run switched on under a running program holds it first.
    if (on != 0 && conIsAutoRun() != 0)
        HoldCycleInMemMode();
    SetKeyState(kDryRun, on);
    unsigned char lampCode = panel_key::DryRun;
    EchoToggleLamp(&lampCode);
}

// Two keys share one toggle. If the coolant is already running, pressing on leaves conWater alone,
// but the key lamps, the notification and the echo are still repeated. An unconditional call would
// switch the coolant off instead.
void OstrelControl::OnCoolant(bool on)
{
    if (!Powered())
        return;
    // conWater toggles: switch only when the coolant is not already so.
    if ((conIsWater() != 0) != on)
        conWater();
    SetKeyState(kCoolantOn, on ? 1 : 0);
    SetKeyState(kCoolantOff, on ? 0 : 1);
    // The callback is optional and is skipped when none is registered.
    if (CoolantCallback notify = panelframe::CoolantNotifier())
        notify(on ? 1 : 0);
    unsigned char lampCode = on ? panel_key::CoolantOn : panel_key::CoolantOff;
    EchoToggleLamp(&lampCode);
}

// Going through OnCommand keeps the guards: OnDryRunKey ends in OnDryRun, which ignores it without
// power.
void OstrelControl::OnEmergencyStopKey() { OnCommand(kEmergencyStop); }
void OstrelControl::OnPowerOffKey() { OnCommand(kPowerOff); }
void OstrelControl::OnPowerOnKey() { OnCommand(kPowerOn); }
void OstrelControl::OnSingleBlockKey() { OnCommand(kSingleBlock); }
void OstrelControl::OnDryRunKey() { OnCommand(kDryRun); }
void OstrelControl::OnBlockSkipKey() { OnCommand(kBlockSkip); }
void OstrelControl::OnOptionalStopKey() { OnCommand(kOptionalStop); }
void OstrelControl::OnCoolantOnKey() { OnCommand(kCoolantOn); }
void OstrelControl::OnCoolantOffKey() { OnCommand(kCoolantOff); }
void OstrelControl::OnMstLockKey() { OnCommand(kMstLock); }
void OstrelControl::OnZAxisLockKey() { OnCommand(kZAxisLock); }
void OstrelControl::OnMachineLockKey() { OnCommand(kMachineLock); }
