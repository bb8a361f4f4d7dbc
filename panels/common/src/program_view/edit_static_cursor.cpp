// The view's cursor: word and line moves, scrolling to keep the cursor in
// the visible band, pages, placing and searching.
#include <panelframe/edit_static.h>

#include <algorithm>
#include <string>

// Keeps the word inside the line after a vertical move: word 7 on a line of 3 words becomes 2. An
// empty line gives 0.
void CEditStatic::ClampWord() {
    const int last = WordCount(m_cursorLine) - 1;
    if (m_cursorWord >= last) m_cursorWord = std::max(0, last);
}

int CEditStatic::LineAtScroll(int line) const {
    while (line > 0 && m_layout.LineTop(line) > m_scroll) --line;
    return std::max(0, line);
}

// Scrolls up just far enough for a move to the line above, and does nothing if the top of the line
// is already in view.
void CEditStatic::EnsureVisibleUp(int line) {
    if (m_layout.LineTop(line) >= m_scroll) return;
    if (m_layout.LineHeight(line) > m_lineHeight) {
        // A wrapped line: show its first row.
        if (m_layout.LineBottom(line) > m_scroll) {
            // The line is cut by the top edge, so its top is brought to that edge.
            m_scroll = m_layout.LineTop(line);
        } else if (m_layout.LineBottom(line) == m_scroll) {
            // The line ends exactly at the top edge, so the view moves up by its full height and
            // m_topLine goes back one line.
            m_scroll -= m_layout.LineHeight(line);
            m_topLine = std::max(0, m_topLine - 1);
        }
        return;
    }
    m_scroll -= m_lineHeight;
    m_topLine = std::max(0, m_topLine - 1);
}

void CEditStatic::EnsureVisibleDown(int line) {
    if (m_layout.LineBottom(line) - m_scroll <= m_visibleHeight) return;
    // Puts the bottom of the line at the bottom of the band: bottom 260 and visible height 120
    // give scroll 140. m_topLine must then be found again, because wrapped lines differ in height.
    m_scroll = m_layout.LineBottom(line) - m_visibleHeight;
    m_topLine = LineAtScroll(line);
}

void CEditStatic::CursorDown() {
    if (m_lineMode || !HasLines()) return;
    if (m_cursorLine < LastLine()) {
        ++m_cursorLine;
        // Clamped before drawing, since the new line may have fewer words.
        ClampWord();
        EnsureVisibleDown(m_cursorLine);
    } else {
        ClampWord();
    }
    Redraw();
}

void CEditStatic::CursorUp() {
    if (m_lineMode || m_cursorLine == 0) return;
    --m_cursorLine;
    ClampWord();
    EnsureVisibleUp(m_cursorLine);
    Redraw();
}

void CEditStatic::PrevWord() {
    if (m_lineMode || !HasLines()) return;
    if (m_cursorWord == 0) {
        if (m_cursorLine == 0) return;
        --m_cursorLine;
        EnsureVisibleUp(m_cursorLine);
        // Stepping back past a line's start lands on the last word of the line above, or on 0 if
        // that line is empty.
        m_cursorWord = std::max(0, WordCount(m_cursorLine) - 1);
    } else {
        --m_cursorWord;
    }
    Redraw();
}

void CEditStatic::NextWord() {
    if (m_lineMode || !HasLines()) return;
    // On an empty line this compares 0 with -1, so the cursor still moves on to the next line.
    if (m_cursorWord >= WordCount(m_cursorLine) - 1) {
        if (m_cursorLine >= LastLine()) return;
        ++m_cursorLine;
        m_cursorWord = 0;
        EnsureVisibleDown(m_cursorLine);
    } else {
        ++m_cursorWord;
    }
    Redraw();
}

void CEditStatic::PageDownFromCursor() {
    int line = m_cursorLine;
    int word = m_cursorWord;
    for (;;) {
        const RECT r = m_layout.WordRect(line, word);
        if (r.top >= m_scroll + m_visibleHeight) {
            m_scroll = r.top;
            m_topLine = line;
            m_cursorLine = line;
            m_cursorWord = word;
            break;
        }
        if (line >= LastLine()) break;
        ++line;
        word = 0;
    }
    Redraw();
}

