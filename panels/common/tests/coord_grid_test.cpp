/*
 * Checks a control that divides its area into rows of cells: the rectangle arithmetic, the drawing
 * in its back buffer, the per-cell setters and the blinking text. A test first gives the control a
 * size, colours and a font, then adds a layout, because cell rectangles are worked out from the
 * size. Results are read back from the cell rows or as single pixels of the back buffer. Blink
 * ticks are delivered by calling OnTimer directly, so the tests do not wait for real time.
 */
#include <panelframe/coordinate_static.h>
#include <panelframe/gdi.h>
#include <panelframe/window_pos.h>

#include <testing/widget_application.h>

#include <gtest/gtest.h>

#include <QTimer>

namespace {

using panelframe::ToQColor;

constexpr COLORREF kBack = RGB(0, 255, 0);
constexpr COLORREF kText = RGB(0, 0, 0);
// The expected blink colour. It is compared with what the control sets by itself and is not passed
// to it.
constexpr COLORREF kBlink = RGB(255, 0, 0);

class coord_grid : public ::testing::Test {
protected:
    void SetUp() override {
        testing_support::ensureWidgetApplication();
        // The font is handed to the grids by address. As a fixture member it outlives the grids,
        // which are local to the test bodies.
        font.setPixelSize(12);
    }
    // Placed at width x height with the default colours.
    void Place(CWelmarcCoordinateStatic& grid, int width, int height) {
        // Gives the control its size and creates no cells; rows appear with the layout call that
        // follows.
        grid.SetWindowPos(0, 0, width, height, SWP_NOZORDER);
        grid.SetColors(kBack, kText);
        grid.SetDisplayFont(&font);
    }
    static RECT Rect(const CWelmarcCoordinateStatic& grid, int row, int col) {
        // at() checks the index, so a missing row or cell fails the test instead of reading past
        // the end.
        return grid.Rows().at(static_cast<std::size_t>(row)).at(static_cast<std::size_t>(col)).rect;
    }
    static COLORREF TextColor(const CWelmarcCoordinateStatic& grid, int row, int col) {
        return grid.Rows().at(static_cast<std::size_t>(row)).at(static_cast<std::size_t>(col)).textColor;
    }
    QFont font;
};

TEST_F(coord_grid, FractionColumnsLeaveTheRestInTheBackground) {
    CWelmarcCoordinateStatic grid;
    Place(grid, 401, 40);
    // Each width is truncated by itself: 401 x 0.3 = 120.3 gives 120 and 401 x 0.7 = 280.7 gives
    // 280. The columns end at 400, which leaves the pixel column x = 400 uncovered.
    grid.SetLayout(2, {0.3f, 0.7f});
    ASSERT_EQ(grid.Rows().size(), 2u);
    EXPECT_EQ(Rect(grid, 0, 0), (RECT{0, 0, 120, 20}));
    EXPECT_EQ(Rect(grid, 0, 1), (RECT{120, 0, 400, 20}));
    EXPECT_EQ(Rect(grid, 1, 1), (RECT{120, 20, 400, 40}));

    const COLORREF cellBack = RGB(0, 0, 200);
    grid.SetCellBackColor(cellBack, 0, 1);
    grid.SetCellText("X", 0, 1);
    // The reference is taken once and read again after the inset changes, so it has to show the
    // later drawing too.
    const QImage& buffer = grid.BackBuffer();
    // The right edge 400 is exclusive, so 399 is the cell's last pixel column. The inset leaves it
    // in the control's background, and the cell colour ends at 398.
    EXPECT_EQ(buffer.pixelColor(399, 10), ToQColor(kBack));    // the inset line
    EXPECT_EQ(buffer.pixelColor(398, 10), ToQColor(cellBack));
    EXPECT_EQ(buffer.pixelColor(400, 10), ToQColor(kBack));    // past the last column
    // Without the inset the cell reaches its edges.
    grid.SetCellInset(false);
    grid.SetCellText("Y", 0, 1);
    EXPECT_EQ(buffer.pixelColor(399, 10), ToQColor(cellBack));
    EXPECT_EQ(buffer.pixelColor(400, 10), ToQColor(kBack));
}

TEST_F(coord_grid, EqualGridAndASecondLayoutAppends) {
    CWelmarcCoordinateStatic grid;
    Place(grid, 100, 31);
    grid.SetGridLayout(3, 3);
    ASSERT_EQ(grid.Rows().size(), 3u);
    // Whole-number division: 100 / 3 = 33 and 31 / 3 = 10, so the last cell ends at 99, 30 and one
    // pixel is left over in each direction.
    EXPECT_EQ(Rect(grid, 2, 2), (RECT{66, 20, 99, 30}));
    grid.SetGridLayout(1, 2);
    ASSERT_EQ(grid.Rows().size(), 4u);
    // The appended row has index 3, yet it is laid out from the top over the full height of 31. It
    // therefore overlaps the first three rows.
    EXPECT_EQ(Rect(grid, 3, 1), (RECT{50, 0, 100, 31}));
}

TEST_F(coord_grid, MergesAndWidths) {
    CWelmarcCoordinateStatic grid;
    Place(grid, 400, 40);
    grid.SetLayout(1, {0.25f, 0.25f, 0.25f, 0.25f});
    // Cell 0 takes the span of cells 0 to 2, 3 x 100 = 300 pixels. The absorbed cells stay in the
    // row with empty rectangles, so index 3 still means the fourth cell.
    grid.MergeCells(0, 0, 2);
    EXPECT_EQ(Rect(grid, 0, 0), (RECT{0, 0, 300, 40}));
    EXPECT_EQ(Rect(grid, 0, 1), RECT{});
    EXPECT_EQ(Rect(grid, 0, 2), RECT{});
    EXPECT_EQ(Rect(grid, 0, 3), (RECT{300, 0, 400, 40}));

    CWelmarcCoordinateStatic widths;
    Place(widths, 400, 40);
    widths.SetLayout(1, {0.5f, 0.5f});
    // The fraction is of the control's width: 0.25 x 400 = 100. The neighbour gives or takes the
    // difference by moving its left edge, so the row keeps no gap.
    widths.SetCellWidth(0, 0, 0.25f);
    EXPECT_EQ(Rect(widths, 0, 0).right, 100);
    EXPECT_EQ(Rect(widths, 0, 1).left, 100);
    widths.SetCellWidth(0, 1, 0.1f);  // the last cell has no neighbour
    EXPECT_EQ(Rect(widths, 0, 1), (RECT{100, 0, 400, 40}));
}

TEST_F(coord_grid, MergeFirstRowGivesOneFullWidthTitle) {
    CWelmarcCoordinateStatic grid;
    Place(grid, 200, 80);
    // Set before SetLayout, which builds the first row already merged.
    grid.SetMergeFirstRow(true);
    grid.SetLayout(4, {0.5f, 0.5f});
    ASSERT_EQ(grid.Rows().size(), 4u);
    EXPECT_EQ(Rect(grid, 0, 0), (RECT{0, 0, 200, 20}));
    EXPECT_EQ(Rect(grid, 0, 1), RECT{});
    for (int row = 1; row < 4; ++row) {
        EXPECT_EQ(Rect(grid, row, 0), (RECT{0, 20 * row, 100, 20 * row + 20})) << row;
        EXPECT_EQ(Rect(grid, row, 1), (RECT{100, 20 * row, 200, 20 * row + 20})) << row;
    }
}

TEST_F(coord_grid, OutsideTheGridNothingChanges) {
    CWelmarcCoordinateStatic grid;
    Place(grid, 200, 40);
    EXPECT_EQ(grid.SetCellText("X", 0, 0), 0);  // no rows yet
    grid.SetLayout(2, {0.5f, 0.5f});
    // Rows may differ in length, so a column has to be checked against its own row: (2, 0) names
    // an existing row but no cell.
    grid.SetLayout(1, {});                     // a row without cells
    ASSERT_EQ(grid.Rows().size(), 3u);
    EXPECT_EQ(grid.SetCellText("X", 2, 0), 0);
    EXPECT_TRUE(grid.GetCellText(2, 0).isEmpty());

    // Both are copies, the picture by copy(), so later changes to the grid cannot alter what it is
    // compared with.
    const panelframe::Grid before = grid.Rows();
    const QImage pictureBefore = grid.BackBuffer().copy();
    // A negative row, a negative column, a row past the end, a column past the end, and the row
    // without cells.
    const int outside[][2] = {{-1, 0}, {0, -1}, {3, 0}, {0, 2}, {2, 0}};
    for (const auto& at : outside) {
        SCOPED_TRACE(testing::Message() << at[0] << "," << at[1]);
        EXPECT_EQ(grid.SetCellText("X", at[0], at[1]), 0);
        EXPECT_TRUE(grid.GetCellText(at[0], at[1]).isEmpty());
        grid.SetCellFormat(DT_RIGHT, at[0], at[1]);
        grid.SetCellTextColor(RGB(1, 1, 1), at[0], at[1]);
        grid.SetCellBackColor(RGB(1, 1, 1), at[0], at[1]);
        grid.SetCellFont(&font, at[0], at[1]);
        grid.SetCellWidth(at[0], at[1], 0.1f);
        // For (0, -1) the range is -1 to 0. Its end is a real cell, yet the whole merge is
        // ignored.
        grid.MergeCells(at[0], at[1], at[1] + 1);
        grid.SetCellBlink(at[0], at[1], true);
        grid.DrawCellBorder(at[0], at[1], at[0], at[1]);
    }
    grid.MergeCells(0, 1, 0);  // last before first
    ASSERT_EQ(grid.Rows().size(), before.size());
    for (std::size_t row = 0; row < before.size(); ++row) {
        ASSERT_EQ(grid.Rows()[row].size(), before[row].size());
        for (std::size_t col = 0; col < before[row].size(); ++col) {
            const CWelmarcCoordinateStatic::Cell& cell = grid.Rows()[row][col];
            EXPECT_EQ(cell.rect, before[row][col].rect);
            EXPECT_EQ(cell.textColor, before[row][col].textColor);
            EXPECT_EQ(cell.backColor, before[row][col].backColor);
            EXPECT_EQ(cell.format, before[row][col].format);
            // The display font set in Place is not stored in the cells either, so the pointer
            // stays null throughout.
            EXPECT_EQ(cell.font, nullptr);
        }
    }
    // 0 means that no blink was started. After a stop the value is -1, as the blink test shows.
    EXPECT_EQ(grid.BlinkTimerId(), 0);
    EXPECT_EQ(grid.BackBuffer(), pictureBefore);

    // The same setter works inside the grid and returns 1, so the zeros above mean a refused cell.
    EXPECT_EQ(grid.SetCellText("Z", 1, 1), 1);
    EXPECT_EQ(grid.GetCellText(1, 1), "Z");
    // As a window message: row in the low word, column in the high word.
    EXPECT_EQ(grid.OnSetText(MAKEWPARAM(0, 1), "M"), 0);
    // The text is stored although OnSetText returned 0, so that result does not tell success from
    // refusal as SetCellText's does.
    EXPECT_EQ(grid.GetCellText(0, 1), "M");
    grid.OnSetText(MAKEWPARAM(0, 5), "N");
    EXPECT_TRUE(grid.GetCellText(0, 5).isEmpty());
}

TEST_F(coord_grid, BlinkStartsRedAlternatesAndStops) {
    CWelmarcCoordinateStatic grid;
    Place(grid, 200, 40);
    grid.SetLayout(2, {0.5f, 0.5f});

    // Stopping before any start changes nothing.
    grid.SetCellTextColor(RGB(9, 9, 9), 1, 1);
    grid.SetCellBlink(1, 1, false);
    EXPECT_EQ(TextColor(grid, 1, 1), RGB(9, 9, 9));
    EXPECT_EQ(grid.BlinkTimerId(), 0);

    grid.SetCellBlink(0, 1, true);
    EXPECT_EQ(grid.BlinkTimerId(), CWelmarcCoordinateStatic::kBlinkTimer);
    // The cell turns red at once, before the first tick.
    EXPECT_EQ(TextColor(grid, 0, 1), kBlink);
    grid.OnTimer(CWelmarcCoordinateStatic::kBlinkTimer);
    // Which colour the first tick gives is left open. The checks ask that two ticks in a row
    // differ and that the second gives either red or the text colour.
    const COLORREF first = TextColor(grid, 0, 1);
    grid.OnTimer(CWelmarcCoordinateStatic::kBlinkTimer);
    EXPECT_NE(TextColor(grid, 0, 1), first);
    EXPECT_TRUE(TextColor(grid, 0, 1) == kBlink || TextColor(grid, 0, 1) == kText);

    // Stopping another cell keeps the timer and restores the cell of that
    // row in the blink column.
    grid.SetCellTextColor(RGB(9, 9, 9), 1, 1);
    // The row comes from this call and the column from the running blink at (0, 1), so cell (1, 1)
    // is the one reset. It gets the control's text colour, not the RGB(9, 9, 9) it had.
    grid.SetCellBlink(1, 0, false);
    EXPECT_EQ(grid.BlinkTimerId(), CWelmarcCoordinateStatic::kBlinkTimer);
    EXPECT_EQ(TextColor(grid, 1, 1), kText);
    int running = 0;
    // isActive() adds 1 for a running timer, so the sum also reveals a second timer left running.
    for (const QTimer* timer : grid.findChildren<QTimer*>()) running += timer->isActive();
    EXPECT_EQ(running, 1);

    grid.SetCellBlink(0, 1, false);
    EXPECT_EQ(grid.BlinkTimerId(), -1);
    EXPECT_EQ(TextColor(grid, 0, 1), kText);
    running = 0;
    for (const QTimer* timer : grid.findChildren<QTimer*>()) running += timer->isActive();
    EXPECT_EQ(running, 0);
    // A late tick of a stopped blink changes nothing.
    grid.OnTimer(CWelmarcCoordinateStatic::kBlinkTimer);
    EXPECT_EQ(TextColor(grid, 0, 1), kText);
}

TEST_F(coord_grid, CellBorderRunsDownTheRightAndAlongTheBottom) {
    CWelmarcCoordinateStatic grid;
    Place(grid, 200, 40);
    grid.SetGridLayout(2, 4);  // cells 50 x 20
    // The block covers x 0 to 100 and y 0 to 40. Its right line is drawn at x = 100, the first
    // pixel column of the next cell, and its bottom line at y = 39, the last pixel row inside.
    grid.DrawCellBorder(0, 0, 1, 1);
    const QImage& buffer = grid.BackBuffer();
    const QColor dark = ToQColor(RGB(64, 64, 64));
    EXPECT_EQ(buffer.pixelColor(100, 0), dark);
    EXPECT_EQ(buffer.pixelColor(100, 38), dark);
    EXPECT_EQ(buffer.pixelColor(1, 39), dark);
    EXPECT_EQ(buffer.pixelColor(99, 39), dark);
    // y = 25 lies in the second row of cells, so the right line passes the boundary at y = 20. x =
    // 150 is beyond the block, where the bottom line must have ended.
    EXPECT_NE(buffer.pixelColor(100, 25), ToQColor(kBack));
    EXPECT_NE(buffer.pixelColor(150, 39), dark);
}

}  // namespace
