// The tool table page over the real controller: both lists as built from
// the tool offset table, Enter storing into it (trial cuts, plain numbers,
// the cells that take nothing), and the soft keys and keypad reaching it.
#include "welmarc_on_controller.h"

#include "pages/ofs_page.h"

#include <gtest/gtest.h>

#include <array>

namespace {

// Wear and trial-cut values of tool n live in table row n + 200.
constexpr int kWear = 200;

class WelmarcTools : public WelmarcOnController {
protected:
    CWinWelmarcOfs& Page() { return window->OffsetPage(); }
    CCtrlListCustomized& Offsets() { return Page().OffsetList(); }
    CCtrlListCustomized& Tools() { return Page().ToolList(); }
    static QString Heading(CCtrlListCustomized& list, int column)
    {
        return list.model()->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    }
    // Typed on the keypad's path, then Enter.
    void Enter(const char* text)
    {
        Type(text);
        Press(kEnter);
    }
    // The turning window with its offset list up, the tool rows n and n + 200
    // holding distinct values.
    void StartTurningWithTool(int n)
    {
        SwitchTo(0);
        for (int column = 0; column < 4; ++column) {
            SetOffset(n, column, 1 + column);
            SetOffset(n + kWear, column, 11 + column);
        }
        Start(0);
        SoftKey(4);
        SoftKey(1);
    }
    // Rows n and n + 200, all four columns.
    static std::array<double, 8> ToolRows(int n)
    {
        std::array<double, 8> values{};
        for (int column = 0; column < 4; ++column) {
            values[static_cast<size_t>(column)] = Offset(n, column);
            values[static_cast<size_t>(column + 4)] = Offset(n + kWear, column);
        }
        return values;
    }
};

TEST_F(WelmarcTools, OffsetListShowsEachToolsRowAndItsWearRow)
{
    SwitchTo(0);
    SetOffset(1, 0, 1.5);
    SetOffset(1, 1, -2.0);
    SetOffset(1 + kWear, 0, 0.1);
    SetOffset(1 + kWear, 1, 0.2);
    SetOffset(1 + kWear, 2, 30.0);
    SetOffset(1 + kWear, 3, 40.0);
    SetOffset(200, 1, 7.25);
    SetOffset(400, 3, -1.0);
    Start(0);
    ASSERT_EQ(Offsets().GetItemCount(), 200);
    ASSERT_EQ(Offsets().GetColumnCount(), 7);
    const char* headings[] = {"刀号", "X偏置", "Z偏置", "X磨损", "Z磨损", "试切直径", "试切长度"};
    for (int column = 0; column < 7; ++column) EXPECT_EQ(Heading(Offsets(), column), QString::fromUtf8(headings[column]));
    const char* first[] = {"001", "1.500", "-2.000", "0.100", "0.200", "30.000", "40.000"};
    for (int column = 0; column < 7; ++column) EXPECT_EQ(Offsets().GetItemText(0, column), first[column]);
    EXPECT_EQ(Offsets().GetItemText(199, 0), "200");
    EXPECT_EQ(Offsets().GetItemText(199, 2), "7.250");
    EXPECT_EQ(Offsets().GetItemText(199, 6), "-1.000");
    EXPECT_EQ(Offsets().GetCurrentRow(), 0);
    EXPECT_EQ(Offsets().GetCurrentColumn(), 1);
}

TEST_F(WelmarcTools, ToolListNumbersFromZeroWithTheDataOfTheNextRow)
{
    SwitchTo(1);
    SetOffset(0, 0, 99.0);  // row 0 of the table is never shown
    SetOffset(1, 0, 12.5);
    SetOffset(1, 2, 3.0);
    SetOffset(100, 0, -9.0);
    Start(1);
    ASSERT_EQ(Tools().GetItemCount(), 100);
    ASSERT_EQ(Tools().GetColumnCount(), 6);
    const char* headings[] = {"刀号", "组号", "长度", "半径", "寿命", "位置"};
    for (int column = 0; column < 6; ++column) EXPECT_EQ(Heading(Tools(), column), QString::fromUtf8(headings[column]));
    const char* first[] = {"0000", "0000", "   12.500", "    3.000", "0", "0000"};
    for (int column = 0; column < 6; ++column) EXPECT_EQ(Tools().GetItemText(0, column), first[column]);
    EXPECT_EQ(Tools().GetItemText(99, 0), "0099");
    EXPECT_EQ(Tools().GetItemText(99, 2), "   -9.000");
    EXPECT_EQ(Tools().GetCurrentRow(), 0);
    EXPECT_EQ(Tools().GetCurrentColumn(), 2);
}

TEST_F(WelmarcTools, TheToolSoftKeysShowTheListOfTheMachine)
{
    Start(0);
    EXPECT_TRUE(Page().isHidden());
    SoftKey(4);
    SoftKey(2);  // no tool list on a turning machine
    EXPECT_TRUE(Page().isHidden());
    SoftKey(1);
    EXPECT_FALSE(Page().isHidden());
    EXPECT_TRUE(Page().OffsetMode());
    EXPECT_EQ(Page().Title().Text(), "刀库表:");
    EXPECT_FALSE(Offsets().isHidden());
    EXPECT_TRUE(Tools().isHidden());

    window.reset();
    Start(1);
    SoftKey(4);
    SoftKey(1);  // no offset list on a milling machine
    EXPECT_TRUE(Page().isHidden());
    SoftKey(2);
    EXPECT_FALSE(Page().isHidden());
    EXPECT_FALSE(Page().OffsetMode());
    EXPECT_EQ(Page().Title().Text(), "刀具表:");
    EXPECT_TRUE(Offsets().isHidden());
    EXPECT_FALSE(Tools().isHidden());
}

// An X word is a trial diameter and a Z word a trial length of the cursor's
// tool, whatever column the cursor is on. The offset beside it shows what
// the table holds: the trial cut's measure leaves the offsets alone.
TEST_F(WelmarcTools, AxisWordsGoToTheTrialCutWhateverTheColumn)
{
    const int n = 5;
    StartTurningWithTool(n);
    for (int column = 0; column < 7; ++column) {
        SCOPED_TRACE(column);
        Offsets().SetCurrentCell(n - 1, column);
        Enter("X12.5");
        EXPECT_DOUBLE_EQ(Offset(n + kWear, 2), 12.5);
        EXPECT_EQ(Offsets().GetItemText(n - 1, 5), "12.500");
        EXPECT_EQ(Offsets().GetItemText(n - 1, 1), "1.000");
        Enter("Z-4");
        EXPECT_DOUBLE_EQ(Offset(n + kWear, 3), -4.0);
        EXPECT_EQ(Offsets().GetItemText(n - 1, 6), "-4.000");
        EXPECT_EQ(Offsets().GetItemText(n - 1, 2), "2.000");
        // Nothing else of the tool changed.
        EXPECT_DOUBLE_EQ(Offset(n, 0), 1.0);
        EXPECT_DOUBLE_EQ(Offset(n, 1), 2.0);
        EXPECT_DOUBLE_EQ(Offset(n + kWear, 0), 11.0);
        EXPECT_DOUBLE_EQ(Offset(n + kWear, 1), 12.0);
        EXPECT_EQ(Offsets().GetCurrentColumn(), column);
        SetOffset(n + kWear, 2, 13.0);
        SetOffset(n + kWear, 3, 14.0);
    }
}

TEST_F(WelmarcTools, ANumberGoesToTheTableCellOfTheCursorsColumn)
{
    const int n = 7;
    StartTurningWithTool(n);
    struct Case {
        int column;
        int tableRow;
        int tableColumn;
    } const cases[] = {
        {1, n, 0}, {2, n, 1}, {3, n + kWear, 0}, {4, n + kWear, 1}, {5, n + kWear, 2}, {6, n + kWear, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        Offsets().SetCurrentCell(n - 1, c.column);
        Enter("-2.75");
        EXPECT_DOUBLE_EQ(Offset(c.tableRow, c.tableColumn), -2.75);
        EXPECT_EQ(Offsets().GetItemText(n - 1, c.column), "-2.750");
        EXPECT_EQ(window->InputLine().Text(), "");
    }
}

TEST_F(WelmarcTools, ColumnZeroAndAnEmptyLineStoreNothing)
{
    const int n = 3;
    StartTurningWithTool(n);
    const std::array<double, 8> before = ToolRows(n);
    Offsets().SetCurrentCell(n - 1, 0);
    Enter("5");
    EXPECT_EQ(ToolRows(n), before);
    EXPECT_EQ(Offsets().GetItemText(n - 1, 0), "003");
    for (int column = 1; column < 7; ++column) {
        SCOPED_TRACE(column);
        Offsets().SetCurrentCell(n - 1, column);
        Enter("");
        EXPECT_EQ(ToolRows(n), before);
    }
    EXPECT_EQ(Offsets().GetItemText(n - 1, 5), "13.000");
    EXPECT_EQ(Offsets().GetItemText(n - 1, 6), "14.000");
}

TEST_F(WelmarcTools, ToolListStoresLengthAndRadiusOnly)
{
    SwitchTo(1);
    SetOffset(4, 0, 1.0);
    SetOffset(4, 1, 2.0);
    SetOffset(4, 2, 3.0);
    SetOffset(4, 3, 4.0);
    Start(1);
    SoftKey(4);
    SoftKey(2);
    Tools().SetCurrentCell(3, 2);
    Enter("-1.5");
    EXPECT_DOUBLE_EQ(Offset(4, 0), -1.5);
    EXPECT_EQ(Tools().GetItemText(3, 2), "   -1.500");
    Tools().SetCurrentCell(3, 3);
    Enter("H2");  // a leading letter is not a number: 0
    EXPECT_DOUBLE_EQ(Offset(4, 2), 0.0);
    EXPECT_EQ(Tools().GetItemText(3, 3), "    0.000");
    Enter("2.25");
    EXPECT_DOUBLE_EQ(Offset(4, 2), 2.25);
    // The other columns and an empty line take nothing.
    for (int column : {0, 1, 4, 5, 2}) {
        SCOPED_TRACE(column);
        Tools().SetCurrentCell(3, column);
        Enter(column == 2 ? "" : "8");
        EXPECT_DOUBLE_EQ(Offset(4, 0), -1.5);
        EXPECT_DOUBLE_EQ(Offset(4, 1), 2.0);
        EXPECT_DOUBLE_EQ(Offset(4, 2), 2.25);
        EXPECT_DOUBLE_EQ(Offset(4, 3), 4.0);
    }
    EXPECT_EQ(Tools().GetItemText(3, 0), "0003");
}

TEST_F(WelmarcTools, TheKeypadMovesTheCellCursorAndPagesTheList)
{
    StartTurningWithTool(1);
    // The page started the input line's caret once, at its creation: typing
    // reaches the input line while the page is up.
    EXPECT_TRUE(Page().CaretStarted());
    Type("7");
    EXPECT_EQ(window->InputLine().Text(), "7");
    Press(kEnter);
    EXPECT_DOUBLE_EQ(Offset(1, 0), 7.0);

    // Left does not move into the tool numbers.
    Press(kLeft);
    EXPECT_EQ(Offsets().GetCurrentColumn(), 1);
    Press(kDown);
    Press(kDown);
    Press(kRight);
    EXPECT_EQ(Offsets().GetCurrentRow(), 2);
    EXPECT_EQ(Offsets().GetCurrentColumn(), 2);
    Press(kUp);
    EXPECT_EQ(Offsets().GetCurrentRow(), 1);

    // A page down makes the new top row the cursor row, in the same column.
    Press(kPageDown);
    const int top = Offsets().GetTopIndex();
    EXPECT_GT(top, 0);
    EXPECT_EQ(Offsets().GetCurrentRow(), top);
    EXPECT_EQ(Offsets().GetCurrentColumn(), 2);
    EXPECT_TRUE(Offsets().IsRowSelected(top));
    EXPECT_FALSE(Offsets().IsRowSelected(1));
    Press(kPageUp);
    EXPECT_EQ(Offsets().GetCurrentRow(), 0);
    EXPECT_EQ(Offsets().GetCurrentColumn(), 2);
}

TEST_F(WelmarcTools, TheToolListsLockedColumnsStopTheCursor)
{
    Start(1);
    SoftKey(4);
    SoftKey(2);
    Press(kLeft);
    EXPECT_EQ(Tools().GetCurrentColumn(), 2);
    Press(kRight);
    Press(kRight);
    Press(kRight);
    Press(kRight);
    EXPECT_EQ(Tools().GetCurrentColumn(), 5);
    Press(kDown);
    EXPECT_EQ(Tools().GetCurrentRow(), 1);
    // The offset list, hidden, stays where it was.
    EXPECT_EQ(Offsets().GetCurrentRow(), 0);
}

}  // namespace
