// The scrolling text grid: its paging, its cells and what it draws.
#include "grid/list_panel.h"
#include "grid/list_paging.h"

#include <testing/widget_application.h>

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

namespace {

using tarvisk::ListScroll;

// A grid of 12 rows in a rectangle 100 high at rows of 18: five rows show.
CListPanel TwelveRows(bool gridLines = false)
{
    CListPanel grid;
    grid.rowHeight = 18;
    grid.gridLines = gridLines;
    grid.Create(nullptr, nullptr, 12, 4, 10, 20, 210, 120);
    return grid;
}

TEST(TarviskListPanel, CreateFitsRowsAndLaysCells)
{
    const CListPanel grid = TwelveRows();
    EXPECT_EQ(grid.VisibleRows(), 5);
    ASSERT_EQ(grid.Rows().size(), 12u);
    const RECT last = grid.Rows()[11][3].rect;
    EXPECT_EQ(last.left, 150);
    EXPECT_EQ(last.top, 198);
    EXPECT_EQ(last.right, 200);
    EXPECT_EQ(last.bottom, 216);
    EXPECT_FALSE(grid.Rows()[0][1].marked);
    EXPECT_TRUE(TwelveRows(true).Rows()[0][1].marked);
    EXPECT_FALSE(TwelveRows(true).Rows()[0][0].marked);
}

TEST(TarviskListPanel, PagesOverlapByOneRowAndStopAtTheEnds)
{
    CListPanel grid = TwelveRows();
    grid.PageUp();
    EXPECT_EQ(grid.TopRow(), 0);
    const ListScroll downs[] = {{4, 72}, {8, 144}, {8, 144}};
    for (const ListScroll& expected : downs) {
        grid.PageDown();
        EXPECT_EQ(grid.TopRow(), expected.topRow);
        EXPECT_EQ(grid.ScrollOffset(), expected.scrollOffset);
    }
    const ListScroll ups[] = {{4, 72}, {0, 0}, {0, 0}};
    for (const ListScroll& expected : ups) {
        grid.PageUp();
        EXPECT_EQ(grid.TopRow(), expected.topRow);
        EXPECT_EQ(grid.ScrollOffset(), expected.scrollOffset);
    }
}

TEST(TarviskListPanel, ScrollToRowMovesOnlyBetweenPages)
{
    struct Case {
        ListScroll from;
        int row;
        ListScroll to;
    };
    const Case cases[] = {
        {{0, 0}, 3, {0, 0}},     // rows 1-5 share page 0
        {{0, 0}, 6, {6, 72}},    // next page: one page of four rows
        {{0, 0}, 11, {11, 144}}, // two pages on
        {{11, 144}, 0, {0, 0}},
        {{6, 72}, 6, {6, 72}},
        {{0, 0}, 40, {40, 648}}, // a far row: the page that shows it (rows 36-40)
        {{8, 144}, 2, {2, 0}},   // back from a page whose top starts a page
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tarvisk::ScrollToRowOf(c.from, c.row, 5, 18), c.to) << c.row;
    }
    // A grid too small for one row never pages.
    EXPECT_EQ(tarvisk::ScrollToRowOf({0, 0}, 7, 0, 18), (ListScroll{0, 0}));
    EXPECT_EQ(tarvisk::PageDownOf({0, 0}, 12, 0, 18), (ListScroll{0, 0}));
    EXPECT_EQ(tarvisk::PageUpOf({3, 54}, 0, 18), (ListScroll{3, 54}));
}

TEST(TarviskListPanel, CellsOutsideTheGridAreLeftAlone)
{
    CListPanel empty;
    empty.rowHeight = 18;
    empty.SetCellText(0, 0, "x");
    EXPECT_TRUE(empty.GetRowKey(0).isEmpty());
    empty.UnmarkFirstCell();

    CListPanel grid = TwelveRows(true);
    grid.SetCellText(0, -1, "a");
    grid.SetCellText(0, 12, "b");
    grid.SetCellText(9, 0, "c");
    grid.SetCellText(-1, 0, "d");
    for (const auto& row : grid.Rows())
        for (const auto& cell : row) EXPECT_TRUE(cell.text.isEmpty());
    EXPECT_TRUE(grid.GetRowKey(12).isEmpty());

    grid.SetCellText(0, 2, "O0001");
    grid.SetCellText(1, 2, "12");
    EXPECT_EQ(grid.GetRowKey(2), "O0001");
    grid.UnmarkFirstCell();
    EXPECT_TRUE(grid.Rows()[0][1].marked);
    grid.PageDown();
    grid.secondIndex = 3;
    grid.ClearAll();
    EXPECT_EQ(grid.TopRow(), 0);
    EXPECT_EQ(grid.ScrollOffset(), 0);
    EXPECT_EQ(grid.secondIndex, 0);
    EXPECT_TRUE(grid.GetRowKey(2).isEmpty());
    EXPECT_TRUE(grid.Rows()[0][1].marked);
}

TEST(TarviskListPanel, InsertRowPutsFourCellsBeforeTheIndex)
{
    CListPanel grid = TwelveRows();
    grid.SetCellText(0, 2, "second");
    grid.InsertRow(2);
    ASSERT_EQ(grid.Rows().size(), 13u);
    ASSERT_EQ(grid.Rows()[2].size(), 4u);
    EXPECT_EQ(grid.Rows()[2][1].rect.left, 50);
    EXPECT_EQ(grid.Rows()[2][1].rect.top, 36);
    EXPECT_EQ(grid.GetRowKey(3), "second");
    // The rows behind keep their rectangles.
    EXPECT_EQ(grid.Rows()[3][0].rect.top, 36);
    grid.InsertRow(99);
    grid.InsertRow(-4);
    EXPECT_EQ(grid.Rows().size(), 15u);
    EXPECT_EQ(grid.Rows()[14][0].rect.top, 13 * 18);
}

TEST(TarviskListPanel, DrawsTheRowsFromTheScrollOffset)
{
    testing_support::ensureWidgetApplication();
    CListPanel grid = TwelveRows(true);
    QImage image(230, 140, QImage::Format_RGB32);
    image.fill(Qt::white);
    const auto draw = [&] {
        QPainter painter(&image);
        grid.Draw(painter);
    };
    draw();
    // The grid covers exactly its rectangle: background inside, white outside.
    EXPECT_EQ(image.pixelColor(12, 22), QColor(0, 0x32, 0));
    EXPECT_EQ(image.pixelColor(5, 22), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(215, 22), QColor(Qt::white));
    // Cell (0, 1) is marked: its own background, then a grid line at the
    // bottom of row 0 (its lower half under row 1).
    EXPECT_EQ(image.pixelColor(10 + 70, 20 + 8), QColor(0x32, 0, 0));
    EXPECT_EQ(image.pixelColor(10 + 70, 20 + 17), QColor(0xFA, 0xFA, 0xFA));

    // After a page down the marked cell is above the rectangle: no trace.
    grid.PageDown();
    image.fill(Qt::white);
    draw();
    EXPECT_EQ(image.pixelColor(10 + 70, 20 + 8), QColor(0, 0x32, 0));
    EXPECT_EQ(image.pixelColor(10 + 70, 19), QColor(Qt::white));
}

}  // namespace
