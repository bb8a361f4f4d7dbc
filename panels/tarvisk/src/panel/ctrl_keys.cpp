// The operator panel's keys: power, emergency stop, program protect, cycle
// keys, modes, rapid and its steps, spindle and its override, turret,
// coolant and the switches; and the operations through which the external
// key panel presses the same keys.
#include "panel/tarvisk_ctrl.h"

#include <panelframe/panel_codes.h>
#include <panelframe/plugin_callbacks.h>

#include <controllor/con.h>

using namespace tarvisk::ctrl;

namespace {

enum Mode : int { kEditMode = 0, kMdiMode = 1, kAutoMode = 2, kDncMode = 3, kRefMode = 5, kJogMode = 6, kHandleMode = 7 };

bool Powered()
{
    return conIsPowerOn() != 0;
}

// The external panel's lamp of a mode key; EDIT and DNC have none, and
// echoing a code outside the group puts the whole group out.
unsigned char ModeLampOf(int mode)
{
    switch (mode) {
    case kAutoMode: return panel_key::AutoMode;
    case kMdiMode: return panel_key::MdiMode;
    case kHandleMode: return panel_key::HandleMode;
    case kRefMode: return panel_key::RefMode;
    case kJogMode: return panel_key::JogMode;
    default: return panel_key::EditMode;
    }
}

}  // namespace

// A press from the external panel comes through here as well, by way of the operations at the end
// of the file, so it does the same work and lights the same lamps. Cycle start and feed hold are
// dropped without an owner.
void CTarviskCtrl::OnCommand(int controlId)
{
    switch (controlId) {
    case kPowerOn: OnPowerOn(); break;
    case kPowerOff: OnPowerOff(); break;
    case kEmergencyStop: OnEmergencyStop(); break;
    case kProgramProtect: OnProgramProtect(); break;
    case kCycleStart:
        if (MachineKeyOwner* owner = GetOwner()) owner->OnCycleStart();
        break;
    case kFeedHold:
        if (MachineKeyOwner* owner = GetOwner()) owner->OnFeedHold();
        break;
    case kEdit: OnModeKey(controlId, kEditMode); break;
    case kDnc: OnModeKey(controlId, kDncMode); break;
    case kAuto: OnModeKey(controlId, kAutoMode); break;
    case kMdi: OnModeKey(controlId, kMdiMode); break;
    case kHandle: OnModeKey(controlId, kHandleMode); break;
    case kJog: OnModeKey(controlId, kJogMode); break;
    case kRef: OnModeKey(controlId, kRefMode); break;
    case kRapid: OnRapid(); break;
    case kF0: OnStepKey(0); break;
    case k25: OnStepKey(1); break;
    case k50: OnStepKey(2); break;
    case k100: OnStepKey(3); break;
    case kSpindle100: OnSpindle100(); break;
    case kSpindleDown: OnSpindleOverrideStep(false); break;
    case kSpindleUp: OnSpindleOverrideStep(true); break;
    case kSpindleCW: conOnRotateMainSpindle(1); break;
    case kSpindleStop: conOnRotateMainSpindle(0); break;
    case kSpindleCCW: conOnRotateMainSpindle(2); break;
    case kTurretCCW: conOnRotateTurretCCW(); break;
    case kTurretCW: conOnRotateTurretCW(); break;
    case kCool: OnCoolant(); break;
    case kDryRun: OnSwitchKey(controlId, conDry, panel_key::DryRun); break;
    case kSkip: OnSwitchKey(controlId, conSkip, panel_key::BlockSkip); break;
    case kSingleBlock: OnSwitchKey(controlId, conSbk, panel_key::SingleBlock); break;
    case kOptionStop: OnSwitchKey(controlId, conM01Stop, panel_key::OptionalStop); break;
    case kZLock: OnSwitchKey(controlId, conZal, panel_key::ZAxisLock); break;
    case kMst: OnSwitchKey(controlId, conMstLock, panel_key::MstLock); break;
    default: break;  // the jog keys move on the mouse button itself; +4 and -4 do nothing
    }
}

