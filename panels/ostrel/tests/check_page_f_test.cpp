// The CHECK screen of the F variants: four readouts at once, the feed,
// count and time lines, and which values it shows or leaves alone.
#include "system_window_fixture.h"

#include "painted_grid.h"

#include "pages/program_check_page_f.h"
#include "pages/program_page_f.h"
#include "plugin/plugin_state.h"

#include <controllor/messages.h>

#include <QFontInfo>

#include <cstdint>
#include <deque>

namespace {

// The values are the indexes PositionBlockOf takes. Tests also cast loop counters 0 to 3 to Block,
// so the caption and name arrays must keep this order.
enum Block { kRelative = 0, kAbsolute = 1, kMachine = 2, kToGo = 3 };

// Runs each test on a window remade as variant 3 (MF), whose program page supplies the check
// screen; the turning test remakes it as variant 1 (TF).
class CheckPageFTest : public SystemWindowTest {
protected:
    void SetUp() override
    {
        SystemWindowTest::SetUp();
        Remake(3);
    }
    void TearDown() override
    {
        SystemWindowTest::TearDown();
        // Plugin() state is shared between tests, so the 0 set by the turning test must not reach
        // the next one.
        Plugin().machineType = 1;
    }
    // The cast is to a reference, so a check page of another class throws std::bad_cast instead of
    // letting a test go on with a wrong object.
    CPagePrgCheckF& Check() { return dynamic_cast<CPagePrgCheckF&>(*window->ProgramPage()->CheckPage()); }
    // Row 0 holds the block's caption and rows 1 to 4 the axes; column 0 is the label and column
    // 1, the default, the value.
    QString Cell(Block block, int row, int col = 1) { return Check().PositionBlockOf(block).GetCellText(row, col); }
    QString Modal(int row, int col) { return Check().ModalValues().GetCellText(row, col); }
    // MEM mode with the check screen shown.
    void ShowCheckScreen()
    {
        PowerOn();
        int mode = 2;
        // The fake controller and the window are both given the mode, so that they agree when the
        // page is opened.
        fakeconSetMode(mode);
        window->OnModeChanged(&mode);
        Click(OstrelSystem::kProgKey);
        // Cleared just before the soft key, so a later Logged() finds only calls made from opening
        // the check screen onwards.
        fakeconClearLog();
        SoftKey(2);
        ASSERT_TRUE(Check().isVisible());
    }
    // Sends a readout as the controller does: the axis index in wParam and a pointer to the text
    // in lParam.
    void Readout(UINT message, int axis, const std::wstring& text)
    {
        // A deque keeps its elements in place when it grows, so pointers sent earlier stay valid
        // until the test ends; a vector could move the strings.
        texts.push_back(text);
        Send(message, static_cast<WPARAM>(axis),
             static_cast<LPARAM>(reinterpret_cast<std::uintptr_t>(texts.back().data())));
    }
    std::deque<std::wstring> texts;
};

TEST_F(CheckPageFTest, TheFPageHasItsOwnCheckScreenWithItsBlocks)
{
    ASSERT_NE(dynamic_cast<CPagePrgF*>(window->ProgramPage()), nullptr);
    const char* const captions[] = {"RELATIVE", "ABSOLUTE", "MACHINE", "DIS. TO GO"};
    for (int block = 0; block < 4; ++block) {
        EXPECT_EQ(Cell(Block(block), 0, 0), captions[block]);
        const char* const labels[] = {"X", "Y", "Z", "C"};
        for (int row = 1; row <= 4; ++row) {
            EXPECT_EQ(Cell(Block(block), row, 0), labels[row - 1]);
            EXPECT_EQ(Cell(Block(block), row), "0.000");
        }
    }
    EXPECT_EQ(Check().FeedLine().GetCellText(0, 0), "F");
    EXPECT_EQ(Check().FeedLine().GetCellText(0, 2), "MM/MIN");
    EXPECT_EQ(Check().CountLine().GetCellText(0, 0), "PARTS COUNT");
    EXPECT_EQ(Check().CountLine().GetCellText(0, 2), "DRN F");
    EXPECT_EQ(Check().TimeBlock().GetCellText(1, 0), "CYCLE TIME");
    EXPECT_EQ(Modal(0, 0), "MODAL");
    EXPECT_EQ(Modal(6, 0), "REPEAT");
    EXPECT_EQ(Modal(3, 2), "M");
    EXPECT_EQ(Check().GCodeBlock().GetCellText(3, 2), "G67");
    QString title;
    Check().TitleBar().GetText(title);
    EXPECT_EQ(title, "PROGRAM");
    EXPECT_TRUE(Check().ProgramView().IsLineMode());
}

TEST_F(CheckPageFTest, TheFeedDigitsUseTheSevenSegmentFace)
{
    const auto& feedRow = Check().FeedLine().Rows().at(0);
    for (std::size_t col : {0u, 1u}) {
        // QFontInfo reports the font actually resolved, so this fails if the face is not installed
        // and another is substituted.
        ASSERT_NE(feedRow.at(col).font, nullptr) << col;
        EXPECT_EQ(QFontInfo(*feedRow.at(col).font).family().toStdString(), "DSEG7 Classic") << col;
    }
}

TEST_F(CheckPageFTest, EveryBlockOfTheCheckScreenIsPainted)
{
    // The blocks are placed as plain widgets: what they show must follow.
    ShowCheckScreen();
    const char* const names[] = {"relative", "absolute", "machine", "to go"};
    for (int block = 0; block < 4; ++block) ExpectGridPainted(Check().PositionBlockOf(Block(block)), names[block]);
    ExpectGridPainted(Check().FeedLine(), "feed");
    ExpectGridPainted(Check().CountLine(), "count");
    ExpectGridPainted(Check().TimeBlock(), "time");
    ExpectGridPainted(Check().ModalValues(), "modal values");
    ExpectGridPainted(Check().GCodeBlock(), "G codes");
}

TEST_F(CheckPageFTest, CheckScreenAsksForAllReadoutsAndShowsTheMachineOne)
{
    ShowCheckScreen();
    EXPECT_TRUE(Logged("conSetPosDisplayMode(5)"));
    // Each message goes to its own block, and axis 0, 1 or 2 lands in row axis + 1: absolute axis
    // 1 is read back from row 2.
    Readout(WM_CON_POS_MACHINE, 0, L" 101.000");
    Readout(WM_CON_POS_ABSOLUTE, 1, L"  -2.500");
    Readout(WM_CON_POS_RELATIVE, 2, L"   3.000");
    Readout(WM_CON_POS_DISTANCE_TO_GO, 0, L"   4.000");
    EXPECT_EQ(Cell(kMachine, 1), " 101.000");
    EXPECT_EQ(Cell(kAbsolute, 2), "  -2.500");
    EXPECT_EQ(Cell(kRelative, 3), "   3.000");
    EXPECT_EQ(Cell(kToGo, 1), "   4.000");
    // An axis past Z changes nothing, not even the C row.
    Readout(WM_CON_POS_MACHINE, 3, L"9");
    EXPECT_EQ(Cell(kMachine, 4), "0.000");
}

TEST_F(CheckPageFTest, TurningZLandsInTheSecondRowLabelledWOnlyInTheRelativeBlock)
{
    // Set before Remake so that the new window is built with this machine type.
    Plugin().machineType = 0;
    Remake(1);
    ShowCheckScreen();
    EXPECT_EQ(Cell(kRelative, 2, 0), "W");
    for (Block block : {kAbsolute, kMachine, kToGo})
        EXPECT_EQ(Cell(block, 2, 0), "Z");
    // Z is still axis 2 in the message but shows in row 2 here, where the milling layout uses row
    // 3.
    Readout(WM_CON_POS_RELATIVE, 2, L" -40.000");
    Readout(WM_CON_POS_ABSOLUTE, 2, L" -41.000");
    EXPECT_EQ(Cell(kRelative, 2), " -40.000");
    EXPECT_EQ(Cell(kAbsolute, 2), " -41.000");
    // Row 3 would change if the value were also written at axis + 1.
    for (int row : {3, 4}) {
        EXPECT_EQ(Cell(kRelative, row), "0.000");
        EXPECT_EQ(Cell(kAbsolute, row), "0.000");
    }
}

TEST_F(CheckPageFTest, OffsetNumbersAndToolNeverShowTheOtherValuesDo)
{
    CPagePrgCheckF& check = Check();
    // The offset numbers 12 and 7 and the tool 5 are passed in only to show that they leave their
    // cells empty.
    check.ShowOffsetNumber(0, 12);
    check.ShowOffsetNumber(1, 7);
    check.ShowToolFeedSpeed(5, 123.456f, 800, QStringLiteral("MM/REV"));
    check.ShowMCode(3);
    check.ShowPartCount(42);
    // Letters and their empty values: F, H, D, T, REPEAT keep their texts.
    for (int row : {1, 2, 3, 4, 6})
        EXPECT_EQ(Modal(row, 1), "") << row;
    EXPECT_EQ(Modal(5, 1), "800");
    // M codes are padded to two digits, so 3 reads "03".
    EXPECT_EQ(Modal(2, 3), "03");
    // The feed is rounded to two decimals: 123.456 gives "123.46".
    EXPECT_EQ(check.FeedLine().GetCellText(0, 1), "123.46");
    EXPECT_EQ(check.FeedLine().GetCellText(0, 2), "MM/REV");
    EXPECT_EQ(check.CountLine().GetCellText(0, 1), "42");
    EXPECT_EQ(check.CountLine().GetCellText(0, 3), "0");
    // The unit can change by itself, without a new feed value.
    check.ShowFeedUnit(QStringLiteral("MM/MIN"));
    EXPECT_EQ(check.FeedLine().GetCellText(0, 2), "MM/MIN");
}

TEST_F(CheckPageFTest, ARunTimeWithoutCycleTimeUpdatesTheRunTimeOnly)
{
    Check().ShowRunTime(L"0H01M", L"0H02M");
    // A null text means "leave that row": the cycle time keeps 0H02M from the first call, and the
    // last call does the same for the run time.
    Check().ShowRunTime(L"0H05M", nullptr);
    EXPECT_EQ(Check().TimeBlock().GetCellText(0, 1), "0H05M");
    EXPECT_EQ(Check().TimeBlock().GetCellText(1, 1), "0H02M");
    Check().ShowRunTime(nullptr, L"0H03M");
    EXPECT_EQ(Check().TimeBlock().GetCellText(0, 1), "0H05M");
    EXPECT_EQ(Check().TimeBlock().GetCellText(1, 1), "0H03M");
}

}  // namespace