void CEditStatic::PageUpFromCursor() {
    int line = m_cursorLine;
    int word = m_cursorWord;
    for (;;) {
        const RECT r = m_layout.WordRect(line, word);
        // The mirror of paging down: the place must lie at least a full visible height above the
        // present top. From scroll 240 with visible height 120, that is a top of 120 or less.
        if (r.top <= m_scroll - m_visibleHeight) {
            m_topLine = line;
            m_cursorLine = line;
            m_cursorWord = word;
            m_scroll = r.top;
            break;
        }
        // Less than a page remains above, so the view goes to the very start.
        if (line <= 0) {
            m_topLine = 0;
            m_scroll = 0;
            m_cursorLine = 0;
            m_cursorWord = 0;
            break;
        }
        --line;
        word = 0;
    }
    Redraw();
}

void CEditStatic::PageDown() {
    // Line mode is refused here and not in PageDownFromCursor, because SetCursor needs that paging
    // in line mode too.
    if (m_lineMode || !HasLines()) return;
    PageDownFromCursor();
}

void CEditStatic::PageUp() {
    if (m_lineMode || !HasLines()) return;
    PageUpFromCursor();
}

void CEditStatic::SetCursor(int* linePtr, int* wordPtr, bool* redrawPtr) {
    // A negative place counts as 0 (a page up from a negative line would
    // never reach line 0).
    const int line = std::max(0, linePtr ? *linePtr : 0);
    const int word = std::max(0, wordPtr ? *wordPtr : 0);
    const bool redraw = redrawPtr && *redrawPtr;
    const bool outside = !HasLines() || line > LastLine();
    // A move back pages up first so that the scroll position follows. Paging moves the cursor as
    // well, so the wanted line and word are set again below.
    if (line < m_cursorLine) {
        if (outside) return;
        m_cursorLine = line;
        m_cursorWord = 0;
        if (m_scroll == 0) {
            m_topLine = 0;
            Redraw();
        } else {
            PageUpFromCursor();
        }
    }
    if (outside) return;
    m_cursorLine = line;
    m_cursorWord = word;
    if (line != 0) {
        if (m_layout.WordRect(line, word).bottom - m_scroll > m_visibleHeight) PageDownFromCursor();
        if (!redraw) return;
    } else {
        m_scroll = 0;
        m_topLine = 0;
    }
    Redraw();
}

void CEditStatic::RestoreCursor(int* line, int* word) {
    if (!m_hasProgram) return;
    // Restored before SetCursor, which decides from the scroll position whether it must page.
    m_scroll = m_savedScroll;
    bool redraw = true;
    SetCursor(line, word, &redraw);
    // SetCursor may leave the scroll untouched, so the top line is worked out from it again.
    m_topLine = m_scroll == 0 ? 0 : LineAtScroll(m_cursorLine);
}

// Finds the text anywhere inside the word, with case respected: "10" matches "G10". Both indexes
// must be valid.
bool CEditStatic::WordMatches(int line, int word, const std::wstring& text) const {
    return m_program[static_cast<size_t>(line)][static_cast<size_t>(word)].find(text) != std::wstring::npos;
}

bool CEditStatic::SearchForward(const wchar_t* text) {
    if (!m_hasProgram || !text || !*text || !HasLines()) return false;
    const std::wstring wanted(text);
    // Starting after the cursor lets a repeated search move on to the next match. The search ends
    // at the last line without wrapping round.
    int word = m_cursorWord + 1;
    for (int line = std::max(0, m_cursorLine); line <= LastLine(); ++line, word = 0) {
        for (; word < WordCount(line); ++word) {
            if (!WordMatches(line, word, wanted)) continue;
            bool redraw = true;
            SetCursor(&line, &word, &redraw);
            return true;
        }
    }
    return false;
}

bool CEditStatic::SearchBackward(const wchar_t* text) {
    if (!m_hasProgram || !text || !*text || !HasLines()) return false;
    const std::wstring wanted(text);
    int word = m_cursorWord - 1;
    for (int line = std::min(m_cursorLine, LastLine()); line >= 0; --line) {
        // Only the cursor's own line starts just before the cursor; other lines start at their
        // last word.
        if (line != m_cursorLine) word = WordCount(line) - 1;
        for (; word >= 0; --word) {
            if (!WordMatches(line, word, wanted)) continue;
            int top = 0;
            int first = 0;
            bool noRedraw = false;
            SetCursor(&top, &first, &noRedraw);
            bool redraw = true;
            SetCursor(&line, &word, &redraw);
            return true;
        }
    }
    return false;
}
