#pragma once
// The external key panel's codes (1-126) on the Welmarc keys: keypad keys,
// soft keys, machine keys, and the common frame's jog and spindle keys.
// A code acts on the press; only the jog codes read the key's state (a
// press starts the axis, a release stops it). Other codes do nothing.
// Runs where OnExternalKey is called, like the handlers it calls.
class CCNCControl;

namespace welmarc {

class WelmarcKeypad;
class WelmarcOperatorPanel;
class WelmarcSoftKeys;

class WelmarcExternalKeys {
public:
    WelmarcExternalKeys(WelmarcKeypad& keypad, WelmarcSoftKeys& softKeys, WelmarcOperatorPanel& panel,
                        CCNCControl& machineKeys);

    // code: the panel's key code; pressed: its state byte (1 press, 0 release).
    void OnExternalKey(unsigned char code, unsigned char pressed);

    // The keypad key (510-549) or machine key (560-2003) a code presses; 0
    // for codes without one.
    static int KeyOfCode(unsigned char code);

private:
    bool OnJogCode(unsigned char code, unsigned char pressed);

    WelmarcKeypad& m_keypad;
    WelmarcSoftKeys& m_softKeys;
    WelmarcOperatorPanel& m_panel;
    CCNCControl& m_machineKeys;
};

}  // namespace welmarc
