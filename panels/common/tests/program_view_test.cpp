// The program text view: word layout, cursor moves, pages, search, line mode
// and the copy of the controller's table, with fixed text metrics (every
// character 6 pixels, rows 10 pixels) on a view of 100 x 50 (five rows).
#include <panelframe/edit_static.h>
#include <panelframe/gdi.h>

#include <lomdrak/Lomdrak.h>
#include <testing/widget_application.h>

#include <gtest/gtest.h>

#include <QEvent>
#include <QImage>

#include <string>
#include <vector>

using panelframe::ProgramWords;
using panelframe::WordLayout;

namespace {

class FixedMetrics : public panelframe::WordMetrics {
public:
    int LineHeight() const override { return 10; }
    int AverageCharWidth() const override { return 6; }
    int TextWidth(const std::wstring& word) const override { return 6 * static_cast<int>(word.size()); }
};

class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

ProgramWordTable Table(const ProgramWords& lines) {
    ProgramWordTable table;
    for (const auto& line : lines) table.AppendLine(line);
    return table;
}

// Lines of one short word each, after the given first lines.
ProgramWords WithShortLines(ProgramWords lines, int count) {
    for (int i = 0; i < count; ++i) lines.push_back({L"N" + std::to_wstring(i)});
    return lines;
}

// Words of 3 characters (18 px, 24 px apart): 4 to a row of 100 px.
std::vector<std::wstring> Words(int count) { return std::vector<std::wstring>(static_cast<size_t>(count), L"X10"); }

constexpr COLORREF kBack = RGB(255, 255, 255);
constexpr COLORREF kHighlight = RGB(0, 0, 200);

class ProgramView : public testing::Test {
protected:
    static void SetUpTestSuite() { testing_support::ensureWidgetApplication(); }

    void SetUp() override {
        view.SetMetrics(&metrics);
        view.SetColors(kBack, RGB(0, 0, 0));
        view.SetHighlightColors(kHighlight, RGB(255, 255, 255));
        view.resize(100, 50);
        view.show();
        // Painted at once only once the window is on the (offscreen) screen.
        QApplication::processEvents();
        view.installEventFilter(&counter);
    }

    void Show(const ProgramWords& lines) {
        table = Table(lines);
        view.SetProgram(&table);
    }

    std::pair<int, int> Cursor() const {
        std::pair<int, int> at;
        view.GetCursor(&at.first, &at.second);
        return at;
    }

    QImage Picture() { return view.grab().toImage(); }

    // The colour a row shows right of its short words (x 95, middle of the row).
    QColor RowColour(int row) { return Picture().pixelColor(95, row * 10 + 5); }

    FixedMetrics metrics;
    PaintCounter counter;
    ProgramWordTable table;
    CEditStatic view;
};

}  // namespace

TEST(ProgramViewLayout, LongWordsStayOnTheirLineAndLongLinesWrapInsideTheView) {
    const FixedMetrics metrics;
    // One word per line, each far wider than the view: no line wraps.
    const WordLayout single = panelframe::LayoutWords(
        {{std::wstring(40, L'X')}, {std::wstring(30, L'Y')}, {std::wstring(50, L'Z')}}, metrics, 100);
    for (int line = 0; line < 3; ++line) {
        EXPECT_EQ(single.LineTop(line), line * 10) << line;
        EXPECT_EQ(single.LineHeight(line), 10) << line;
    }

    // Sixty words on one line (more than any fixed per-line room): every
    // word has its rectangle inside the view, four to a row, 15 rows; the
    // next line starts below them.
    const WordLayout wide = panelframe::LayoutWords({Words(60), {L";"}}, metrics, 100);
    ASSERT_EQ(wide.lineCount, 2);
    EXPECT_EQ(wide.WordCount(0), 60);
    EXPECT_EQ(wide.rects.size(), 61u);
    for (int word = 0; word < 60; ++word) {
        const RECT r = wide.WordRect(0, word);
        EXPECT_LE(r.right, 100) << word;
        EXPECT_EQ(r.top, (word / 4) * 10) << word;
    }
    EXPECT_EQ(wide.LineHeight(0), 150);
    EXPECT_EQ(wide.LineTop(1), 150);
    EXPECT_EQ(wide.WordRect(1, 0).left, 0);
}

