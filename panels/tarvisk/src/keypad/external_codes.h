#pragma once
// The external key panel's codes (0-128) as a table: a keypad key, a typed
// digit, the controller's reset, or an operation of the operator panel
// (its CControlPanelBase or CCNCControl part). Codes that report a state
// (the jog keys, the program-protect switch, the knobs) pass it on with
// every press and release; every other code acts on the press only.
class CControlPanelBase;
class CCNCControl;

namespace tarvisk::keypad {

struct ExternalCodeAction {
    enum Kind { None, Key, Character, Reset, PanelKey, PanelKnob, MachineKey, MachineState };
    Kind kind = None;
    // Key: the keypad id; Character: the character.
    int value = 0;
    void (CControlPanelBase::*panelKey)() = nullptr;
    void (CControlPanelBase::*panelKnob)(unsigned char*) = nullptr;
    void (CCNCControl::*machineKey)() = nullptr;
    void (CCNCControl::*machineState)(unsigned char*) = nullptr;
    // The state byte is read on release too (jog, switch, knob position).
    bool readsState = false;
};

ExternalCodeAction ExternalCodeOf(unsigned char code);

}  // namespace tarvisk::keypad
