// The PC keyboard on the MDI keypad: each key press runs the keypad key or
// types the character it stands for.
#include "keypad/mdi_keypad.h"

#include "keypad/mdi_keys.h"

#include <platform/qt/key_state.h>

namespace ostrel::keypad {

bool MdiKeypad::PreTranslateMessage(const platform::MSG& message)
{
    // Only key presses act; every other message is swallowed too, since the result is true
    // regardless.
    if (message.message == WM_KEYDOWN)
        OnPcKey(message.wParam);
    return true;
}

void MdiKeypad::OnPcKey(WPARAM virtualKey)
{
    // These must come before the digit test, which would type 3 for Shift+3. Other keys fall
    // through, so Shift+7 still types 7.
    if (platform::qt::isKeyHeld(VK_SHIFT)) {
        switch (virtualKey) {
        case '3': KeyIn(L'#'); return;
        case VK_OEM_PLUS: KeyIn(L'+'); return;
        case '8': KeyIn(L'*'); return;
        default: break;
        }
    }
    // Letters and digits type themselves; the keypad's SHIFT stays as it is.
    if ((virtualKey >= '0' && virtualKey <= '9') || (virtualKey >= 'A' && virtualKey <= 'Z')) {
        // Virtual-key codes of letters and digits equal their ASCII codes, so letters arrive in
        // upper case.
        KeyIn(static_cast<wchar_t>(virtualKey));
        return;
    }
    if (virtualKey >= VK_NUMPAD0 && virtualKey <= VK_NUMPAD0 + 9) {
        KeyIn(static_cast<wchar_t>(L'0' + (virtualKey - VK_NUMPAD0)));
        return;
    }
    switch (virtualKey) {
    case VK_OEM_PLUS: KeyIn(L'='); break;
    case VK_LEFT: OnCommand(kCursorLeft); break;
    case VK_RIGHT: OnCommand(kCursorRight); break;
    case VK_UP: OnCommand(kCursorUp); break;
    case VK_DOWN: OnCommand(kCursorDown); break;
    case VK_PRIOR: OnCommand(kPageUp); break;
    case VK_NEXT: OnCommand(kPageDown); break;
    case VK_INSERT: OnCommand(kInsert); break;
    case VK_DELETE: OnCommand(kDelete); break;
    case VK_BACK: OnCommand(kCan); break;
    // Enter acts as INSERT on the program page and as INPUT on the others.
    case VK_RETURN: OnCommand(m_screen.CurrentPage() == kPageProgram ? kInsert : kInput); break;
    // Keys sent through OnCommand obey the keypad's pending SHIFT: this one then types E instead
    // of a semicolon. The KeyIn cases below bypass it.
    case VK_OEM_1: OnCommand(kKeyEob); break;
    case VK_OEM_MINUS: OnCommand(kKeyMinus); break;
    case VK_OEM_PERIOD: OnCommand(kKeyPoint); break;
    case VK_DECIMAL: KeyIn(L'.'); break;
    case VK_SUBTRACT: KeyIn(L'-'); break;
    case VK_DIVIDE: KeyIn(L'/'); break;
    default: break;
    }
}

}  // namespace ostrel::keypad
