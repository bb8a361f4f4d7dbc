// The work coordinate page over the real controller: the entries it pages
// through and the table rows behind them, the keys that reach it, and what
// Enter leaves in the table when nothing can be measured.
#include "welmarc_on_controller.h"

#include "pages/auto_coordinate_page.h"

#include <gtest/gtest.h>

namespace {

class WelmarcCoordTable : public WelmarcOnController {
protected:
    CWINWelmarcAutoCoordinate& Page() { return window->WorkCoordinatePage(); }
    QString Value(int axis) { return Page().Grid().GetCellText(axis, 1); }
    // Rows 1 to 6 hold distinct values: row r, axis a = r * 10 + a + 0.5.
    static void FillTable()
    {
        for (int row = 1; row <= 6; ++row)
            for (int axis = 0; axis < 3; ++axis) SetWork(row, axis, row * 10 + axis + 0.5);
    }
    void ExpectEntry(const char* title, const char* x, const char* y, const char* z)
    {
        EXPECT_EQ(Page().Title().Text(), QString::fromUtf8(title));
        EXPECT_EQ(Value(0), x);
        EXPECT_EQ(Value(1), y);
        EXPECT_EQ(Value(2), z);
    }
};

TEST_F(WelmarcCoordTable, StartsOnG54WithItsRowAndTheAxisLabels)
{
    SwitchTo(1);
    FillTable();
    Start(1);
    EXPECT_EQ(Page().Entry(), 54);
    for (int axis = 0; axis < 3; ++axis) EXPECT_EQ(Page().Grid().GetCellText(axis, 0), QString("XYZ").mid(axis, 1));
    ExpectEntry("自动坐标系G54", "10.500", "11.500", "12.500");
}

TEST_F(WelmarcCoordTable, PagingStepsThroughTheEntriesAndStopsAtBothEnds)
{
    SwitchTo(1);
    FillTable();
    Start(1);
    // PgUp on G54 stays there.
    Page().PageUp();
    EXPECT_EQ(Page().Entry(), 54);
    ExpectEntry("自动坐标系G54", "10.500", "11.500", "12.500");

    struct Step {
        int entry;
        const char* title;
        const char* x;
        const char* y;
        const char* z;
    } const down[] = {
        {55, "自动坐标系G55", "20.500", "21.500", "22.500"}, {56, "自动坐标系G56", "30.500", "31.500", "32.500"},
        {57, "自动坐标系G57", "40.500", "41.500", "42.500"}, {58, "自动坐标系G58", "50.500", "51.500", "52.500"},
        {59, "自动坐标系G59", "60.500", "61.500", "62.500"},
        // The controller's table ends at G59: its row 7 reads as 0.
        {60, "当前工件坐标系", "0.000", "0.000", "0.000"},
        {61, "当前相对值零点", "0.000", "0.000", "0.000"},
    };
    for (const Step& step : down) {
        SCOPED_TRACE(step.entry);
        Page().PageDown();
        EXPECT_EQ(Page().Entry(), step.entry);
        ExpectEntry(step.title, step.x, step.y, step.z);
    }
    // PgDn on the relative zero stays there.
    Page().PageDown();
    EXPECT_EQ(Page().Entry(), 61);
    ExpectEntry("当前相对值零点", "0.000", "0.000", "0.000");
    // And back up: the values are read again.
    SetWork(6, 0, -3.25);
    Page().PageUp();
    Page().PageUp();
    EXPECT_EQ(Page().Entry(), 59);
    ExpectEntry("自动坐标系G59", "-3.250", "61.500", "62.500");
}

TEST_F(WelmarcCoordTable, TheCoordinateSoftKeyShowsThePageAndTheKeysReachIt)
{
    Start(1);
    SoftKey(4);
    SoftKey(3);
    ASSERT_FALSE(Page().isHidden());
    Press(kPageDown);
    Press(kPageDown);
    EXPECT_EQ(Page().Entry(), 56);
    Press(kPageUp);
    EXPECT_EQ(Page().Entry(), 55);
    // Typing reaches the input line while the page is up.
    Type("X5");
    EXPECT_EQ(window->InputLine().Text(), "X5");
    // The entry survives hiding and showing.
    SoftKey(10);
    EXPECT_TRUE(Page().isHidden());
    SoftKey(3);
    EXPECT_EQ(Page().Entry(), 55);
}

// Without a machine scene the controller has no axis to measure with and
// refuses: the cell goes on showing what the table holds.
TEST_F(WelmarcCoordTable, ARefusedMeasureShowsTheTablesValue)
{
    SwitchTo(1);
    FillTable();
    Start(1);
    SoftKey(4);
    SoftKey(3);
    Page().PageDown();  // G55
    Type("X5");
    Press(kEnter);
    EXPECT_DOUBLE_EQ(Work(2, 0), 20.5);
    EXPECT_EQ(Value(0), "20.500");
    EXPECT_EQ(window->InputLine().Text(), "");
}

}  // namespace