TEST_F(ProgramView, CursorUpOntoAPartlyHiddenWrappedLineShowsItsFirstRow) {
    // Line 0 one row, line 1 three rows (rows 1 to 3), then one-row lines.
    Show(WithShortLines({{L";"}, Words(12)}, 10));
    ASSERT_EQ(view.Layout().LineHeight(1), 30);
    int line = 2;
    int word = 0;
    bool redraw = true;
    view.SetCursor(&line, &word, &redraw);
    for (int i = 0; i < 3; ++i) view.CursorDown();  // to line 5 (row 7): the view scrolls by 3 rows
    ASSERT_EQ(Cursor().first, 5);
    ASSERT_EQ(view.ScrollOffset(), 30);
    ASSERT_EQ(view.TopLine(), 1);  // drawn from the wrapped line, its first two rows hidden

    for (int i = 0; i < 3; ++i) view.CursorUp();  // lines 4, 3, 2 are in view: no scrolling
    EXPECT_EQ(view.ScrollOffset(), 30);
    view.CursorUp();
    EXPECT_EQ(Cursor().first, 1);
    EXPECT_EQ(view.ScrollOffset(), view.Layout().LineTop(1));
    EXPECT_EQ(view.TopLine(), 1);
    const auto [first, end] = view.LinesToDraw();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(end, 4);  // rows 1 to 5 of the layout: lines 1, 2, 3
}

TEST_F(ProgramView, MovesAtTheEndsChangeNothingAndDrawNothing) {
    Show({{L"N10", L"G0", L";"}, {L"M30", L";"}});
    const int before = counter.paints;
    view.PrevWord();  // at (0, 0)
    EXPECT_EQ(Cursor(), std::make_pair(0, 0));
    EXPECT_EQ(counter.paints, before);

    int line = 1;
    int word = 1;
    bool noRedraw = false;
    view.SetCursor(&line, &word, &noRedraw);
    ASSERT_EQ(Cursor(), std::make_pair(1, 1));
    const int atEnd = counter.paints;
    view.NextWord();  // on the last word of the last line
    EXPECT_EQ(Cursor(), std::make_pair(1, 1));
    EXPECT_EQ(counter.paints, atEnd);

    // Across a line end they move and draw.
    view.PrevWord();
    view.PrevWord();
    EXPECT_EQ(Cursor(), std::make_pair(0, 2));
    EXPECT_EQ(counter.paints, atEnd + 2);
    view.NextWord();
    EXPECT_EQ(Cursor(), std::make_pair(1, 0));
}

TEST_F(ProgramView, SetCursorRefusesPlacesOutsideAndAlwaysDrawsLineZero) {
    Show(WithShortLines({{L"G0", L"X1", L";"}}, 3));
    int line = 2;
    int word = 0;
    bool noRedraw = false;
    view.SetCursor(&line, &word, &noRedraw);
    ASSERT_EQ(Cursor(), std::make_pair(2, 0));

    int beyond = 9;
    view.SetCursor(&beyond, &word, &noRedraw);
    EXPECT_EQ(Cursor(), std::make_pair(2, 0));

    const int before = counter.paints;
    int zero = 0;
    int second = 1;
    view.SetCursor(&zero, &second, &noRedraw);
    EXPECT_EQ(Cursor(), std::make_pair(0, 1));
    EXPECT_GT(counter.paints, before);
    EXPECT_STREQ(view.GetCurrentWord(), L"X1");

    CEditStatic empty;
    EXPECT_EQ(empty.GetCurrentWord(), nullptr);
}

TEST_F(ProgramView, SearchFindsOtherWordsContainingTheText) {
    Show({{L"N10", L"G01", L"X5", L";"}, {L"N20", L"G02", L";"}, {L"N30", L"G01", L";"}});
    // On the only word with "X": nothing else matches.
    int line = 0;
    int word = 2;
    bool redraw = true;
    view.SetCursor(&line, &word, &redraw);
    EXPECT_FALSE(view.SearchForward(L"X"));
    EXPECT_EQ(Cursor(), std::make_pair(0, 2));

    EXPECT_TRUE(view.SearchForward(L"G0"));
    EXPECT_EQ(Cursor(), std::make_pair(1, 1));
    EXPECT_TRUE(view.SearchForward(L"01"));
    EXPECT_EQ(Cursor(), std::make_pair(2, 1));
    EXPECT_TRUE(view.SearchBackward(L"N"));
    EXPECT_EQ(Cursor(), std::make_pair(2, 0));
    EXPECT_TRUE(view.SearchBackward(L"N"));
    EXPECT_EQ(Cursor(), std::make_pair(1, 0));
    EXPECT_FALSE(view.SearchForward(L"g"));  // case counts
    EXPECT_FALSE(view.SearchForward(L""));
    EXPECT_FALSE(view.SearchForward(nullptr));

    int top = 0;
    int first = 0;
    view.SetCursor(&top, &first, &redraw);
    EXPECT_FALSE(view.SearchBackward(L"N"));
    EXPECT_EQ(Cursor(), std::make_pair(0, 0));
}

