#pragma once
// What the MDI keypad needs from the system window that owns it: the page
// shown, the key-in line and message line, and the page operations the keys
// reach. The keypad decides which page gets which key; the window only runs
// the operation of the page it names.
#include "pages/screen_page.h"

#include <QString>

class CInputCtrl;

namespace ostrel::keypad {

// Keys that a page handles itself.
enum class PageKey {
    Delete,  // program page only
    Insert,  // program page only
    Alter,   // program page only
    Input,   // offset, system and program pages
    PageUp,  // offset, program and message pages
    PageDown,
    CursorUp,  // offset, system (its parameter table) and program pages
    CursorDown,
    CursorLeft,
    CursorRight,
};

class KeypadScreen {
public:
    virtual ScreenPage CurrentPage() const = 0;
    virtual CInputCtrl& KeyInLine() = 0;
    // Cell 0 of the message line.
    virtual void SetMessageText(const QString& text) = 0;

    // Runs key on page (only the pairs listed with PageKey).
    virtual void OnPageKey(ScreenPage page, PageKey key) = 0;

    // The program page after a character or CAN: its typing prompt, then
    // (characters only) its character handling.
    virtual void ShowProgramInputTip() = 0;
    virtual void OnProgramCharKey(wchar_t character) = 0;
    // The offset page after a character reached the key-in line.
    virtual void OnOffsetKeyInChar() = 0;

    // The position page: whether it shows the relative view, whether an
    // axis is selected, and selecting one by its letter.
    virtual bool IsPositionRelativeView() const = 0;
    virtual bool IsPositionAxisSelected() const = 0;
    virtual void SelectPositionAxis(wchar_t axis) = 0;

    // POS, PROG, OFS/SET, SYSTEM, MESSAGE and CUSTOM, by control id.
    virtual void OnFunctionKey(int controlId) = 0;
    // The soft keys 1010 (previous) to 1016 (next).
    virtual void OnSoftKey(int controlId) = 0;

protected:
    ~KeypadScreen() = default;
};

}  // namespace ostrel::keypad
