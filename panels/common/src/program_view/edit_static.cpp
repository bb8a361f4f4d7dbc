/*
 * Shows a program as wrapped words and highlights the cursor's word or, in line mode, its whole
 * line. SetProgram stores the lines and RecalcLayout gives each word a rectangle in coordinates
 * that start at the program's top. Painting shifts those by the scroll position and draws only the
 * lines in the visible band. Fonts, metrics and colours set later don't lay out or repaint by
 * themselves.
 */
#include <panelframe/edit_static.h>

#include <panelframe/gdi.h>

#include <lomdrak/Lomdrak.h>
#include <platform/log.h>

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <limits>
#include <new>
#include <unordered_map>

namespace {

// The view's font as Qt measures it. A word's width is the sum of its
// characters' advances, each measured once: shaping every word of a long
// program costs far more than laying it out, and the screens' faces have no
// kerning worth the difference.
class QtWordMetrics : public panelframe::WordMetrics {
public:
    // -1 means not yet measured, because 0 is a possible width.
    explicit QtWordMetrics(const QFont& font) : m_metrics(font) { m_ascii.fill(-1); }
    // Some fonts report a negative leading, which would make rows overlap, so it counts as 0.
    int LineHeight() const override { return m_metrics.height() + std::max(0, m_metrics.leading()); }
    int AverageCharWidth() const override { return m_metrics.averageCharWidth(); }
    int TextWidth(const std::wstring& word) const override {
        int width = 0;
        for (wchar_t c : word) width += Advance(c);
        return width;
    }

private:
    int Advance(wchar_t c) const {
        // wchar_t is signed on some platforms, so the lower bound keeps a negative value from
        // indexing the array.
        if (c >= 0 && c < 128) {
            int& cached = m_ascii[static_cast<size_t>(c)];
            if (cached < 0) cached = Measure(c);
            return cached;
        }
        // One lookup both finds a known character and makes room for a new one, which is measured
        // only when just added.
        auto [it, added] = m_other.try_emplace(c, 0);
        if (added) it->second = Measure(c);
        return it->second;
    }
    int Measure(wchar_t c) const {
        return m_metrics.horizontalAdvance(QString::fromStdWString(std::wstring(1, c)));
    }

    QFontMetrics m_metrics;
    // The caches are mutable because the measuring methods are const.
    mutable std::array<int, 128> m_ascii;
    mutable std::unordered_map<wchar_t, int> m_other;
};

}  // namespace

