#pragma once
// The Welmarc MDI keypad (keys 510-549), the soft keys' controls (550-559),
// the PC keyboard and the jog keys under the mouse. Keys go to the visible
// page, the open list or the input line by the rules of each key; the
// upper-case flag (key 544 "Upper") picks a two-legend key's upper legend.
// GUI thread, or the serial panel thread through the external keys.
#include "keypad/keypad_targets.h"

#include <platform/msg.h>

namespace welmarc {

class WelmarcController;
class WelmarcSoftKeys;

constexpr int kUpperKey = 544;

class WelmarcKeypad {
public:
    WelmarcKeypad(KeypadTargets& targets, WelmarcSoftKeys& softKeys, WelmarcController& controller);

    int UpperCase() const { return m_upperCase; }
    // The upper-case flag set from outside (its lamp is left alone).
    void SetUpperCase(int upper) { m_upperCase = upper; }

    // The click of key 510-559; other ids do nothing.
    void OnKey(int id);
    // The character into the file page's line at its focus or into the input
    // line, when the screen takes typing.
    void TypeChar(wchar_t character);
    // PC keys and the mouse on the jog keys; the window returns the result.
    BOOL PreTranslateMessage(const platform::MSG& message);

    // The character a typing key (510-538) types now; 0 for other keys.
    wchar_t CharacterOf(int id) const;

private:
    void OnPcKey(WPARAM virtualKey);
    BOOL OnMouse(const platform::MSG& message);
    void OnTab();
    void OnEscape();
    void OnSpace();
    void OnBackspace();
    void OnDelete();
    void OnUpDown(Cursor cursor);
    void OnLeftRight(Cursor cursor);
    void OnPage(bool down);
    void OnEnter();
    void OnUpper();
    // The tool page is up but has not started the caret: the input line is
    // not for typing then.
    bool ToolPageWithoutCaret() const;

    KeypadTargets& m_targets;
    WelmarcSoftKeys& m_softKeys;
    WelmarcController& m_controller;
    int m_upperCase = 0;
    // The button that started the running jog (its down message), else 0.
    UINT m_jogButton = 0;
};

}  // namespace welmarc
