/*
 * Translates one code of the external key panel into a description of what to do, without doing
 * it. ExternalCodeOf picks one of two lookups by the code's range; each builds its result with
 * small helpers that set the kind together with the one field that kind uses. The caller reads the
 * kind first and then the matching member, calling a member pointer on its own panel or machine
 * object. A code without an entry yields the default action of kind None.
 */
#include "keypad/external_codes.h"

#include "keypad/key_table.h"

#include <panelframe/control_panel_base.h>

namespace tarvisk::keypad {

namespace {

using A = ExternalCodeAction;
using Panel = CControlPanelBase;
using Machine = CCNCControl;

A KeyAction(int id) { return A{A::Key, id}; }
// The member pointer names an operation but not an object, so the caller supplies the panel on
// which it runs.
A PanelAction(void (Panel::*op)())
{
    A action{A::PanelKey};
    action.panelKey = op;
    return action;
}
// A knob reports a position rather than a press, so readsState is set for each of them and the
// caller passes the state byte on with every change.
A KnobAction(void (Panel::*op)(unsigned char*))
{
    A action{A::PanelKnob};
    action.panelKnob = op;
    action.readsState = true;
    return action;
}
A MachineAction(void (Machine::*op)())
{
    A action{A::MachineKey};
    action.machineKey = op;
    return action;
}
// The operation takes a state byte in either case; readsState only tells whether a release counts
// too. Jog keys need it, or the machine part would not learn that the key was let go.
A MachineStateAction(void (Machine::*op)(unsigned char*), bool readsState)
{
    A action{A::MachineState};
    action.machineState = op;
    action.readsState = readsState;
    return action;
}

// Codes 0-59: the keypad.
A KeypadCode(unsigned char code)
{
    // Indexed directly by code, so the order of the ids is the mapping: code 3 gives 1012, the X/U
    // key of the key table.
    static constexpr int kLetterKeys[] = {1006, 1007, 1008, 1012, 1013, 1014};  // 0-5
    static constexpr int kSecondLetterKeys[] = {1024, 1025, 1026, 1027, 1028, 1029, 1018, 1019, 1020};  // 9-17
    if (code <= 5) return KeyAction(kLetterKeys[code]);
    // The second table starts at code 9: code 15 takes entry 6, which is key 1018. Codes 6 to 8
    // fall through to the switch and have no action.
    if (code >= 9 && code <= 17) return KeyAction(kSecondLetterKeys[code - 9]);
    // The digits 1 to 8 go out as characters, not as key ids: code 24 gives '1', code 31 gives
    // '8'.
    if (code >= 24 && code <= 31) return A{A::Character, '1' + (code - 24)};
    // Codes 54 to 58 are the five middle soft keys, index 1 to 5, giving ids 1051 to 1055. The
    // outer two, 53 and 59, stand in the switch because their ids are out of sequence.
    if (code >= 54 && code <= 58) return KeyAction(SoftKeyId(code - 53));
    switch (code) {
    case 22: return KeyAction(kEobKey);
    case 23: return KeyAction(1031);
    // The 9 goes as a keypad key, unlike 1 to 8; its entry in the key table has '$' as the shifted
    // character. The 0 of code 23 is handled likewise, with a space.
    case 32: return KeyAction(1011);
    case 33: return KeyAction(1030);
    case 34: return KeyAction(1032);
    case 35: return KeyAction(kMonitorKey);
    case 36: return KeyAction(kEditMdiKey);
    case 37: return KeyAction(kToolParamKey);
    case 38: return KeyAction(kDiagnosisKey);
    case 41: return KeyAction(kShiftKey);
    case 42: return KeyAction(kCancelKey);
    case 43: return KeyAction(kInputKey);
    case 45: return KeyAction(kDeleteKey);
    case 47: return KeyAction(kUpKey);
    case 48: return KeyAction(kDownKey);
    case 49: return KeyAction(kLeftKey);
    case 50: return KeyAction(kRightKey);
    case 51: return KeyAction(kPageUpKey);
    case 52: return KeyAction(kPageDownKey);
    case 53: return KeyAction(kSoftKeyLeft);
    case 59: return KeyAction(kSoftKeyRight);
    default: return {};
    }
}

// Codes 63-128: the operator panel.
A PanelCode(unsigned char code)
{
    switch (code) {
    case 63: return PanelAction(&Panel::OnEmergencyStopKey);
    case 64: return PanelAction(&Panel::OnAutoModeKey);
    case 65: return PanelAction(&Panel::OnEditModeKey);
    case 66: return PanelAction(&Panel::OnMdiModeKey);
    case 67: return PanelAction(&Panel::OnIncModeKey);
    case 68: return PanelAction(&Panel::OnHandleModeKey);
    case 69: return PanelAction(&Panel::OnRefModeKey);
    case 70: return PanelAction(&Panel::OnJogModeKey);
    case 71: return PanelAction(&Panel::OnSingleBlockKey);
    case 72: return PanelAction(&Panel::OnBlockSkipKey);
    case 73: return PanelAction(&Panel::OnReservedKey73);
    case 74: return PanelAction(&Panel::OnOptionalStopKey);
    // Carries no operation pointer; the kind alone tells the caller to reset.
    case 75: return A{A::Reset};
    case 76: return PanelAction(&Panel::OnDryRunKey);
    case 77: return PanelAction(&Panel::OnCoolantOnKey);
    case 78: return PanelAction(&Panel::OnCoolantOffKey);
    case 79: return PanelAction(&Panel::OnMstLockKey);
    case 80: return PanelAction(&Panel::OnZAxisLockKey);
    case 81: return PanelAction(&Panel::OnMachineLockKey);
    case 82: return PanelAction(&Panel::OnReservedKey82);
    case 83: return PanelAction(&Panel::OnRapidKey);
    case 84: return MachineStateAction(&Machine::OnJogXPlusKey, true);
    case 85: return MachineStateAction(&Machine::OnJogXMinusKey, true);
    case 86: return MachineStateAction(&Machine::OnJogYPlusKey, true);
    case 87: return MachineStateAction(&Machine::OnJogYMinusKey, true);
    case 88: return MachineStateAction(&Machine::OnJogZPlusKey, true);
    case 89: return MachineStateAction(&Machine::OnJogZMinusKey, true);
    case 90: return MachineStateAction(&Machine::OnJogPlusKey, true);
    case 91: return MachineStateAction(&Machine::OnJogMinusKey, true);
    case 92: return MachineAction(&Machine::OnSpindleCWKey);
    case 93: return MachineAction(&Machine::OnSpindleStopKey);
    case 94: return MachineAction(&Machine::OnSpindleCCWKey);
    case 95: return PanelAction(&Panel::OnStepKey1);
    case 96: return PanelAction(&Panel::OnStepKey2);
    case 97: return PanelAction(&Panel::OnStepKey3);
    case 98: return PanelAction(&Panel::OnStepKey4);
    case 99: return PanelAction(&Panel::OnPowerOnKey);
    case 100: return PanelAction(&Panel::OnPowerOffKey);
    // Cycle start and feed hold share the signature of the jog keys but act on the press only,
    // hence false.
    case 101: return MachineStateAction(&Machine::OnCycleStartKey, false);
    case 102: return MachineStateAction(&Machine::OnFeedHoldKey, false);
    case 108: return KnobAction(&Panel::OnSpindleOverrideKnob);
    case 109: return KnobAction(&Panel::OnFeedOverrideKnob);
    case 110: return KnobAction(&Panel::OnModeKnob);
    case 111: return KnobAction(&Panel::OnAxisKnob);
    case 112: return KnobAction(&Panel::OnRapidOverrideKnob);
    case 113: return MachineStateAction(&Machine::OnProgramProtectKey, true);
    case 121: return PanelAction(&Panel::OnSpindleOverrideUpKey);
    case 122: return PanelAction(&Panel::OnSpindleOverrideDownKey);
    case 123: return PanelAction(&Panel::OnSpindleOverride100Key);
    case 127: return MachineAction(&Machine::OnTurretCWKey);
    case 128: return MachineAction(&Machine::OnTurretCCWKey);
    default: return {};
    }
}

}  // namespace

// Codes 60 to 62 land in the keypad lookup and codes above 128 in the panel lookup; both end in a
// default branch, so any byte is a valid argument.
ExternalCodeAction ExternalCodeOf(unsigned char code)
{
    return code < 63 ? KeypadCode(code) : PanelCode(code);
}

}  // namespace tarvisk::keypad