CEditStatic::CEditStatic(QWidget* parent) : QWidget(parent) {
    // Every pixel is painted each time: nothing to erase first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

CEditStatic::~CEditStatic() = default;

// Only the pointer is kept, so the font must outlive its use here; null falls back to the widget's
// own font.
void CEditStatic::SetFont(const QFont* font) { m_font = font; }

void CEditStatic::SetMetrics(const panelframe::WordMetrics* metrics) { m_metrics = metrics; }

void CEditStatic::SetColors(COLORREF background, COLORREF text) {
    m_backColor = background;
    m_textColor = text;
}

void CEditStatic::SetHighlightColors(COLORREF background, COLORREF text) {
    m_highlightBack = background;
    m_highlightText = text;
}

void CEditStatic::SetLineMode(bool lineMode) { m_lineMode = lineMode; }

void CEditStatic::ResetCursor() {
    m_cursorLine = 0;
    m_cursorWord = 0;
    m_scroll = 0;
    m_visibleLines = 0;
    m_lineHeight = 0;
    m_topLine = 0;
}

void CEditStatic::SetProgram(const ProgramWordTable* program) {
    // Saved before ResetCursor sets the scroll to 0, so that RestoreCursor can return to this
    // position once the new program is in place.
    m_savedScroll = m_scroll;
    m_hasProgram = false;
    m_program.clear();
    m_layout.Clear();
    ResetCursor();
    if (program) {
        m_program = program->Lines();
        m_hasProgram = true;
    }
    RecalcLayout();
    update();
}

bool CEditStatic::AllocateLayout(int lineCount) {
    m_layout.Clear();
    // Each line may need many word cells later: a count whose cells could
    // not even be numbered is refused outright.
    constexpr int kMaxLines = std::numeric_limits<int>::max() / 50;
    // The limit is 2147483647 / 50 = 42949672 lines.
    if (lineCount < 0 || lineCount > kMaxLines) return false;
    try {
        m_layout.wordCounts.assign(static_cast<size_t>(lineCount), 0);
        m_layout.firstIndex.assign(static_cast<size_t>(lineCount), 0);
    } catch (const std::bad_alloc&) {
        m_layout.Clear();
        return false;
    }
    // Set only once both arrays exist, so a failed allocation never leaves a count without its
    // cells.
    m_layout.lineCount = lineCount;
    return true;
}

QFont CEditStatic::ViewFont() const { return m_font ? *m_font : font(); }

void CEditStatic::RecalcLayout() {
    const auto start = std::chrono::steady_clock::now();
    // Built anew for each layout, so cached widths never outlast a change of font.
    const QtWordMetrics qtMetrics(ViewFont());
    const panelframe::WordMetrics& metrics = m_metrics ? *m_metrics : qtMetrics;
    m_lineHeight = metrics.LineHeight();
    // Rounds to the nearest whole row: with rows of 20, a height of 105 gives 5 and 110 gives 6.
    // The visible height is then a whole number of rows and can differ from the widget's height.
    m_visibleLines = m_lineHeight > 0 ? static_cast<int>(height() / static_cast<double>(m_lineHeight) + 0.5) : 0;
    m_visibleHeight = m_lineHeight * m_visibleLines;
    // A program too large to lay out is dropped entirely, so the view paints as empty rather than
    // with words that have no rectangles.
    if (!AllocateLayout(static_cast<int>(std::min<size_t>(m_program.size(), std::numeric_limits<int>::max())))) {
        m_program.clear();
        m_hasProgram = false;
        return;
    }
    m_layout = panelframe::LayoutWords(m_program, metrics, width());
    if (platform::debugLogEnabled()) {
        const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
        char line[64];
        std::snprintf(line, sizeof line, "prog edit ctrl loop:%f", seconds.count());
        platform::debugLog(std::string_view(line));
    }
}

void CEditStatic::GetCursor(int* line, int* word) const {
    if (line) *line = m_cursorLine;
    if (word) *word = m_cursorWord;
}

const wchar_t* CEditStatic::GetCurrentWord() const {
    if (!m_hasProgram || m_program.empty()) return nullptr;
    if (m_cursorLine < 0 || m_cursorLine >= static_cast<int>(m_program.size())) return nullptr;
    const auto& line = m_program[static_cast<size_t>(m_cursorLine)];
    if (m_cursorWord < 0 || m_cursorWord >= static_cast<int>(line.size())) return nullptr;
    // Points into the stored program, so it is valid only until the program is replaced.
    return line[static_cast<size_t>(m_cursorWord)].c_str();
}

void CEditStatic::Redraw() { repaint(); }

// Gives a half-open range, {0, 0} when there is nothing to draw. The top line is included without
// a test; further lines follow as long as the one before ends above the bottom of the band.
std::pair<int, int> CEditStatic::LinesToDraw() const {
    if (!HasLines() || m_topLine > LastLine()) return {0, 0};
    const int first = std::max(0, m_topLine);
    int end = first + 1;
    while (end <= LastLine() && m_layout.LineBottom(end - 1) < m_scroll + m_visibleHeight) ++end;
    return {first, end};
}

// Expects a painter already shifted by the scroll position, since word rectangles count from the
// program's top.
void CEditStatic::PaintWords(QPainter& painter, int line, COLORREF colour) const {
    painter.setPen(panelframe::ToQColor(colour));
    const auto& words = m_program[static_cast<size_t>(line)];
    for (int w = 0; w < WordCount(line); ++w) {
        const RECT r = m_layout.WordRect(line, w);
        // Drawn 2 pixels above the word's cell, as the screens show it.
        painter.drawText(QRect(r.left, r.top - 2, std::max(1, r.right - r.left), m_lineHeight),
                         Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip | Qt::TextSingleLine,
                         QString::fromStdWString(words[static_cast<size_t>(w)]));
    }
}

void CEditStatic::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), panelframe::ToQColor(m_backColor));
    if (!m_hasProgram || !HasLines()) return;
    painter.setClipRect(rect());
    // Comes after the background fill and the clip, which are meant in widget coordinates;
    // everything below uses layout coordinates.
    painter.translate(0, -m_scroll);
    painter.setFont(ViewFont());
    const auto [first, end] = LinesToDraw();
    for (int line = first; line < end; ++line) PaintWords(painter, line, m_textColor);

    if (m_cursorLine < 0 || m_cursorLine > LastLine()) return;
    if (!m_lineMode) {
        const RECT r = m_layout.WordRect(m_cursorLine, m_cursorWord);
        // An empty rectangle means there is no word to highlight, and leaving here also avoids
        // looking that word up in the program.
        if (r.right <= r.left) return;
        // The highlight covers the word drawn earlier, so the word is drawn again on top in the
        // highlight colour.
        painter.fillRect(panelframe::ToQRect(r), panelframe::ToQColor(m_highlightBack));
        const auto& word = m_program[static_cast<size_t>(m_cursorLine)][static_cast<size_t>(m_cursorWord)];
        painter.setPen(panelframe::ToQColor(m_highlightText));
        painter.drawText(QRect(r.left, r.top - 2, r.right - r.left, m_lineHeight),
                         Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip | Qt::TextSingleLine,
                         QString::fromStdWString(word));
    } else if (WordCount(m_cursorLine) > 0) {
        // In line mode the bar is as wide as the widget and as high as all rows of a wrapped line.
        // It hides the words, so the whole line is painted again.
        const RECT first = m_layout.WordRect(m_cursorLine, 0);
        painter.fillRect(QRect(first.left, first.top, width(), m_layout.LineHeight(m_cursorLine)),
                         panelframe::ToQColor(m_highlightBack));
        PaintWords(painter, m_cursorLine, m_highlightText);
    }
}
