// The OFFSET page over the real controller: its list of the tool offset
// table, the IN key writing the table, the turning checks, the cursor and
// the paging, and the position grid.
#include "vintrel_window_on_controller.h"

#include "pages/offset/vintrel_offset.h"

#include <gtest/gtest.h>

namespace {

// Rows here are the table's own, and columns start at 0. The list has its number column in front
// and begins at table row 1, so list cell (r, c) shows table cell (r + 1, c - 1): the table's
// (400, 3) is the list's (399, 4).
double Offset(int row, int column) { return conSysGetOffsetValue(&row, &column); }
void SetOffset(int row, int column, double value) { conSysSetOffsetValue(&row, &column, &value); }

class VintrelOffset : public VintrelWindowOnController {
protected:
    CVintrelOffset& Page() { return window->OffsetPage(); }
    CCtrlListCustomized& List() { return Page().OffsetList(); }
    // IN acts on the list's current cell, so a test places the cursor first. What the key leaves
    // in the key-in line stays there for KeyIn().
    void In(const char* text)
    {
        Type(text);
        Page().OnInputKey();
    }
};

TEST_F(VintrelOffset, MillingListShowsTheTableFromRowOne)
{
    Start(false);
    // These two values sit in opposite corners of the shown table, so a shift of either index by
    // one would move or lose one of them.
    SetOffset(1, 0, 1.5);
    SetOffset(400, 3, -2.25);
    SetOffset(0, 0, 99.0);  // row 0 of the table is never shown
    // The list does not follow the table by itself. Values set behind its back appear after a
    // refill.
    Page().FillValues();
    ASSERT_EQ(List().GetItemCount(), 400);
    ASSERT_EQ(List().GetColumnCount(), 5);
    const char* headings[] = {"NO.", "(GEOM)H", "(WEAR)H", "(GEOM)D", "(WEAR)D"};
    for (int column = 0; column < 5; ++column)
        EXPECT_EQ(List().model()->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString(), headings[column]);
    EXPECT_EQ(List().GetItemText(0, 0), "001");
    EXPECT_EQ(List().GetItemText(399, 0), "400");
    // Numbers are printed nine wide with three decimals, so 1.5 becomes four blanks and "1.500".
    // The blanks are part of the cell text.
    EXPECT_EQ(List().GetItemText(0, 1), "    1.500");
    EXPECT_EQ(List().GetItemText(0, 2), "    0.000");
    EXPECT_EQ(List().GetItemText(399, 4), "   -2.250");
    EXPECT_EQ(List().GetCurrentRow(), 0);
    // The cursor starts in column 1 because column 0 holds the offset numbers and takes no input.
    EXPECT_EQ(List().GetCurrentColumn(), 1);
}

TEST_F(VintrelOffset, TurningListHasTwoHundredRowsAndAFixedToolColumn)
{
    Start(true);
    // Table column 2 is R in turning, which the list shows one column further right, at (199, 3).
    SetOffset(200, 2, 0.4);
    Page().FillValues();
    ASSERT_EQ(List().GetItemCount(), 200);
    const char* headings[] = {"NO.", "X", "Z", "R", "T"};
    for (int column = 0; column < 5; ++column)
        EXPECT_EQ(List().model()->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString(), headings[column]);
    EXPECT_EQ(List().GetItemText(199, 3), "    0.400");
    // T holds a bare "0", not the nine-wide number format of the value columns.
    EXPECT_EQ(List().GetItemText(0, 4), "0");
    EXPECT_EQ(List().GetItemText(199, 4), "0");
}

// In milling the cursor alone picks the cell. A leading H or D is dropped and does not choose a
// column: "H12.5" and "D-3" both land in the geometry D cell under the cursor.
TEST_F(VintrelOffset, MillingInputStoresTheNumberWithItsSignAndPoint)
{
    Start(false);
    struct Case {
        const char* typed;
        double stored;
        const char* shown;
    } const cases[] = {
        {"-1.5", -1.5, "   -1.500"}, {".5", 0.5, "    0.500"}, {"H12.5", 12.5, "   12.500"},
        {"D-3", -3.0, "   -3.000"},  {"7", 7.0, "    7.000"},
    };
    // The cursor is set once for all the cases, so IN must also leave it where it is. Otherwise
    // the second value would go to another offset.
    List().SetCurrentCell(2, 3);  // offset 3, geometry D
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        In(c.typed);
        EXPECT_DOUBLE_EQ(Offset(3, 2), c.stored);
        EXPECT_EQ(List().GetItemText(2, 3), c.shown);
        EXPECT_EQ(KeyIn(), "");
    }
    // Doubles stay doubles: no rounding to single precision.
    In("0.1");
    // The numbers above are all exact in single precision too, so they would survive a detour
    // through float. 0.1 would not: it would come back as about 0.1000000015, which the exact
    // comparison catches.
    EXPECT_EQ(Offset(3, 2), 0.1);
}

