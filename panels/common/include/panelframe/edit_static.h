#pragma once
// CEditStatic: the program text view of the imitated screen. It shows a
// program as the controller tokenised it, laid out word by word with word
// wrap, and highlights the cursor word (edit mode) or the whole cursor line
// (line mode, while a program runs). It never edits: the pages send edits to
// the controller and hand the returned table to SetProgram.
//
// SetProgram copies the table's words, so the view never reads a table the
// controller has since replaced or freed. The layout is computed there, once;
// paint draws only the lines in the visible band. Cursor moves and pages
// repaint at once (a "redraw"); the owner redraws after SetProgram. The font
// is the owner's and must outlive the view. GUI thread only.
#include <panelframe/word_layout.h>

#include <platform/wintypes.h>

#include <QFont>
#include <QWidget>

#include <memory>

class ProgramWordTable;

class CEditStatic : public QWidget {
public:
    explicit CEditStatic(QWidget* parent = nullptr);
    ~CEditStatic() override;

    // Not owned; null uses the widget's font. No relayout.
    void SetFont(const QFont* font);
    // Not owned; null measures the font with Qt. Taken at the next SetProgram.
    void SetMetrics(const panelframe::WordMetrics* metrics);
    void SetColors(COLORREF background, COLORREF text);
    void SetHighlightColors(COLORREF background, COLORREF text);
    // No redraw.
    void SetLineMode(bool lineMode);
    bool IsLineMode() const { return m_lineMode; }

    // Cursor (0, 0), scroll 0, metrics 0, top line 0; the saved scroll, the
    // visible height and line mode stay.
    void ResetCursor();
    // Room for lineCount lines, none with words yet. A count that is
    // negative or too large to allocate leaves an empty layout and false.
    bool AllocateLayout(int lineCount);
    // Bottom of the line's last word minus the top of its first; 0 for a
    // line without words or outside the layout.
    int LineHeight(int line) const { return m_layout.LineHeight(line); }
    // Keeps the scroll for RestoreCursor, takes a copy of the table's words
    // (null: nothing shown), resets the cursor, lays out and schedules a
    // redraw. A program too large to lay out shows as an empty view.
    void SetProgram(const ProgramWordTable* program);
    // The cursor back at (line, word) with the scroll from before SetProgram.
    void RestoreCursor(int* line, int* word);
    // A place outside the program is refused; line 0 always redraws.
    void SetCursor(int* line, int* word, bool* redraw);
    void GetCursor(int* line, int* word) const;
    // Text of the cursor word; null without a program or outside it. Valid
    // until the next SetProgram.
    const wchar_t* GetCurrentWord() const;

    void CursorUp();
    void CursorDown();
    void PrevWord();
    void NextWord();
    void PageUp();
    void PageDown();
    // Next / previous word containing text (case-sensitive); false when none.
    bool SearchForward(const wchar_t* text);
    bool SearchBackward(const wchar_t* text);

    int ScrollOffset() const { return m_scroll; }
    int TopLine() const { return m_topLine; }
    int VisibleLineCount() const { return m_visibleLines; }
    const panelframe::WordLayout& Layout() const { return m_layout; }
    // The lines a paint draws: [first, end).
    std::pair<int, int> LinesToDraw() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void RecalcLayout();
    void Redraw();
    bool HasLines() const { return m_layout.lineCount > 0; }
    int LastLine() const { return m_layout.lineCount - 1; }
    int WordCount(int line) const { return m_layout.WordCount(line); }
    void ClampWord();
    void EnsureVisibleUp(int line);
    void EnsureVisibleDown(int line);
    // The nearest line at or above `line` whose top is at or above the scroll.
    int LineAtScroll(int line) const;
    void PageDownFromCursor();
    void PageUpFromCursor();
    bool WordMatches(int line, int word, const std::wstring& text) const;
    void PaintWords(QPainter& painter, int line, COLORREF colour) const;
    QFont ViewFont() const;

    const QFont* m_font = nullptr;
    const panelframe::WordMetrics* m_metrics = nullptr;
    bool m_hasProgram = false;
    panelframe::ProgramWords m_program;
    panelframe::WordLayout m_layout;
    COLORREF m_backColor = RGB(255, 255, 255);
    COLORREF m_textColor = RGB(0, 0, 0);
    COLORREF m_highlightBack = RGB(0, 0, 128);
    COLORREF m_highlightText = RGB(255, 255, 255);
    int m_cursorLine = 0;
    int m_cursorWord = 0;
    int m_scroll = 0;
    int m_savedScroll = 0;
    int m_visibleLines = 0;
    int m_lineHeight = 0;
    int m_visibleHeight = 0;
    int m_topLine = 0;
    bool m_lineMode = false;
};