// The owner does the powering up and Powered() then tells whether it worked, so a missing owner
// and a failed start take the same way back. The mode and the other lamps are set only after that
// check.
void CTarviskCtrl::OnPowerOn()
{
    // A press while already on must stop here, or it would throw the control back to JOG.
    if (Powered()) return;
    SetPictureKey(kPowerOn, kGreenLit);
    if (MachineKeyOwner* owner = GetOwner()) owner->OnPowerOn();
    // Without a system window to power up, the key must not look on.
    if (!Powered()) {
        SetPictureKey(kPowerOn, kGreenUnlit);
        return;
    }
    // Power-up ends in JOG. The lamp is lit directly and not through OnModeKey, so no mode code is
    // echoed to the external panel.
    conSysModeSelect(kJogMode);
    for (int id : kMomentaryKeys)
        if (CCustomButtonST* key = Key(id)) key->SetPressMode(0);
    SetKeyLit(kJog, true);
}

void CTarviskCtrl::OnPowerOff()
{
    if (MachineKeyOwner* owner = GetOwner()) owner->OnPowerOff();
    // Still on means the owner is missing or kept the power up; the lamps then stay as they are.
    if (Powered()) return;
    SetPictureKey(kPowerOn, kGreenUnlit);
    for (int id : kMomentaryKeys)
        if (CCustomButtonST* key = Key(id)) key->SetPressMode(2);
    // Together these lists cover what the handlers light with SetKeyLit; a new lit key must join
    // one of them or it stays lit after power off.
    for (int id : kModeKeys) SetKeyLit(id, false);
    for (int id : kSwitchKeys) SetKeyLit(id, false);
    for (int id : kStepKeys) SetKeyLit(id, false);
    for (int id : {kRapid, kCool, kSpindle100}) SetKeyLit(id, false);
}

void CTarviskCtrl::OnEmergencyStop()
{
    const UINT face = conEmergencyStop() != 0 ? kEmergencyEngaged : kEmergencyReleased;
    // Released and pressed faces are the same picture, so the key shows the stop's state and not
    // the finger on it.
    SetPictureKey(kEmergencyStop, {face, face});
}

void CTarviskCtrl::OnProgramProtect()
{
    // The state is read back after the press; the other way round the picture would show the state
    // before it.
    conPrgLock();
    const UINT face = conIsPrgLock() != 0 ? kProtectLocked : kProtectUnlocked;
    SetPictureKey(kProgramProtect, {face, face});
}

// Lamps change only after the controller has taken the mode, so a refused press leaves the old one
// lit. For DNC, mode 3 is selected, kDnc alone lights, and the EDIT code goes to the external
// panel, whose mode group goes dark.
void CTarviskCtrl::OnModeKey(int controlId, int mode)
{
    if (mode == kAutoMode && conSysModeCmp(kAutoMode) != 0) return;
    if (conSysModeSelectForButton(mode) == 0) return;
    for (int id : kModeKeys) SetKeyLit(id, id == controlId);
    const unsigned char lamp = ModeLampOf(mode);
    EchoModeLamps(&lamp);
}

void CTarviskCtrl::OnRapid()
{
    const bool on = conIn_EnableRapid() != 0;
    SetKeyLit(kRapid, on);
    // The lamp of the current step goes on and off with RAPID: index 2 is the 50% key. A rate that
    // matches no step leaves the step lamps untouched.
    if (const std::optional<int> step = RapidStepOf(conGetRapidRate())) SetKeyLit(kStepKeys[*step], on);
    unsigned char code = panel_key::Rapid;
    EchoToggleLamp(&code);
}

void CTarviskCtrl::OnStepKey(int step)
{
    static unsigned char (*const kSelect[])() = {conSel_F0, conSel_25P, conSel_50P, conSel_100P};
    if (kSelect[step]() != 0)
        for (int k = 0; k < 4; ++k) SetKeyLit(kStepKeys[k], k == step);
    // Counts on the four step codes being consecutive: 50% is step 2 and sends Step1 + 2.
    const unsigned char code = static_cast<unsigned char>(panel_key::Step1 + step);
    EchoStepLamps(&code);
}

