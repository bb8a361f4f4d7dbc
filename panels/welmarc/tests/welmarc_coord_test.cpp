// Measuring on the work coordinate page over the fake controller, whose
// machine stands at 0: each X, Y or Z word of the typed line's first line
// has the controller store the machine position minus its number into the
// shown system's row, and the axis's value shows what came back.
#include "pages/auto_coordinate_page.h"
#include "system/welmarc_ids.h"
#include "welmarc_host_fixture.h"

#include <fakecon_panel/fake_panel_controller.h>

#include <controllor/con.h>

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr int kEnterKey = 549;

double Work(int row, int axis)
{
    unsigned char axisByte = static_cast<unsigned char>(axis);
    return conSysGetWorkcoord(&row, &axisByte);
}

class WelmarcCoord : public WelmarcHostTest {
protected:
    // The window with the work coordinate page up (soft keys F4, F3) on entry.
    CWINWelmarcAutoCoordinate& OpenOn(int entry)
    {
        window = &Create();
        window->OnCommand(welmarc::kSoftKeyF1 + 3);
        window->OnCommand(welmarc::kSoftKeyF1 + 2);
        CWINWelmarcAutoCoordinate& page = window->WorkCoordinatePage();
        while (page.Entry() < entry) page.PageDown();
        return page;
    }
    // Typed on the keypad's path, then Enter.
    void Enter(const char* text)
    {
        for (const char* c = text; *c != '\0'; ++c) window->TypeChar(QLatin1Char(*c));
        window->OnCommand(kEnterKey);
    }
    QString Value(int axis) { return window->WorkCoordinatePage().Grid().GetCellText(axis, 1); }
    static int CountInLog(const std::string& what)
    {
        const std::string log = fakeconLogText();
        int count = 0;
        for (auto at = log.find(what); at != std::string::npos; at = log.find(what, at + 1)) ++count;
        return count;
    }

    WelmarcSystem* window = nullptr;
};

TEST_F(WelmarcCoord, EachAxisWordMeasuresItsAxisOfTheShownSystem)
{
    struct Case {
        int entry;
        const char* typed;
        double x, y, z;
        const char *shownX, *shownY, *shownZ;
    } const cases[] = {
        {54, "X5", -5.0, 0.0, 0.0, "-5.000", "0.000", "0.000"},
        {55, "X1Y-2.5Z.25", -1.0, 2.5, -0.25, "-1.000", "2.500", "-0.250"},
        // Other words are passed over.
        {57, "G10Z4M3", 0.0, 0.0, -4.0, "0.000", "0.000", "-4.000"},
        // Two words for one axis: both measure, in order, and the later stays.
        {59, "X5X7Y1", -7.0, -1.0, 0.0, "-7.000", "-1.000", "0.000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        fakeconReset();
        CWINWelmarcAutoCoordinate& page = OpenOn(c.entry);
        const int row = c.entry - 53;
        Enter(c.typed);
        EXPECT_DOUBLE_EQ(Work(row, 0), c.x);
        EXPECT_DOUBLE_EQ(Work(row, 1), c.y);
        EXPECT_DOUBLE_EQ(Work(row, 2), c.z);
        EXPECT_EQ(Value(0), c.shownX);
        EXPECT_EQ(Value(1), c.shownY);
        EXPECT_EQ(Value(2), c.shownZ);
        EXPECT_EQ(page.Entry(), c.entry);
        // The input line is emptied after Enter.
        EXPECT_EQ(window->InputLine().Text(), "");
        sysDestroyDlg();
    }
}

TEST_F(WelmarcCoord, TheLaterOfTwoWordsForOneAxisIsMeasuredLast)
{
    OpenOn(54);
    fakeconClearLog();
    Enter("X5X7");
    const std::string log = fakeconLogText();
    const auto first = log.find("conSetWorkCoord(1, 0, 5)");
    const auto second = log.find("conSetWorkCoord(1, 0, 7)");
    ASSERT_NE(first, std::string::npos);
    ASSERT_NE(second, std::string::npos);
    EXPECT_LT(first, second);
    EXPECT_EQ(Value(0), "-7.000");
}

// The entry after G59 is the current system, row 7 of the table.
TEST_F(WelmarcCoord, TheCurrentSystemIsReadFromRowSeven)
{
    CWINWelmarcAutoCoordinate& page = OpenOn(59);
    fakeconClearLog();
    page.PageDown();
    EXPECT_EQ(page.Entry(), 60);
    EXPECT_EQ(page.Title().Text(), "当前工件坐标系");
    for (const char* read : {"conSysGetWorkcoord(7, 0)", "conSysGetWorkcoord(7, 1)", "conSysGetWorkcoord(7, 2)"})
        EXPECT_EQ(CountInLog(read), 1) << read;
    EXPECT_EQ(CountInLog("conSysGetWorkcoord("), 3);
    fakeconClearLog();
    Enter("Y2");
    EXPECT_EQ(CountInLog("conSetWorkCoord(7, 1, 2)"), 1);
}

TEST_F(WelmarcCoord, OnlyTheFirstLineOfTheTextIsApplied)
{
    CWINWelmarcAutoCoordinate& page = OpenOn(56);
    page.OnEnterKey(QStringLiteral("X2\nY3Z4"));
    EXPECT_DOUBLE_EQ(Work(3, 0), -2.0);
    EXPECT_DOUBLE_EQ(Work(3, 1), 0.0);
    EXPECT_DOUBLE_EQ(Work(3, 2), 0.0);
    EXPECT_EQ(CountInLog("conSetWorkCoord("), 1);
}

TEST_F(WelmarcCoord, TheRelativeZeroAndAnEmptyLineMeasureNothing)
{
    CWINWelmarcAutoCoordinate& page = OpenOn(61);
    fakeconClearLog();
    Enter("X5Y6Z7");
    EXPECT_EQ(CountInLog("conSetWorkCoord("), 0);
    for (int axis = 0; axis < 3; ++axis) EXPECT_EQ(Value(axis), "0.000");
    EXPECT_EQ(window->InputLine().Text(), "");

    page.PageUp();  // the current system
    fakeconClearLog();
    Enter("");
    Enter("M3");
    EXPECT_EQ(CountInLog("conSetWorkCoord("), 0);
}

}  // namespace
