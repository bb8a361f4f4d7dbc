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

using PressedKey = void (CControlPanelBase::*)();
using StateKey = void (CControlPanelBase::*)(unsigned char*);

// One of the two operations: without the state it runs on the press only;
// with the state it runs on every call unless pressOnly.
struct MachineKey {
    PanelKeyCode code;
    PressedKey pressed;
    StateKey withState;
    bool pressOnly;
};

constexpr MachineKey kMachineKeys[] = {
    {panel_key::EmergencyStop, &CControlPanelBase::OnEmergencyStopKey, nullptr, false},
    {panel_key::AutoMode, &CControlPanelBase::OnAutoModeKey, nullptr, false},
    {panel_key::EditMode, &CControlPanelBase::OnEditModeKey, nullptr, false},
    {panel_key::MdiMode, &CControlPanelBase::OnMdiModeKey, nullptr, false},
    {panel_key::IncMode, &CControlPanelBase::OnIncModeKey, nullptr, false},
    {panel_key::HandleMode, &CControlPanelBase::OnHandleModeKey, nullptr, false},
    {panel_key::RefMode, &CControlPanelBase::OnRefModeKey, nullptr, false},
    {panel_key::JogMode, &CControlPanelBase::OnJogModeKey, nullptr, false},
    {panel_key::SingleBlock, &CControlPanelBase::OnSingleBlockKey, nullptr, false},
    {panel_key::BlockSkip, &CControlPanelBase::OnBlockSkipKey, nullptr, false},
    {panel_key::Reserved73, &CControlPanelBase::OnReservedKey73, nullptr, false},
    {panel_key::OptionalStop, &CControlPanelBase::OnOptionalStopKey, nullptr, false},
    {panel_key::DryRun, &CControlPanelBase::OnDryRunKey, nullptr, false},
    {panel_key::CoolantOn, &CControlPanelBase::OnCoolantOnKey, nullptr, false},
    {panel_key::CoolantOff, &CControlPanelBase::OnCoolantOffKey, nullptr, false},
    {panel_key::MstLock, &CControlPanelBase::OnMstLockKey, nullptr, false},
    {panel_key::ZAxisLock, &CControlPanelBase::OnZAxisLockKey, nullptr, false},
    {panel_key::MachineLock, &CControlPanelBase::OnMachineLockKey, nullptr, false},
    {panel_key::Reserved82, &CControlPanelBase::OnReservedKey82, nullptr, false},
    {panel_key::Rapid, &CControlPanelBase::OnRapidKey, nullptr, false},
    {panel_key::JogXPlus, nullptr, &CControlPanelBase::OnJogXPlusKey, false},
    {panel_key::JogXMinus, nullptr, &CControlPanelBase::OnJogXMinusKey, false},
    {panel_key::JogYPlus, nullptr, &CControlPanelBase::OnJogYPlusKey, false},
    {panel_key::JogYMinus, nullptr, &CControlPanelBase::OnJogYMinusKey, false},
    {panel_key::JogZPlus, nullptr, &CControlPanelBase::OnJogZPlusKey, false},
    {panel_key::JogZMinus, nullptr, &CControlPanelBase::OnJogZMinusKey, false},
    {panel_key::JogPlus, nullptr, &CControlPanelBase::OnJogPlusKey, false},
    {panel_key::JogMinus, nullptr, &CControlPanelBase::OnJogMinusKey, false},
    {panel_key::SpindleCW, &CControlPanelBase::OnSpindleCWKey, nullptr, false},
    {panel_key::SpindleStop, &CControlPanelBase::OnSpindleStopKey, nullptr, false},
    {panel_key::SpindleCCW, &CControlPanelBase::OnSpindleCCWKey, nullptr, false},
    {panel_key::Step1, &CControlPanelBase::OnStepKey1, nullptr, false},
    {panel_key::Step1 + 1, &CControlPanelBase::OnStepKey2, nullptr, false},
    {panel_key::Step1 + 2, &CControlPanelBase::OnStepKey3, nullptr, false},
    {panel_key::Step1 + 3, &CControlPanelBase::OnStepKey4, nullptr, false},
    {panel_key::PowerOn, &CControlPanelBase::OnPowerOnKey, nullptr, false},
    {panel_key::PowerOff, &CControlPanelBase::OnPowerOffKey, nullptr, false},
    // The release of cycle start must not stop the cycle the press started;
    // feed hold holds whatever its state says.
    {panel_key::CycleStart, nullptr, &CControlPanelBase::OnCycleStartKey, true},
    {panel_key::FeedHold, nullptr, &CControlPanelBase::OnFeedHoldKey, true},
    {panel_key::SpindleOverrideKnob, nullptr, &CControlPanelBase::OnSpindleOverrideKnob, false},
    {panel_key::FeedOverrideKnob, nullptr, &CControlPanelBase::OnFeedOverrideKnob, false},
    {panel_key::ModeKnob, nullptr, &CControlPanelBase::OnModeKnob, false},
    {panel_key::AxisKnob, nullptr, &CControlPanelBase::OnAxisKnob, false},
    {panel_key::RapidOverrideKnob, nullptr, &CControlPanelBase::OnRapidOverrideKnob, false},
    {panel_key::ProgramProtect, nullptr, &CControlPanelBase::OnProgramProtectKey, false},
};

const MachineKey* FindMachineKey(PanelKeyCode code)
{
    for (const MachineKey& key : kMachineKeys)
        if (key.code == code)
            return &key;
    return nullptr;
}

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
    const MachineKey* key = FindMachineKey(code);
    if (panel == nullptr || key == nullptr)
        return;
    const bool everyCall = key->withState != nullptr && !key->pressOnly;
    if (!everyCall && *state != kPressed)
        return;
    if (key->withState != nullptr)
        (panel->*key->withState)(state);
    else
        (panel->*key->pressed)();
}
