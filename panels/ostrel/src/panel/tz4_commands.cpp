// The second operator panel's keys: power, mode keys with exclusive lamps,
// increment keys, switches, coolant, RAPID, spindle and cycle keys, and the
// key operations through which the external key panel presses the same.
#include "panel/operator_pictures.h"
#include "panel/ostrel_control_tz4.h"
#include "panel/tz4_panel_layout.h"

#include <panelframe/plugin_callbacks.h>

#include <controllor/con.h>

using namespace ostrel::tz4;
namespace pictures = ostrel::panel_picture;

namespace {

bool Powered()
{
    return conIsPowerOn() != 0;
}

// Mode numbers handed straight to conSysModeSelect and conSysModeCmp, so they must match the
// controller's own numbering. No key here selects 3.
enum Mode : int { kEditMode = 0, kMdiMode = 1, kAutoMode = 2, kIncMode = 4, kRefMode = 5, kJogMode = 6, kHandleMode = 7 };

}  // namespace

// Single entry for clicks, reached from WM_COMMAND and from the On...Key overrides below. Power
// and mode checks sit in the handlers, not here, so a new case has to bring its own.
void OstrelControlTz4::OnCommand(int controlId)
{
    switch (controlId) {
    case kEmergencyStop: OnEmergencyStop(); break;
    case kPowerOff: OnPowerOff(); break;
    case kPowerOn: OnPowerOn(); break;
    case kProgramLock: OnProgramLock(); break;
    // The picture key and the skinned key share one action. Neither changes its face here; the
    // faces follow in OnCycleState once the controller reports.
    case kCycleStopButton:
    case kCycleStop:
        if (MachineKeyOwner* owner = GetOwner())
            owner->OnFeedHold();
        break;
    case kCycleStartButton:
    case kCycleStart:
        if (MachineKeyOwner* owner = GetOwner())
            owner->OnCycleStart();
        break;
    case kAuto: OnModeKey(controlId, kAutoMode); break;
    case kEdit: OnModeKey(controlId, kEditMode); break;
    case kMdi: OnModeKey(controlId, kMdiMode); break;
    case kInc: OnModeKey(controlId, kIncMode); break;
    case kHandle: OnModeKey(controlId, kHandleMode); break;
    case kRef: OnModeKey(controlId, kRefMode); break;
    case kJog: OnModeKey(controlId, kJogMode); break;
    case kSingleBlock: OnSwitchKey(controlId, conSbk); break;
    case kBlockSkip: OnSwitchKey(controlId, conSkip); break;
    case kProgramStop: OnSwitchKey(controlId, conM00Stop); break;
    case kOptionalStop: OnSwitchKey(controlId, conM01Stop); break;
    case kMstLock: OnSwitchKey(controlId, conMstLock); break;
    case kDryRun: OnSwitchKey(controlId, conDry); break;
    case kStep1: OnStepKey(controlId, 0.001); break;
    case kStep10: OnStepKey(controlId, 0.01); break;
    case kStep100: OnStepKey(controlId, 0.1); break;
    case kStep1000: OnStepKey(controlId, 1.0); break;
    case kCool: OnCoolant(); break;
    case kTool: conOnChangeTool(); break;
    case kRapid: OnRapid(); break;
    case kReset: conOnReset(); break;
    case kSpindleCW: OnSpindle(1); break;
    case kSpindleStop: OnSpindle(0); break;
    case kSpindleCCW: OnSpindle(2); break;
    default: break;  // the jog keys move on the mouse button itself; the others do nothing
    }
}

// Does nothing when already powered, so a repeated press cannot throw the controller back to jog
// mode and the smallest step.
void OstrelControlTz4::OnPowerOn()
{
    if (Powered())
        return;
    if (MachineKeyOwner* owner = GetOwner())
        owner->OnPowerOn();
    SetPictureKey(kPowerOn, pictures::kGreenLit.released, pictures::kGreenLit.pressed);
    SetLamp(kPowerLamp, true);
    SetKeyState(kJog, 1);
    // Selected directly rather than through OnModeKey, which returns early when the controller is
    // already in the wanted mode and would then leave the owner untold.
    conSysModeSelect(kJogMode);
    if (MachineKeyOwner* owner = GetOwner()) {
        int mode = kJogMode;
        owner->OnModeChanged(&mode);
    }
    // The step is preset to match the key lit below, although it only matters once INC mode is
    // chosen. OnStepKey could not do this here, since it refuses outside INC mode.
    conSel_X1();
    SetKeyState(kStep1, 1);
    // Read from the controller without toggling it, so the key shows a program stop setting that
    // is already in force.
    SetKeyState(kProgramStop, conIsM00Stop());
    // While powered the axis keys light as long as they are held.
    for (int id : kAxisKeys)
        if (CCustomButtonST* key = Key(id))
            key->SetPressMode(1);
}

void OstrelControlTz4::OnPowerOff()
{
    if (!Powered())
        return;
    if (MachineKeyOwner* owner = GetOwner())
        owner->OnPowerOff();
    SetPictureKey(kPowerOn, pictures::kGreenUnlit.released, pictures::kGreenUnlit.pressed);
    SetPictureKey(kCycleStopButton, pictures::kRedUnlit.released, pictures::kRedUnlit.pressed);
    for (int id = kFirstLamp; id <= kLastLamp; ++id)
        SetLamp(id, false);
    // Every skinned key goes dark, whatever the controller still remembers, and the press mode
    // that OnPowerOn gave the axis keys is taken back.
    for (auto& [id, key] : m_keys) {
        key->SetState(0);
        key->SetPressMode(2);
    }
}

