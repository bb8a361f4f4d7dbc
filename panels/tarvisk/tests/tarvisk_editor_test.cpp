// The program text editor without a window: its edits on texts with CR LF
// and bare LF lines, its cursor, window and paging, and what it paints into
// a plain image.
#include "editor/prg_edit.h"

#include <testing/widget_application.h>

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <functional>
#include <string>

namespace {

// Opaque blue, unlike the colours Make sets, so a pixel the editor left alone can be recognised.
// The alpha byte must be FF because pixel() on a Format_RGB32 image returns opaque values.
constexpr QRgb kOutside = 0xFF0000FF;  // the image's fill around the editor

class TarviskEditor : public testing::Test {
protected:
    static void SetUpTestSuite() { testing_support::ensureWidgetApplication(); }

    // An editor of rows full rows (and a few pixels more) and the given
    // width, with the pages' colours.
    void Make(int rows, int width = 400)
    {
        // The real height is worked out from LineHeight(), so the editor is first placed at a
        // throwaway size before it is asked for its metrics.
        editor.Place(nullptr, 0, 0, 10, 10, nullptr);
        // The extra half row must not count as a row: Make(0) still gives an area half a line
        // high, with VisibleRows() at 0.
        editor.Place(nullptr, 0, 0, width, rows * editor.LineHeight() + editor.LineHeight() / 2, nullptr);
        // Black, grey and pure green read the same with red and blue swapped, so the pixel checks
        // can use qRgb(0, 220, 0) for 0x00DC00 whichever byte order the editor takes.
        editor.background = 0x000000;
        editor.textColour = 0xFAFAFA;
        editor.cursorLineBackground = 0x00DC00;
        editor.cursorLineTextColour = 0x000000;
    }
    // The cursor to (line, column) by the keys.
    void To(int line, int column)
    {
        // ShowLine puts the line at the top of the window, so after To the top line equals the
        // cursor line, which the scrolling tests build on. The column must not exceed the line's
        // length, or MoveRight would run on into the next line. A failed ASSERT here leaves To but
        // not the test that called it.
        editor.Reset();
        editor.ShowLine(line);
        for (int k = 0; k < column; ++k) editor.MoveRight();
        ASSERT_EQ(editor.CursorLine(), line);
        ASSERT_EQ(editor.CursorColumn(), column);
    }
    QImage Painted(int width, int height) const
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(kOutside);
        QPainter dc(&image);
        editor.Paint(dc);
        return image;
    }
    std::wstring Text() const { return editor.WideText(); }

    CPrgEdit editor;
};

