// The SET page over the real controller: the work coordinate table, plain
// numbers stored with IN, refused texts, the dummy rows, and the table's
// labels, columns and cell mapping.
#include "vintrel_window_on_controller.h"

#include "pages/set/vintrel_set.h"
#include "pages/set/work_table.h"

#include <gtest/gtest.h>

namespace {

// Reads the stored offset straight from the controller, so a check does not rely on what the list
// shows.
double Work(int system, unsigned char axis) { return conSysGetWorkcoord(&system, &axis); }

// Writes past the page. The list keeps its old text until FillList runs.
void SetWork(int system, unsigned char axis, double value)
{
    double out = 0.0;
    conInputWorkCoord(system, axis, value, &out, 1);
}

// Every offset of the seven systems.
std::vector<double> AllWork()
{
    std::vector<double> values;
    // System 0 is EXT and 1 to 6 are G54 to G59. With three axes each this makes 21 values, so a
    // write to a wrong cell shows up as well.
    for (int system = 0; system < 7; ++system)
        for (unsigned char axis = 0; axis < 3; ++axis) values.push_back(Work(system, axis));
    return values;
}

// Fixture for the SET page on the real controller; its helpers place the cursor and enter a text
// with the input key.
class VintrelSet : public VintrelWindowOnController {
protected:
    CVintrelSet& Page() { return *window->SetPage(); }
    CCustomListCtrl& List() { return *Page().List(); }
    void OnCell(int row, int column)
    {
        List().SetCurrentRow(row);
        List().SetCurrentColumn(column);
        List().SelectAndFocus(row);
    }
    void In(const char* text)
    {
        Type(text);
        Page().OnInputKey();
    }
};

TEST_F(VintrelSet, MillingTableLabelsColumnsAndValues)
{
    Start(false);
    SetWork(4, 1, 2.5);  // G57 Y
    Page().FillList(false);
    // The seven systems take four groups of three rows, 12 in all. The 48 P entries stand two to a
    // group, which adds 24 * 3 = 72 rows and makes 84.
    ASSERT_EQ(List().GetItemCount(), 84);
    ASSERT_EQ(List().GetColumnCount(), 7);
    const int widths[] = {42, 28, 70, 5, 42, 33, 70};
    const char* headings[] = {"NO.", "", "DATA", "", "NO.", "", "DATA"};
    for (int column = 0; column < 7; ++column) {
        EXPECT_EQ(List().columnWidth(column), widths[column]) << column;
        EXPECT_EQ(List().model()->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString(), headings[column]);
    }
    struct Cell {
        int row, column;
        const char* text;
    } const cells[] = {
        {0, 0, "00"},   {1, 0, "(EXT)"}, {2, 0, ""},    {0, 1, "X"},     {2, 1, "Z"},     {0, 4, "02"},
        {1, 4, "(G55)"}, {3, 0, "01"},   {4, 0, "(G54)"}, {7, 4, "(G59)"}, {9, 0, "05"},   {10, 0, "(G58)"},
        {9, 4, ""},     {11, 6, ""},     {7, 2, "2.500"}, {0, 2, "0.000"}, {12, 0, "P01"}, {13, 0, "G54"},
        {12, 4, "P03"}, {15, 0, "P02"},  {15, 4, "P04"}, {18, 0, "P05"},  {18, 4, "P07"}, {81, 0, "P46"},
        {81, 4, "P48"}, {83, 6, "0.000"}, {83, 5, "Z"},  {50, 3, ""},
    };
    // The P numbers run in fours: P01 and P02 go down the left side, P03 and P04 down the right,
    // then P05 starts below P02. Rows 9 to 11 are blank on the right, because seven systems leave
    // the eighth place empty.
    for (const Cell& c : cells) EXPECT_EQ(List().GetItemText(c.row, c.column), c.text) << c.row << "," << c.column;
    EXPECT_EQ(List().GetCurrentRow(), 0);
    EXPECT_EQ(List().GetCurrentColumn(), 2);
    EXPECT_EQ(Page().TargetRow(), 0);
    EXPECT_EQ(Page().TargetColumn(), 2);
}

TEST_F(VintrelSet, TurningTableHasTwoAxesASystem)
{
    Start(true);
    SetWork(6, 2, -4.0);  // G59 Z
    Page().FillList(false);
    // Four groups of two rows, X and Z. The turning table has no P rows.
    ASSERT_EQ(List().GetItemCount(), 8);
    EXPECT_EQ(List().GetItemText(0, 0), "00");
    EXPECT_EQ(List().GetItemText(1, 0), "(EXT)");
    EXPECT_EQ(List().GetItemText(1, 1), "Z");
    EXPECT_EQ(List().GetItemText(6, 0), "05");
    EXPECT_EQ(List().GetItemText(5, 4), "(G59)");
    EXPECT_EQ(List().GetItemText(5, 6), "-4.000");
    EXPECT_EQ(List().GetItemText(7, 6), "");
}

TEST_F(VintrelSet, ValueCellsMapToTheirSystemAndAxis)
{
    using vintrel::WorkCellOf;
    struct Case {
        bool milling;
        int row, column, system, axis;
    } const cases[] = {
        {true, 0, 2, 0, 0}, {true, 2, 6, 2, 2}, {true, 4, 2, 1, 1}, {true, 5, 6, 3, 2},
        {true, 6, 2, 4, 0}, {true, 8, 6, 6, 2}, {true, 11, 2, 5, 2}, {false, 0, 2, 0, 0},
        {false, 1, 6, 2, 2}, {false, 3, 2, 1, 2}, {false, 4, 6, 6, 0}, {false, 7, 2, 5, 2},
    };
    // The row divided by the group size gives the group and the remainder gives the axis. Milling
    // row 5, column 6 is group 1 on the right, which is system 3, with remainder 2 for Z. In
    // turning a remainder of 1 also means axis 2, as Y is left out.
    for (const Case& c : cases) {
        const auto cell = WorkCellOf(c.milling, c.row, c.column);
        ASSERT_TRUE(cell) << c.row << "," << c.column;
        EXPECT_EQ(cell->system, c.system);
        EXPECT_EQ(cell->axis, c.axis);
    }
    // Cells without an offset behind them give no result: the blank place beside G58, the P rows,
    // and the label columns.
    EXPECT_FALSE(WorkCellOf(true, 9, 6));
    EXPECT_FALSE(WorkCellOf(true, 12, 2));
    EXPECT_FALSE(WorkCellOf(true, 0, 1));
    EXPECT_FALSE(WorkCellOf(false, 6, 6));
}

TEST_F(VintrelSet, APlainNumberSetsTheCellUnderTheCursorAndStaysTyped)
{
    Start(false);
    OnCell(1, 6);  // G55 Y
    In("12.5");
    // A plain number is stored as typed, with no machine position and no change of sign, unlike an
    // axis word.
    EXPECT_DOUBLE_EQ(Work(2, 1), 12.5);
    EXPECT_EQ(List().GetItemText(1, 6), "12.500");
    // The number stays in the key-in line after it is stored, whereas a measured axis word is
    // cleared.
    EXPECT_EQ(KeyIn(), "12.5");
    In("-3");
    EXPECT_DOUBLE_EQ(Work(2, 1), -3.0);
    In(".5");
    EXPECT_DOUBLE_EQ(Work(2, 1), 0.5);
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(VintrelSet, TextsThatAreNeitherAxisWordsNorNumbersAreRefused)
{
    Start(false);
    // Both offsets are set to values other than zero, so that a refused text stored as 0 would be
    // noticed.
    SetWork(2, 0, 3.0);
    SetWork(2, 1, 4.0);
    Page().FillList(false);
    OnCell(1, 6);
    const std::vector<double> before = AllWork();
    const std::wstring warning = conSysLoadLanString2(L"APP_WARNING_FORMAT");
    // The list mixes axis words with a bad number, unknown letters and numbers that do not parse,
    // so both ways of reading a text have to refuse.
    for (const char* text : {"X--1", "X1.2.3", "abc", "1.2.3", "A5", "-"}) {
        SCOPED_TRACE(text);
        const std::size_t shown = Boxes().size();
        In(text);
        ASSERT_EQ(Boxes().size(), shown + 1);
        EXPECT_EQ(Boxes().back(), warning);
        // The whole table is compared, because a refused X word could have written to the X cell
        // instead of the one under the cursor.
        EXPECT_EQ(AllWork(), before);
        EXPECT_EQ(KeyIn(), text);
        EXPECT_EQ(List().GetItemText(1, 6), "4.000");
    }
    // IN on an empty line is no entry at all.
    In("");
    EXPECT_EQ(AllWork(), before);
    // Six refused texts gave six boxes; the empty line added none.
    EXPECT_EQ(Boxes().size(), 6u);
}

TEST_F(VintrelSet, DummyRowsStoreNothingAndShowZero)
{
    Start(false);
    const std::vector<double> before = AllWork();
    // A plain number and two axis words, so that both the storing and the measuring path meet a
    // row with nothing behind it.
    for (const char* text : {"5", "X5", "Z-2"}) {
        SCOPED_TRACE(text);
        OnCell(13, 2);  // P01 Y
        In(text);
        EXPECT_EQ(AllWork(), before);
        // The current row is asked for again because X5 and Z-2 move the cursor within the group,
        // from row 13 to 12 and 14.
        EXPECT_EQ(List().GetItemText(List().GetCurrentRow(), 2), "0.000");
    }
}

TEST_F(VintrelSet, AMeasureTheControllerCannotMakeKeepsTheStoredOffset)
{
    // No machine stands behind this controller: nothing to measure from.
    Start(false);
    SetWork(2, 0, 6.5);
    OnCell(1, 6);
    In("X5");
    // A failed measurement must leave the old 6.5 alone and not store 0 or -5.
    EXPECT_DOUBLE_EQ(Work(2, 0), 6.5);
    // The rest of the entry still happens: the cursor moves to the X row and the key-in line is
    // emptied.
    EXPECT_EQ(List().GetCurrentRow(), 0);
    EXPECT_EQ(List().GetItemText(0, 6), "6.500");
    EXPECT_EQ(KeyIn(), "");
}

TEST_F(VintrelSet, RefillAfterTheControllerChangedTheTable)
{
    Start(false);
    const QString before = List().GetItemText(11, 2);
    // Makes sure the new value differs from the old one; otherwise the checks below could not tell
    // a refill from none.
    ASSERT_NE(before, "9.125");
    SetWork(5, 2, 9.125);  // G58 Z
    // The list holds a copy of the values, so a change in the controller is not seen until the
    // refill.
    EXPECT_EQ(List().GetItemText(11, 2), before);
    Page().FillList(false);
    // The refill replaces the rows; if it appended them there would be 168.
    EXPECT_EQ(List().GetItemCount(), 84);
    EXPECT_EQ(List().GetItemText(11, 2), "9.125");
}

TEST_F(VintrelSet, SubViewTitleSoftKeysAndTypedCharacters)
{
    Start(false);
    window->OnPowerOnKey();
    Page().SetSoftKeyLabels();
    Page().m_subView = 3;
    Page().ShowSubView();
    EXPECT_EQ(window->TitleCell(0), "WORK.");
    EXPECT_TRUE(window->SoftKeyBar().IsHighlighted(3));
    EXPECT_EQ(window->SoftKeyBar().Label(3), " WORK. ");
    EXPECT_EQ(window->SoftKeyBar().Label(1), " SET1 ");

    window->InputLine().Clear();
    for (const char c : std::string("X#-./5;*a +G"))
        Page().FilterChar(static_cast<unsigned char>(c));
    // The semicolon, star, small letter, blank and plus are dropped, and the others are kept in
    // the order typed.
    EXPECT_EQ(KeyIn(), "X#-./5G");
}

}  // namespace