void OstrelControlTz4::OnEmergencyStop()
{
    // The call itself operates the stop and its answer picks the face, so the picture follows the
    // controller and not a count of clicks. Released and pressed use the same picture, so holding
    // the key shows no change.
    const UINT face = conEmergencyStop() != 0 ? kEmergencyEngaged : kEmergencyReleased;
    SetPictureKey(kEmergencyStop, face, face);
}

void OstrelControlTz4::OnProgramLock()
{
    const UINT face = conPrgLock() != 0 ? kProgramLocked : kProgramUnlocked;
    SetPictureKey(kProgramLock, face, face);
}

// The controller is switched first, then the owner is told, then the lamps move. When the mode is
// refused or already active, all three steps are skipped and the lit key stays as it was.
void OstrelControlTz4::OnModeKey(int controlId, int mode)
{
    if (!Powered() || conSysModeCmp(mode) != 0)
        return;
    // Automatic mode is the one mode refused while the emergency stop is engaged.
    if (mode == kAutoMode && conIsEStop() != 0)
        return;
    conSysModeSelect(mode);
    if (MachineKeyOwner* owner = GetOwner()) {
        int changed = mode;
        owner->OnModeChanged(&changed);
        if (mode == kMdiMode)
            owner->ReloadProgramText();
    }
    // The loop runs over all mode keys, including DNC and TEACH, so exactly the chosen one stays
    // lit.
    for (int id : kModeKeys)
        SetKeyState(id, id == controlId ? 1 : 0);
}

// Works only in INC mode; in other modes the click changes neither the step nor the lamps. A step
// of 0.01 fails the first test (0.01 - 0.001 = 0.009) and passes the second (0), selecting X10.
// Testing the largest first would go wrong, because 0.001 passes every one of these tests.
void OstrelControlTz4::OnStepKey(int controlId, double step)
{
    if (conSysModeCmp(kIncMode) == 0)
        return;
    // One-sided, in this order: the first step not more than a hair above the
    // threshold selects.
    if (step - 0.001 < 1e-13)
        conSel_X1();
    else if (step - 0.01 < 1e-13)
        conSel_X10();
    else if (step - 0.1 < 1e-13)
        conSel_X100();
    else if (step - 1.0 < 1e-13)
        conSel_X1000();
    for (int id : kStepKeys)
        SetKeyState(id, id == controlId ? 1 : 0);
}

// Shared by the switches: the caller passes the controller function that flips the setting, and
// the byte it returns becomes the key's state. The panel keeps no copy of its own that could
// drift.
void OstrelControlTz4::OnSwitchKey(int controlId, unsigned char (*toggle)())
{
    // The controller refuses an unpowered toggle itself and answers the old state.
    SetKeyState(controlId, toggle());
}

void OstrelControlTz4::OnCoolant()
{
    // One toggle, then its answer goes to the key, the lamp and the registered listener, so the
    // three agree. OnMCode sets the same key and lamp when a program switches coolant, but does
    // not call the listener.
    const bool on = conWater() != 0;
    SetKeyState(kCool, on ? 1 : 0);
    SetLamp(kCoolLamp, on);
    if (CoolantCallback notify = panelframe::CoolantNotifier())
        notify(on ? 1 : 0);
}

void OstrelControlTz4::OnRapid()
{
    // With the lathe lock on, the press is dropped before the controller's rapid setting is
    // touched.
    if (conIsLatheLock() != 0)
        return;
    SetKeyState(kRapid, conIn_EnableRapid());
}

// Takes 1 for clockwise, 2 for counterclockwise and 0 for stop, the same codes OnSpindleState
// receives. No lamp is set here; the keys change when the controller reports the new state.
void OstrelControlTz4::OnSpindle(int direction)
{
    if (IsPowerOn())
        conOnRotateMainSpindle(static_cast<unsigned char>(direction));
}

// These go through OnCommand, so a press from the external panel meets the same checks and moves
// the same lamps as a click.
void OstrelControlTz4::OnEmergencyStopKey() { OnCommand(kEmergencyStop); }
void OstrelControlTz4::OnPowerOffKey() { OnCommand(kPowerOff); }
void OstrelControlTz4::OnPowerOnKey() { OnCommand(kPowerOn); }
void OstrelControlTz4::OnHandleModeKey() { OnCommand(kHandle); }
void OstrelControlTz4::OnAutoModeKey() { OnCommand(kAuto); }
void OstrelControlTz4::OnRefModeKey() { OnCommand(kRef); }
void OstrelControlTz4::OnMdiModeKey() { OnCommand(kMdi); }
void OstrelControlTz4::OnJogModeKey() { OnCommand(kJog); }
void OstrelControlTz4::OnIncModeKey() { OnCommand(kInc); }
void OstrelControlTz4::OnEditModeKey() { OnCommand(kEdit); }
void OstrelControlTz4::OnRapidKey() { OnCommand(kRapid); }
void OstrelControlTz4::OnSingleBlockKey() { OnCommand(kSingleBlock); }
void OstrelControlTz4::OnDryRunKey() { OnCommand(kDryRun); }
void OstrelControlTz4::OnBlockSkipKey() { OnCommand(kBlockSkip); }
void OstrelControlTz4::OnOptionalStopKey() { OnCommand(kOptionalStop); }
void OstrelControlTz4::OnMstLockKey() { OnCommand(kMstLock); }
void OstrelControlTz4::OnCoolantOnKey() { OnCommand(kCool); }
