#pragma once
// What the Welmarc MDI keypad and PC keyboard reach in the system window,
// besides what the soft keys reach: the program file page and its two
// lines, the input line, the editor, the pop-up lists, the tool page, the
// work coordinate page and the MDI page. The keypad decides which target a
// key goes to; the window runs the target's operation (a page not built yet
// may do nothing).
#include "softkeys/soft_key_screen.h"

#include <platform/msg.h>

namespace welmarc {

enum class Cursor { Up, Down, Left, Right };
// The file page's two input lines.
enum class FileLine { Name, Search };

class KeypadTargets : public SoftKeyScreen {
public:
    // Program file page: focus 0 program list, 1 file name line, 2 Open,
    // 3 Cancel, 4 search line.
    virtual int FilePageFocus() const = 0;
    virtual void FilePageNextFocus() = 0;
    virtual void FilePageCursor(Cursor cursor) = 0;
    // True when a program was opened or created.
    virtual bool FilePageEnter() = 0;
    virtual void FilePageBackspace() = 0;
    virtual void FileLineInsert(FileLine line, wchar_t character) = 0;
    virtual void FileLineDelete(FileLine line) = 0;

    // The command input line (control 705).
    virtual void InputInsertChar(wchar_t character) = 0;
    virtual void InputBackspace() = 0;
    virtual void InputDeleteChar() = 0;
    // Left or right by one character; false when it could not move.
    virtual bool InputCaretMove(Cursor cursor) = 0;

    // The editor page and its program view.
    virtual void EditorInsertWord() = 0;
    virtual void EditorCursorUpDown(Cursor cursor) = 0;
    virtual void EditorDeleteWord() = 0;
    // The view's cursor one word left or right.
    virtual void EditorViewCaret(Cursor cursor) = 0;
    virtual void EditorViewPage(bool down) = 0;
    // The view's run-mode flag (set while the program runs automatically).
    virtual bool EditorRunMode() const = 0;

    // Up selects the list's previous row, Down its next (nothing at the ends).
    virtual void MenuSelect(MenuWindow window, Cursor cursor) = 0;

    // The tool page: whether it started the input line's caret blink, its
    // current list's cursor, its page keys and Enter.
    virtual bool ToolPageCaretStarted() const = 0;
    virtual void ToolListMove(Cursor cursor) = 0;
    virtual void ToolPage(bool down) = 0;
    virtual void ToolPageEnter() = 0;

    virtual void WorkCoordinateEnter() = 0;
    virtual void WorkCoordinatePage(bool down) = 0;
    // The right-hand panel takes the work coordinate page's current entry.
    virtual void ApplyWorkZeroInput() = 0;

    virtual void MdiEnter() = 0;

    // The control id of the window a message is for (0 when none).
    virtual int ControlIdOf(HWND window) const = 0;
    // The dialog base's own PreTranslateMessage.
    virtual BOOL BaseDialogPreTranslate(const platform::MSG& message) = 0;

protected:
    ~KeypadTargets() = default;
};

}  // namespace welmarc
