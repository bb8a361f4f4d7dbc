// The keys of the external key panel: its keypad codes run the MDI keypad,
// its machine keys the key operations of the plug-in's operator panel.
// A key whose operation has no use for the state acts when it is pressed;
// its release does nothing (the panel sends both for every key).
#include "system/ostrel_system.h"

#include "keypad/mdi_keys.h"
#include "plugin/plugin_state.h"

#include <panelframe/control_panel_base.h>
#include <panelframe/panel_codes.h>

#include <controllor/con.h>

namespace {

constexpr unsigned char kPressed = 1;

}  // namespace

void OstrelSystem::OnExternalKey(unsigned char*, unsigned char* keyCode, unsigned char*, unsigned char* state)
{
    if (keyCode == nullptr || state == nullptr)
        return;
    const PanelKeyCode code = *keyCode;
    if (code == panel_key::Reset) {
        if (*state == kPressed)
            conOnReset();
        return;
    }
    if (const int key = ostrel::keypad::KeypadKeyOfPanelCode(code); key != 0) {
        if (*state == kPressed)
            OnCommand(key);
        return;
    }
    OnMachineKey(code, state);
}

void OstrelSystem::OnMachineKey(PanelKeyCode code, unsigned char* state)
{
    CControlPanelBase* panel = Plugin().operatorPanel.get();
    if (panel == nullptr)
        return;
    using namespace panel_key;
    // Jog keys, knobs and the protect switch take the state on every call.
    switch (code) {
    case JogXPlus: panel->OnJogXPlusKey(state); return;
    case JogXMinus: panel->OnJogXMinusKey(state); return;
    case JogYPlus: panel->OnJogYPlusKey(state); return;
    case JogYMinus: panel->OnJogYMinusKey(state); return;
    case JogZPlus: panel->OnJogZPlusKey(state); return;
    case JogZMinus: panel->OnJogZMinusKey(state); return;
    case JogPlus: panel->OnJogPlusKey(state); return;
    case JogMinus: panel->OnJogMinusKey(state); return;
    case SpindleOverrideKnob: panel->OnSpindleOverrideKnob(state); return;
    case FeedOverrideKnob: panel->OnFeedOverrideKnob(state); return;
    case ModeKnob: panel->OnModeKnob(state); return;
    case AxisKnob: panel->OnAxisKnob(state); return;
    case RapidOverrideKnob: panel->OnRapidOverrideKnob(state); return;
    case ProgramProtect: panel->OnProgramProtectKey(state); return;
    default: break;
    }
    if (*state != kPressed)
        return;
    switch (code) {
    case EmergencyStop: panel->OnEmergencyStopKey(); break;
    case AutoMode: panel->OnAutoModeKey(); break;
    case EditMode: panel->OnEditModeKey(); break;
    case MdiMode: panel->OnMdiModeKey(); break;
    case IncMode: panel->OnIncModeKey(); break;
    case HandleMode: panel->OnHandleModeKey(); break;
    case RefMode: panel->OnRefModeKey(); break;
    case JogMode: panel->OnJogModeKey(); break;
    case SingleBlock: panel->OnSingleBlockKey(); break;
    case BlockSkip: panel->OnBlockSkipKey(); break;
    case Reserved73: panel->OnReservedKey73(); break;
    case OptionalStop: panel->OnOptionalStopKey(); break;
    case DryRun: panel->OnDryRunKey(); break;
    case CoolantOn: panel->OnCoolantOnKey(); break;
    case CoolantOff: panel->OnCoolantOffKey(); break;
    case MstLock: panel->OnMstLockKey(); break;
    case ZAxisLock: panel->OnZAxisLockKey(); break;
    case MachineLock: panel->OnMachineLockKey(); break;
    case Reserved82: panel->OnReservedKey82(); break;
    case Rapid: panel->OnRapidKey(); break;
    case SpindleCW: panel->OnSpindleCWKey(); break;
    case SpindleStop: panel->OnSpindleStopKey(); break;
    case SpindleCCW: panel->OnSpindleCCWKey(); break;
    case Step1: panel->OnStepKey1(); break;
    case Step1 + 1: panel->OnStepKey2(); break;
    case Step1 + 2: panel->OnStepKey3(); break;
    case Step1 + 3: panel->OnStepKey4(); break;
    case PowerOn: panel->OnPowerOnKey(); break;
    case PowerOff: panel->OnPowerOffKey(); break;
    // The release of cycle start must not stop the cycle its press started;
    // feed hold holds whatever its state says.
    case CycleStart: panel->OnCycleStartKey(state); break;
    case FeedHold: panel->OnFeedHoldKey(state); break;
    default: break;
    }
}
