#pragma once
// What the system window hands to its MDI keypad: the keypad's buttons
// (WM_COMMAND of a control that is not a function or soft key) and the PC
// keys that reach the window before the host dispatches them.
#include <platform/msg.h>
#include <platform/wintypes.h>

class OstrelKeypadHooks {
public:
    virtual ~OstrelKeypadHooks() = default;
    // True when the keypad took the control's click.
    virtual bool OnKeypadCommand(int controlId) = 0;
    // TRUE when the keypad took the message.
    virtual BOOL PreTranslateKey(platform::MSG* message) = 0;
};
