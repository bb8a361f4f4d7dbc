#pragma once
// The MDI keypad's behaviour: the SHIFT state, typing into the key-in line,
// the edit, page and cursor keys routed to the page shown, and the PC
// keyboard mapped onto the same keys. The system window owns one, forwards
// the keypad's clicks (OnCommand) and the host's key messages
// (PreTranslateMessage) to it. UI thread only.
#include "keypad/keypad_screen.h"

#include <platform/msg.h>

namespace ostrel::keypad {

extern const QString kWriteProtectText;  // "WRITE PROTECT"

class MdiKeypad {
public:
    explicit MdiKeypad(KeypadScreen& screen);

    // A click of the keypad or a soft key; false for other control ids.
    bool OnCommand(int controlId);
    // A character typed into the page shown.
    void KeyIn(wchar_t character);
    // A message from the host before it is dispatched; always handled.
    bool PreTranslateMessage(const platform::MSG& message);

    bool IsShift() const { return m_shift; }

private:
    void OnCharacterKey(int controlId);
    void OnCan();
    void OnEditKey(PageKey key);
    void OnInput();
    void OnPageKeyOf(PageKey key, std::initializer_list<ScreenPage> pages);
    void OnPcKey(WPARAM virtualKey);
    // False (and "WRITE PROTECT" shown) when the program may not be changed.
    bool PassesWriteProtect(bool editModeOnly);

    KeypadScreen& m_screen;
    bool m_shift = false;
};

}  // namespace ostrel::keypad
