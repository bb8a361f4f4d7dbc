#pragma once
// CPrgEdit: the program text editor of the Tarvisk screen. Not a window: it
// owns a rectangle inside a page, the text and a cursor, and draws itself
// into the page's painter when the page paints. It knows nothing of files
// or of the controller; the page that owns it writes the text back after a
// change. The cursor is a line and a column counted in visible characters
// (a CR is never drawn nor counted); the window shows visible rows from
// the top line on, in fixed cells of the font's average character width.
// GUI thread only.
#include "editor/prg_lines.h"

#include <platform/wintypes.h>

#include <QFont>
#include <QString>

#include <string>

class QPainter;
class QWidget;

class CPrgEdit {
public:
    CPrgEdit() = default;
    virtual ~CPrgEdit() = default;
    CPrgEdit(const CPrgEdit&) = delete;
    CPrgEdit& operator=(const CPrgEdit&) = delete;

    // Set by the owner.
    COLORREF background = 0;
    COLORREF textColour = 0;
    COLORREF cursorLineBackground = 0;
    COLORREF cursorLineTextColour = 0;

    // The area in owner's client coordinates and the font (not owned; null
    // draws in the stock fixed font); then back to the top and measured.
    void Place(QWidget* owner, int left, int top, int right, int bottom, const QFont* font);
    // A copy of text, from the top.
    void SetText(const std::wstring& text);
    void SetText(const QString& text);
    // Cursor and window back to the top of the text.
    void Reset();
    // Whether the cursor line and caret show and the moves work; redrawn at
    // once.
    void SetEditable(bool editable);
    // Empties the text; the cursor and the window stay.
    void Clear();
    // Brings line n to the top of the window with the cursor on it (a line
    // past the text's end counts as its last); redrawn at once.
    void ShowLine(int n);
    void Paint(QPainter& dc) const;

    // The moves do nothing while the editor is not editable; left, right
    // and DeleteBeforeCursor also nothing on an empty text. Paging and the
    // other edits do not look at the flag. The edits answer whether the text
    // changed.
    void MoveUp();
    void MoveDown();
    void MoveLeft();
    void MoveRight();
    void PageUp();
    void PageDown();
    bool InsertChar(wchar_t c);
    bool NewLine();
    bool DeleteAtCursor();
    bool DeleteBeforeCursor();

    QString Text() const;
    std::wstring WideText() const { return text_.Joined(); }
    bool IsEmpty() const { return text_.Empty(); }
    int LineCount() const { return text_.LineCount(); }
    int CursorLine() const { return cursorLine_; }
    int CursorColumn() const { return cursorColumn_; }
    int TopLine() const { return topLine_; }
    // Where the top line starts in the text.
    std::size_t TopOffset() const { return text_.LineStart(topLine_); }
    int VisibleRows() const { return visibleRows_; }
    int LineHeight() const { return lineHeight_; }
    int CharWidth() const { return charWidth_; }
    bool IsEditable() const { return editable_; }
    const RECT& Rect() const { return rect_; }

private:
    QFont UsedFont() const;
    void Measure();
    // Deferred repaint of the rectangle, and one at once.
    void Invalidate() const;
    void RedrawNow() const;
    // Before the cursor steps down a line: the window follows it one line
    // when the cursor stands on the row where the next step would leave it.
    void ScrollBeforeLineDown();
    // With fewer than two rows there is no such row: the window then keeps
    // the cursor's line as its top.
    void KeepCursorShown();
    // After a Clear the cursor may stand past the text: edits start from
    // the nearest place there is.
    void ClampCursorToText();
    int ClampedColumn() const;

    RECT rect_{};
    QWidget* owner_ = nullptr;
    const QFont* font_ = nullptr;
    int cursorLine_ = 0;
    int cursorColumn_ = 0;
    int visibleRows_ = 0;
    int lineHeight_ = 0;
    int topLine_ = 0;
    int charWidth_ = 0;
    tarvisk::PrgLines text_;
    bool editable_ = true;
};