TEST_F(TarviskEditor, EditsKeepEachLinesEndingAndMoveTheCursor)
{
    // A text and a cursor position, the edit to run there, and the text and cursor expected
    // afterwards. Lines and columns count from 0.
    struct Case {
        const char* what;
        std::wstring text;
        int line;
        int column;
        std::function<bool(CPrgEdit&)> edit;
        std::wstring after;
        int cursorLine;
        int cursorColumn;
    };
    const auto deleteAt = [](CPrgEdit& e) { return e.DeleteAtCursor(); };
    const auto deleteBefore = [](CPrgEdit& e) { return e.DeleteBeforeCursor(); };
    const auto newLine = [](CPrgEdit& e) { return e.NewLine(); };
    const auto typeX = [](CPrgEdit& e) { return e.InsertChar(L'X'); };
    const Case cases[] = {
        {"delete at the very end", L"G01\r\nX1", 1, 2, deleteAt, L"G01\r\nX1", 1, 2},
        {"delete inside a line", L"ABC\r\nD", 0, 1, deleteAt, L"AC\r\nD", 0, 1},
        {"delete a one-character CR LF line", L"A\r\nX\r\nB", 1, 0, deleteAt, L"A\r\nB", 1, 0},
        {"delete at a CR LF end joins", L"AB\r\nCD", 0, 2, deleteAt, L"ABCD", 0, 2},
        {"delete at a bare LF end joins", L"AB\nCD", 0, 2, deleteAt, L"ABCD", 0, 2},
        {"delete an empty CR LF line", L"A\r\n\r\nB", 1, 0, deleteAt, L"A\r\nB", 1, 0},
        {"delete before at column 0 of line 3", L"A\r\nBB\r\nCCC\r\nDD\r\nE", 3, 0, deleteBefore,
         L"A\r\nBB\r\nCCCDD\r\nE", 2, 3},
        {"delete before after a bare LF", L"AB\nCD", 1, 0, deleteBefore, L"ABCD", 0, 2},
        {"delete before inside a line", L"ABC", 0, 2, deleteBefore, L"AC", 0, 1},
        {"delete before at the very start", L"ABC", 0, 0, deleteBefore, L"ABC", 0, 0},
        {"new line mid-line splits with CR LF", L"G01X1\r\nM30", 0, 3, newLine, L"G01\r\nX1\r\nM30", 1, 0},
        {"new line at a line's end adds a bare LF line", L"G01\r\nM30", 0, 3, newLine, L"G01\r\n\nM30", 1, 0},
        {"new line at column 0 puts CR LF before", L"G01\nM30", 1, 0, newLine, L"G01\n\r\nM30", 2, 0},
        {"new line on an empty text", L"", 0, 0, newLine, L"\r\n", 1, 0},
        {"typing into an empty text", L"", 0, 0, typeX, L"X", 0, 1},
        {"typing before a CR LF", L"AB\r\nC", 0, 2, typeX, L"ABX\r\nC", 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Make(10);
        editor.SetText(c.text);
        To(c.line, c.column);
        // This call performs the edit, so it has to come before the checks below. The edit's
        // result must say whether the text changed; the two cases at the ends of the text expect
        // false.
        EXPECT_EQ(c.edit(editor), c.after != c.text);
        EXPECT_EQ(Text(), c.after);
        EXPECT_EQ(editor.CursorLine(), c.cursorLine);
        EXPECT_EQ(editor.CursorColumn(), c.cursorColumn);
    }
}

TEST_F(TarviskEditor, TextComesBackAsItWentIn)
{
    Make(5);
    // Mixes CR LF, a bare LF and a last CR without LF. The three LFs make four lines; the final CR
    // starts no fifth one, yet must survive in the text.
    const std::wstring text = L"O0001\r\nG00 X1\nM30\r\n%\r";
    editor.SetText(text);
    EXPECT_EQ(Text(), text);
    EXPECT_EQ(editor.LineCount(), 4);
    EXPECT_EQ(editor.Text(), QString::fromStdWString(text));
    // A line break or a NUL typed as a character would break the lines or
    // end the text early where it is handed on.
    EXPECT_FALSE(editor.InsertChar(L'\n'));
    EXPECT_FALSE(editor.InsertChar(L'\0'));
    EXPECT_EQ(Text(), text);
}

TEST_F(TarviskEditor, CursorColumnsSkipCarriageReturns)
{
    Make(5);
    editor.SetText(L"AB\r\nCDE\r\nF");
    To(0, 2);
    editor.MoveRight();
    EXPECT_EQ(editor.CursorLine(), 1) << "the CR is no column";
    EXPECT_EQ(editor.CursorColumn(), 0);
    editor.MoveLeft();
    EXPECT_EQ(editor.CursorColumn(), 2);
    To(1, 3);
    editor.MoveDown();
    EXPECT_EQ(editor.CursorColumn(), 1) << "cut to the shorter line";
    editor.MoveRight();
    EXPECT_EQ(editor.CursorColumn(), 1) << "the last line ends the moves";
}

TEST_F(TarviskEditor, TheWindowFollowsTheCursorDownAndUp)
{
    Make(5);
    std::wstring text;
    // Twelve lines of text plus the empty one after the last CR LF, in a window of five rows.
    for (int n = 0; n < 12; ++n) text += L"N" + std::to_wstring(n) + L"\r\n";
    editor.SetText(text);
    for (int n = 0; n < 4; ++n) editor.MoveDown();
    EXPECT_EQ(editor.TopLine(), 0);
    editor.MoveDown();
    EXPECT_EQ(editor.CursorLine(), 5);
    EXPECT_EQ(editor.TopLine(), 1) << "the cursor stays on the last row";
    // The offset counts characters from the start of the text, line ends included: "N0\r\n" is
    // four.
    EXPECT_EQ(editor.TopOffset(), 4u);
    for (int n = 0; n < 4; ++n) editor.MoveUp();
    EXPECT_EQ(editor.TopLine(), 1);
    editor.MoveUp();
    EXPECT_EQ(editor.CursorLine(), 0);
    EXPECT_EQ(editor.TopLine(), 0);
    // A new line typed on the last row scrolls too.
    for (int n = 0; n < 4; ++n) editor.MoveDown();
    editor.NewLine();
    EXPECT_EQ(editor.CursorLine(), 5);
    EXPECT_EQ(editor.TopLine(), 1);
    // At the left edge of the top row the window moves up with the cursor,
    // and so it does when the top line is joined to the one above.
    To(3, 0);
    editor.MoveLeft();
    EXPECT_EQ(editor.CursorLine(), 2);
    EXPECT_EQ(editor.TopLine(), 2);
    To(3, 0);
    editor.DeleteBeforeCursor();
    EXPECT_EQ(editor.CursorLine(), 2);
    EXPECT_EQ(editor.CursorColumn(), 2);
    EXPECT_EQ(editor.TopLine(), 2) << "the cursor line stays in the window";
}

TEST_F(TarviskEditor, PagingStopsAtBothEnds)
{
    Make(5);
    editor.SetText(L"A\r\nB\r\nC");
    editor.PageDown();
    EXPECT_EQ(editor.TopLine(), 0) << "a program shorter than the window";
    EXPECT_EQ(editor.CursorLine(), 0);

    std::wstring text;
    for (int n = 0; n < 14; ++n) text += L"N" + std::to_wstring(n) + L"\n";
    editor.SetText(text);  // 15 lines
    // A page is the five rows less one, so the last row shown becomes the first: 0, 4, 8. The next
    // step would give 12, but the top line is held at 15 - 5 = 10.
    editor.PageDown();
    EXPECT_EQ(editor.TopLine(), 4);
    EXPECT_EQ(editor.CursorLine(), 4);
    editor.PageDown();
    EXPECT_EQ(editor.TopLine(), 8);
    editor.PageDown();
    EXPECT_EQ(editor.TopLine(), 10) << "the last lines fill the window";
    EXPECT_EQ(editor.CursorLine(), 10);
    editor.PageDown();
    EXPECT_EQ(editor.TopLine(), 10);
    editor.ShowLine(2);
    editor.PageUp();
    EXPECT_EQ(editor.TopLine(), 0) << "near the top paging stops at line 0";
    EXPECT_EQ(editor.CursorLine(), 0);
    editor.PageUp();
    EXPECT_EQ(editor.TopLine(), 0);
}

TEST_F(TarviskEditor, ShowLineBringsTheLineToTheTop)
{
    Make(5);
    editor.SetText(L"A\nB\nC\nD\nE\nF");
    editor.ShowLine(3);
    EXPECT_EQ(editor.TopLine(), 3);
    EXPECT_EQ(editor.CursorLine(), 3);
    EXPECT_EQ(editor.TopOffset(), 6u);
    editor.ShowLine(1);
    EXPECT_EQ(editor.TopLine(), 1);
    EXPECT_EQ(editor.CursorLine(), 1);
    editor.ShowLine(40);
    EXPECT_EQ(editor.CursorLine(), 5) << "a line past the end is the last";
    // A negative line does not mean the start of the text: the cursor is still on the last line.
    editor.ShowLine(-1);
    EXPECT_EQ(editor.CursorLine(), 5);
}

TEST_F(TarviskEditor, NotEditableItOnlyPagesAndTakesEdits)
{
    Make(2);
    editor.SetText(L"AB\r\nCD\r\nEF\r\nGH");
    editor.SetEditable(false);
    editor.MoveDown();
    editor.MoveRight();
    EXPECT_EQ(editor.CursorLine(), 0);
    EXPECT_EQ(editor.CursorColumn(), 0);
    // The cursor still stands at the very start, where there is nothing before it to delete in an
    // editable text either.
    EXPECT_FALSE(editor.DeleteBeforeCursor());
    editor.PageDown();
    EXPECT_EQ(editor.TopLine(), 1);
    EXPECT_TRUE(editor.InsertChar(L'X'));
    EXPECT_EQ(Text(), L"AB\r\nXCD\r\nEF\r\nGH");
}

TEST_F(TarviskEditor, ClearKeepsTheCursorAndTypingStartsAtTheText)
{
    Make(5);
    editor.SetText(L"A\r\nBCD\r\nE");
    To(1, 2);
    editor.Clear();
    EXPECT_TRUE(editor.IsEmpty());
    EXPECT_EQ(editor.CursorLine(), 1);
    EXPECT_TRUE(editor.InsertChar(L'G'));
    EXPECT_EQ(Text(), L"G");
    EXPECT_EQ(editor.CursorLine(), 0);
    EXPECT_EQ(editor.CursorColumn(), 1);
}

TEST_F(TarviskEditor, AreasOfOneRowOrLessMoveAndEditWithTheCursorShown)
{
    for (const int rows : {1, 0}) {
        SCOPED_TRACE(rows);
        Make(rows);
        ASSERT_EQ(editor.VisibleRows(), rows);
        editor.SetText(L"AB\r\nCD\r\nEF\r\nGH");
        // With one row or less, the cursor is visible only if its line is the top line.
        const auto shown = [&] { return editor.CursorLine() == editor.TopLine(); };
        editor.MoveDown();
        EXPECT_EQ(editor.CursorLine(), 1);
        EXPECT_TRUE(shown());
        editor.MoveRight();
        editor.MoveRight();
        editor.MoveRight();
        EXPECT_EQ(editor.CursorLine(), 2);
        EXPECT_TRUE(shown());
        editor.NewLine();
        EXPECT_TRUE(shown());
        editor.InsertChar(L'Z');
        editor.DeleteBeforeCursor();
        editor.DeleteBeforeCursor();
        EXPECT_TRUE(shown());
        editor.MoveLeft();
        editor.MoveUp();
        EXPECT_TRUE(shown());
        // Rows less one would be 0 or -1 here, so the step needs a floor of one line or paging
        // would stand still.
        editor.PageDown();
        EXPECT_EQ(editor.CursorLine(), 1) << "a page is one line";
        editor.PageUp();
        editor.PageUp();
        EXPECT_EQ(editor.TopLine(), 0);
        EXPECT_TRUE(shown());
        // Nothing is compared; the painting just has to get through with such a low area.
        Painted(400, 100);
    }
}

TEST_F(TarviskEditor, AnEmptyEditableTextShowsOneHighlightedRowWithTheCaretAtTheLeft)
{
    Make(4);
    const int h = editor.LineHeight();
    QImage image = Painted(420, 6 * h);
    EXPECT_EQ(image.pixel(200, h / 2), qRgb(0, 220, 0));
    // The caret is two pixels wide, at x 1 and 2. It is as black as the page, so it can be told
    // apart only on the green row.
    EXPECT_EQ(image.pixel(1, h / 2), qRgb(0, 0, 0)) << "the caret";
    EXPECT_EQ(image.pixel(2, h / 2), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(3, h / 2), qRgb(0, 220, 0));
    EXPECT_EQ(image.pixel(200, h + h / 2), qRgb(0, 0, 0)) << "the next row";
    EXPECT_EQ(image.pixel(410, h / 2), kOutside);

    editor.SetEditable(false);
    image = Painted(420, 6 * h);
    EXPECT_EQ(image.pixel(200, h / 2), qRgb(0, 0, 0)) << "not editable: no cursor row";
}

TEST_F(TarviskEditor, CharactersAtOrPastTheRightEdgeAreNotDrawn)
{
    Make(4, 10);
    const int w = editor.CharWidth();
    // Room for five cells after the indent of two pixels.
    Make(4, 2 + 5 * w);
    const int right = 2 + 5 * w;
    editor.SetText(L"MMMMMMMMMMMMMMMMMMMM\r\nMMMMMMMMMMMMMMMMMMMM\r\nMMMMMMMMMMMMMMMMMMMM");
    editor.MoveDown();
    // The caret for column 12 would lie near 2 + 12 * w, well inside the strip scanned below,
    // which starts at 2 + 6 * w.
    for (int k = 0; k < 12; ++k) editor.MoveRight();
    EXPECT_EQ(editor.CursorColumn(), 12) << "the cursor may stand past the edge";
    const int h = editor.LineHeight();
    const QImage image = Painted(right + 20 * w, 4 * h);
    int inked = 0;
    for (int y = 0; y < 3 * h; ++y) {
        for (int x = 0; x < right; ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (pixel != qRgb(0, 0, 0) && pixel != qRgb(0, 220, 0)) ++inked;
        }
        // A cell begun left of the edge may reach one cell past it; nothing
        // begins further right, also not on the cursor's row nor its caret.
        for (int x = right + w; x < image.width(); ++x)
            ASSERT_EQ(image.pixel(x, y), kOutside) << x << "," << y;
    }
    // Without this the test would pass if no text were drawn at all. Solid strokes on the cursor's
    // row are black and do not count, so the ink comes chiefly from the light text of rows 0 and
    // 2.
    EXPECT_GT(inked, 0);
}

}  // namespace