void CTarviskCtrl::OnSpindle100()
{
    double full = 1.0;
    // The lamp is only ever lit here; stepping the override away from full or powering off puts it
    // out.
    if (conSetSpRate(&full) != 0) SetKeyLit(kSpindle100, true);
}

// Steps from the rate the controller has now, not from one kept here. When there is no next step,
// rate and lamp stay put.
void CTarviskCtrl::OnSpindleOverrideStep(bool up)
{
    if (!Powered()) return;
    const std::optional<double> next = SpindleOverrideStep(conGetSpRate(), up);
    if (!next) return;
    double rate = *next;
    conSetSpRate(&rate);
    SetKeyLit(kSpindle100, IsFullSpindleOverride(rate));
}

void CTarviskCtrl::OnCoolant()
{
    SetKeyLit(kCool, conWater() != 0);
    if (CoolantCallback notify = panelframe::CoolantNotifier()) notify(conIsWater() != 0 ? 1 : 0);
    unsigned char code = panel_key::CoolantOn;
    EchoToggleLamp(&code);
}

// The toggle's result lights the lamp, so it must be called just once per press. The echo gets the
// address of the local copy of the code, good only until this returns.
void CTarviskCtrl::OnSwitchKey(int controlId, unsigned char (*toggle)(), unsigned char lampCode)
{
    SetKeyLit(controlId, toggle() != 0);
    EchoToggleLamp(&lampCode);
}

void CTarviskCtrl::OnEmergencyStopKey() { OnCommand(kEmergencyStop); }
void CTarviskCtrl::OnPowerOffKey() { OnCommand(kPowerOff); }
void CTarviskCtrl::OnPowerOnKey() { OnCommand(kPowerOn); }
void CTarviskCtrl::OnHandleModeKey() { OnCommand(kHandle); }
void CTarviskCtrl::OnAutoModeKey() { OnCommand(kAuto); }
void CTarviskCtrl::OnRefModeKey() { OnCommand(kRef); }
void CTarviskCtrl::OnRapidKey() { OnCommand(kRapid); }
void CTarviskCtrl::OnMdiModeKey() { OnCommand(kMdi); }
void CTarviskCtrl::OnJogModeKey() { OnCommand(kJog); }
void CTarviskCtrl::OnEditModeKey() { OnCommand(kEdit); }
void CTarviskCtrl::OnSingleBlockKey() { OnCommand(kSingleBlock); }
void CTarviskCtrl::OnDryRunKey() { OnCommand(kDryRun); }
void CTarviskCtrl::OnBlockSkipKey() { OnCommand(kSkip); }
void CTarviskCtrl::OnOptionalStopKey() { OnCommand(kOptionStop); }
void CTarviskCtrl::OnCoolantOnKey() { OnCommand(kCool); }
void CTarviskCtrl::OnMstLockKey() { OnCommand(kMst); }
void CTarviskCtrl::OnZAxisLockKey() { OnCommand(kZLock); }
// Numbered from 1 here, while OnStepKey counts from 0: key 1 is F0 and key 4 is 100%.
void CTarviskCtrl::OnStepKey1() { OnCommand(kF0); }
void CTarviskCtrl::OnStepKey2() { OnCommand(k25); }
void CTarviskCtrl::OnStepKey3() { OnCommand(k50); }
void CTarviskCtrl::OnStepKey4() { OnCommand(k100); }
void CTarviskCtrl::OnSpindleOverrideUpKey() { OnCommand(kSpindleUp); }
void CTarviskCtrl::OnSpindleOverrideDownKey() { OnCommand(kSpindleDown); }
void CTarviskCtrl::OnSpindleOverride100Key() { OnCommand(kSpindle100); }

// The knob brings a position instead of a key code, so it bypasses OnCommand; a null position is
// ignored.
void CTarviskCtrl::OnFeedOverrideKnob(unsigned char* position)
{
    if (position != nullptr) SelectFeedPosition(*position);
}