TEST_F(ProgramView, LineModeIgnoresMovesWhileSetCursorMovesTheBand) {
    Show(WithShortLines({}, 8));
    view.SetLineMode(true);
    view.CursorDown();
    view.NextWord();
    view.PageDown();
    EXPECT_EQ(Cursor(), std::make_pair(0, 0));
    EXPECT_EQ(RowColour(0), panelframe::ToQColor(kHighlight));

    int line = 2;
    int word = 0;
    bool redraw = true;
    view.SetCursor(&line, &word, &redraw);
    EXPECT_EQ(Cursor(), std::make_pair(2, 0));
    EXPECT_EQ(RowColour(0), panelframe::ToQColor(kBack));
    EXPECT_EQ(RowColour(2), panelframe::ToQColor(kHighlight));

    // Edit mode highlights the word only, not the rest of the row.
    view.SetLineMode(false);
    EXPECT_EQ(RowColour(2), panelframe::ToQColor(kBack));
    EXPECT_EQ(Picture().pixelColor(0, 29), panelframe::ToQColor(kHighlight));
}

TEST_F(ProgramView, PagesMoveByTheVisibleBand) {
    Show(WithShortLines({}, 20));
    view.PageDown();
    EXPECT_EQ(Cursor().first, 5);
    EXPECT_EQ(view.ScrollOffset(), 50);
    EXPECT_EQ(view.TopLine(), 5);
    view.PageDown();
    EXPECT_EQ(Cursor().first, 10);
    view.PageUp();
    EXPECT_EQ(Cursor().first, 5);
    EXPECT_EQ(view.ScrollOffset(), 50);
    view.PageUp();
    EXPECT_EQ(Cursor(), std::make_pair(0, 0));
    EXPECT_EQ(view.ScrollOffset(), 0);
    // Only the band's lines are drawn.
    EXPECT_EQ(view.LinesToDraw(), std::make_pair(0, 5));
}

TEST_F(ProgramView, RestoreCursorAfterAnEditKeepsTheBand) {
    Show(WithShortLines({}, 20));
    view.PageDown();
    view.CursorDown();
    view.CursorDown();
    int line = 0;
    int word = 0;
    view.GetCursor(&line, &word);
    ASSERT_EQ(line, 7);
    const int scroll = view.ScrollOffset();
    const int top = view.TopLine();
    ASSERT_EQ(scroll, 50);

    // The controller answers an edit with a new table: one word more on line 7.
    ProgramWords edited = WithShortLines({}, 20);
    edited[7].push_back(L"X5");
    ProgramWordTable next = Table(edited);
    view.SetProgram(&next);
    EXPECT_EQ(Cursor(), std::make_pair(0, 0));
    view.RestoreCursor(&line, &word);
    EXPECT_EQ(Cursor(), std::make_pair(7, 0));
    EXPECT_EQ(view.ScrollOffset(), scroll);
    EXPECT_EQ(view.TopLine(), top);
}

TEST_F(ProgramView, ShowsItsOwnCopyWhenTheControllerReplacesTheTable) {
    Show({{L"N10", L"G01", L"X5", L";"}, {L"M30", L";"}});
    int line = 0;
    int word = 2;
    bool redraw = true;
    view.SetCursor(&line, &word, &redraw);
    const QImage before = Picture();

    // The controller rewrites (or frees) its table after handing it over.
    table.Clear();
    table.AppendLine({L"G91", L"G28", L"Z0", L";"});
    view.update();
    EXPECT_EQ(Picture(), before);
    EXPECT_STREQ(view.GetCurrentWord(), L"X5");

    // A null table shows nothing.
    view.SetProgram(nullptr);
    EXPECT_EQ(view.GetCurrentWord(), nullptr);
    EXPECT_EQ(RowColour(0), panelframe::ToQColor(kBack));
}