TEST_F(VintrelOffset, MillingInputOnAnEmptyLineChangesNothing)
{
    Start(false);
    // A value other than zero, so that an empty line read as 0 and stored would show up.
    SetOffset(5, 1, 7.25);
    Page().FillValues();
    List().SetCurrentCell(4, 2);
    In("");
    EXPECT_DOUBLE_EQ(Offset(5, 1), 7.25);
    EXPECT_EQ(List().GetItemText(4, 2), "    7.250");
}

// Turning input needs an axis letter. After it, a minus may stand only in front and one point is
// allowed, so "X5-" and "Z..5" are refused. A bare "X" passes.
TEST_F(VintrelOffset, TurningInputChecksTheAxisWord)
{
    Start(true);
    const std::wstring warning = conSysLoadLanString2(L"APP_WARNING_FORMAT");
    // Without this, a missing language text would compare equal to a box with no text.
    ASSERT_FALSE(warning.empty());
    struct Case {
        const char* typed;
        bool accepted;
        // Refused text stays for correction and X or Z empties the line. Y5 is the odd one: it
        // raises no warning, yet stays in the line.
        const char* left;  // the key-in line afterwards
    } const cases[] = {
        {"X-.5", true, ""},        {"Z12.5", true, ""},     {"X", true, ""},      {"Y5", true, "Y5"},
        {"X1.2.3", false, "X1.2.3"}, {"X--1", false, "X--1"}, {"A5", false, "A5"},  {"", false, ""},
        {"X5-", false, "X5-"},     {"Z..5", false, "Z..5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // The notifier keeps the requests of the earlier cases, so each case counts from where the
        // last one ended.
        const std::size_t before = boxes->requests().size();
        In(c.typed);
        if (c.accepted) {
            EXPECT_EQ(boxes->requests().size(), before);
        } else {
            // This has to be fatal, since back() on an empty list of requests is undefined.
            ASSERT_EQ(boxes->requests().size(), before + 1);
            EXPECT_EQ(boxes->requests().back().text, warning);
        }
        EXPECT_EQ(KeyIn(), c.left);
    }
}

TEST_F(VintrelOffset, TurningInputKeepsTheWearAndShowsTheTable)
{
    Start(true);
    SetOffset(3, 0, 1.25);
    SetOffset(3, 1, -0.75);
    // In turning, the wear of offset n lies 200 rows below its geometry, so row 203 belongs to
    // offset 3. The list ends at row 200 and does not show it.
    SetOffset(203, 0, 4.5);
    SetOffset(203, 1, 0.5);
    Page().FillValues();
    // The cursor starts on R so that its move can be seen: the typed letter takes it to column 1
    // for X or 2 for Z, in the same row.
    List().SetCurrentCell(2, 3);
    In("X7");
    EXPECT_DOUBLE_EQ(Offset(203, 0), 4.5);
    EXPECT_EQ(List().GetCurrentRow(), 2);
    EXPECT_EQ(List().GetCurrentColumn(), 1);
    // The expected text is made from the table's present value, so this compares the list with the
    // table and not with the typed number.
    EXPECT_EQ(List().GetItemText(2, 1), QString::asprintf("%9.3lf", Offset(3, 0)));
    In("Z-2");
    EXPECT_DOUBLE_EQ(Offset(203, 1), 0.5);
    EXPECT_EQ(List().GetCurrentColumn(), 2);
    EXPECT_EQ(List().GetItemText(2, 2), QString::asprintf("%9.3lf", Offset(3, 1)));
    // Y is taken and ignored: no cell, no cursor move.
    In("Y5");
    EXPECT_EQ(List().GetCurrentColumn(), 2);
    EXPECT_DOUBLE_EQ(Offset(3, 0), 1.25);
    EXPECT_DOUBLE_EQ(Offset(3, 1), -0.75);
}

TEST_F(VintrelOffset, CursorStaysBetweenTheFirstAndLastValueColumns)
{
    Start(false);
    for (int i = 0; i < 3; ++i) Page().OnCursorLeft();
    EXPECT_EQ(List().GetCurrentColumn(), 1);
    // Six steps from column 1 would reach 7. The cursor stops at 4, the last column, and does not
    // wrap into the next row.
    for (int i = 0; i < 6; ++i) Page().OnCursorRight();
    EXPECT_EQ(List().GetCurrentColumn(), 4);
    Page().OnCursorDown();
    Page().OnCursorDown();
    EXPECT_EQ(List().GetCurrentRow(), 2);
    Page().OnCursorUp();
    EXPECT_EQ(List().GetCurrentRow(), 1);
    for (int i = 0; i < 3; ++i) Page().OnCursorUp();
    EXPECT_EQ(List().GetCurrentRow(), 0);
}

TEST_F(VintrelOffset, PagingPutsTheCursorOnTheTopRow)
{
    Start(false);
    // A page is as many rows as fit the list, so the window needs a real size first. The test
    // compares with GetTopIndex() and assumes no fixed page length.
    window->resize(800, 755);
    Page().show();
    Page().OnPageDown();
    const int top = List().GetTopIndex();
    EXPECT_GT(top, 0);
    EXPECT_EQ(List().GetCurrentRow(), top);
    EXPECT_TRUE(List().IsRowSelected(top));
    for (int i = 0; i < 100; ++i) Page().OnPageDown();
    const int last = List().GetCurrentRow();
    // On the last page the cursor stands on that page's top row, not on row 399. A top row above
    // 350 means that fewer than 50 rows fit.
    EXPECT_GT(last, 350);
    EXPECT_EQ(last, List().GetTopIndex());
    // Page down on the last page keeps the row.
    Page().OnPageDown();
    EXPECT_EQ(List().GetCurrentRow(), last);
    for (int i = 0; i < 100; ++i) Page().OnPageUp();
    EXPECT_EQ(List().GetCurrentRow(), 0);
}

TEST_F(VintrelOffset, LengthCompensationRefillsAndPutsTheCursorHome)
{
    Start(false);
    // The cursor is moved away first, or its return to the first value cell could not be told from
    // standing still.
    List().SetCurrentCell(7, 3);
    SetOffset(1, 0, 3.5);
    EXPECT_EQ(List().GetItemText(0, 1), "  100.000");  // the shipped H01, read at creation only
    Page().OnLengthCompOn();
    EXPECT_EQ(List().GetItemText(0, 1), "    3.500");
    EXPECT_EQ(List().GetCurrentRow(), 0);
    EXPECT_EQ(List().GetCurrentColumn(), 1);
}

TEST_F(VintrelOffset, EntryTitleSoftKeysAndPositionGrid)
{
    Start(false);
    window->OnPowerOnKey();
    Page().SetSoftKeyLabels();
    Page().ShowEntry();
    EXPECT_EQ(window->TitleCell(0), "OFFSET");
    EXPECT_TRUE(window->SoftKeyBar().IsHighlighted(1));
    EXPECT_EQ(window->SoftKeyBar().Label(1), " OFT ");
    EXPECT_EQ(window->SoftKeyBar().Label(2), " MACRO ");
    // isVisibleTo() asks whether the line would show if the window did, so the window itself need
    // not be on screen.
    EXPECT_TRUE(window->InputLine().isVisibleTo(window.get()));

    CWelmarcCoordinateStatic& grid = Page().PositionGrid();
    EXPECT_EQ(grid.geometry(), QRect(280, 0, 120, 280));
    const char* headings[] = {"[RELATIVE]", "[ABSOLUT]", "[MACHINE]", "[DIS.TO GO]"};
    // The grid is four blocks of four rows, a heading followed by X, Y and Z. Axis a of block b is
    // at row 4 * b + 1 + a, so absolute Y is at 4 + 1 + 1 = 6.
    for (int block = 0; block < 4; ++block) {
        EXPECT_EQ(grid.GetCellText(4 * block, 0), headings[block]);
        EXPECT_EQ(grid.GetCellText(4 * block + 2, 0), "Y");
        EXPECT_EQ(grid.GetCellText(4 * block + 3, 1), "0.000");
    }
    Page().ShowRelative(0, "1.000");
    Page().ShowAbsolute(1, "2.000");
    Page().ShowMachine(2, "3.000");
    Page().ShowDistanceToGo(0, "4.000");
    Page().ShowMachine(3, "5.000");  // no such axis
    EXPECT_EQ(grid.GetCellText(1, 1), "1.000");
    EXPECT_EQ(grid.GetCellText(6, 1), "2.000");
    EXPECT_EQ(grid.GetCellText(11, 1), "3.000");
    EXPECT_EQ(grid.GetCellText(13, 1), "4.000");
    // Axis 3 of the machine block would work out to row 8 + 1 + 3 = 12, the heading row of the
    // next block. Its second cell must therefore stay empty.
    EXPECT_EQ(grid.GetCellText(12, 1), "");
}

TEST_F(VintrelOffset, ChineseTitlesAndHeadings)
{
    *conSysGetLanguageCode() = 0;
    // The headings are checked straight after Start, with no refill, so the language has to be set
    // before the window is made. The title waits for ShowEntry().
    Start(false);
    EXPECT_EQ(List().model()->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QString::fromUtf8("(形状)H"));
    EXPECT_EQ(Page().PositionGrid().GetCellText(0, 0), QString::fromUtf8("[相对坐标]"));
    Page().ShowEntry();
    EXPECT_EQ(window->TitleCell(0), QString::fromUtf8("刀具补正"));
}

}  // namespace
