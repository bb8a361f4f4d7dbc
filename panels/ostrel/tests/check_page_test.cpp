// The CHECK screen of the PROGRAM page: its blocks, the values the
// controller reports, and which position readouts reach it.
#include "system_window_fixture.h"

#include "pages/program_check_page.h"
#include "plugin/plugin_state.h"

#include <controllor/messages.h>

#include <cstdint>
#include <deque>

namespace {

// Drives the check screen through the system window and reads back what its position, modal and
// value blocks show. Values go in either as window messages sent with Send and Readout or through
// the page's own Show calls, and the helpers below return the resulting cell texts. The machine
// type lives in plug-in state shared with other tests, so a test sets it before making a window
// and TearDown puts it back.
class CheckPageTest : public SystemWindowTest {
protected:
    void TearDown() override
    {
        SystemWindowTest::TearDown();
        // Plug-in state outlives the test. Without this reset, the turning machine set by one test
        // would carry over into the next.
        Plugin().machineType = 1;
    }
    // Page and Check start from window on each call, so they follow the new window after a test
    // has replaced it with MakeWindow.
    CPagePrg& Page() { return *window->ProgramPage(); }
    CPagePrgCheck& Check() { return *Page().CheckPage(); }
    // Row 0 holds the captions and rows 1 to 3 the axes. Columns 0 and 2 are letters, columns 1
    // and 3 the values next to them.
    QString Position(int row, int col) { return Check().PositionBlock().GetCellText(row, col); }
    QString Value(int row, int col) { return Check().ValueBlock().GetCellText(row, col); }
    // MEM mode with the check screen shown (relative readout).
    void ShowCheckScreen()
    {
        PowerOn();
        int mode = 2;
        // The mode is given to both the fake controller and the window, so the two agree before
        // PROG is pressed.
        fakeconSetMode(mode);
        window->OnModeChanged(&mode);
        Click(OstrelSystem::kProgKey);
        // Soft keys are counted from kSoftKeyPrevious: +2 opens the check screen here, +1 is ABS
        // once it is shown, and +0 leads back.
        Click(OstrelSystem::kSoftKeyPrevious + 2);
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(Check().isVisible());
    }
    void Readout(UINT message, int axis, const std::wstring& text)
    {
        // The message carries only the address of the characters, so the string is stored first
        // and the stored copy is sent.
        texts.push_back(text);
        Send(message, static_cast<WPARAM>(axis),
             static_cast<LPARAM>(reinterpret_cast<std::uintptr_t>(texts.back().data())));
    }
    // A deque leaves its elements in place on push_back. A vector could move them, and the
    // addresses already sent would dangle.
    std::deque<std::wstring> texts;
};

TEST_F(CheckPageTest, BlocksStartWithCaptionsLettersAndModalCodes)
{
    EXPECT_EQ(Position(0, 0), "(ABSOLUTE)");
    EXPECT_EQ(Position(0, 2), "(DISTOGO)");
    const char* const axes[] = {"X", "Y", "Z"};
    for (int axis = 0; axis < 3; ++axis) {
        for (int col : {0, 2}) EXPECT_EQ(Position(axis + 1, col), axes[axis]);
        for (int col : {1, 3}) EXPECT_EQ(Position(axis + 1, col), "0.000");
    }
    const char* const modal[4][3] = {
        {"G00", "G94", "G80"}, {"G17", "G21", "G98"}, {"G90", "G40", "G50"}, {"G22", "G49", "G67"}};
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 3; ++col) EXPECT_EQ(Check().ModalBlock().GetCellText(row, col), modal[row][col]);
    EXPECT_EQ(Value(0, 6), "B");
    EXPECT_EQ(Value(1, 0), "T");
    EXPECT_EQ(Value(2, 6), "M");
    EXPECT_EQ(Value(2, 7), "");
    EXPECT_TRUE(Check().ProgramView().IsLineMode());
}

TEST_F(CheckPageTest, ChineseCaptions)
{
    // The language is set before the window is made, so the new window's captions are built in it.
    fakeconSetLanguage(0);
    window = MakeWindow(2);
    EXPECT_EQ(Position(0, 0), QString::fromUtf8("(绝对坐标)"));
    EXPECT_EQ(Position(0, 2), QString::fromUtf8("(余量移动)"));
    Check().SetPositionView(1);
    EXPECT_EQ(Position(0, 0), QString::fromUtf8("(相对坐标)"));
}

TEST_F(CheckPageTest, TurningMachineRenamesTheRelativeAxesAndKeepsY)
{
    Plugin().machineType = 0;
    window = MakeWindow(0);
    ShowCheckScreen();
    EXPECT_EQ(Position(0, 0), "(RELATIVE)");
    EXPECT_EQ(Position(1, 0), "U");
    EXPECT_EQ(Position(3, 0), "W");
    // Axis n fills row n + 1, so axis 2 lands in row 3. The text is shown with its padding, not
    // parsed and formatted again.
    Readout(WM_CON_POS_RELATIVE, 0, L"  12.000");
    Readout(WM_CON_POS_RELATIVE, 2, L" -40.000");
    Readout(WM_CON_POS_DISTANCE_TO_GO, 2, L"   5.000");
    EXPECT_EQ(Position(1, 1), "  12.000");
    EXPECT_EQ(Position(3, 1), " -40.000");
    EXPECT_EQ(Position(3, 3), "   5.000");
    EXPECT_EQ(Position(2, 0), "Y");
    // No readout came for axis 1, so its row keeps the starting value.
    EXPECT_EQ(Position(2, 1), "0.000");

    Click(OstrelSystem::kSoftKeyPrevious + 1);  // ABS
    EXPECT_EQ(Position(0, 0), "(ABSOLUTE)");
    EXPECT_EQ(Position(1, 0), "X");
    EXPECT_EQ(Position(3, 0), "Z");
}

TEST_F(CheckPageTest, MillingMachineKeepsItsAxisLetters)
{
    Check().SetPositionView(1);
    EXPECT_EQ(Position(1, 0), "X");
    EXPECT_EQ(Position(3, 0), "Z");
}

TEST_F(CheckPageTest, MCodeHasTwoDigits)
{
    // Codes are padded to at least two digits and never cut: 3 gives "03", 198 stays "198".
    for (const auto& [code, shown] : {std::pair{3, "03"}, {30, "30"}, {0, "00"}, {198, "198"}}) {
        Send(WM_CON_MCODE, static_cast<WPARAM>(code), 0);
        EXPECT_EQ(Value(2, 7), shown) << code;
    }
}

TEST_F(CheckPageTest, FeedKeepsItsValueAcrossAUnitChange)
{
    Send(WM_CON_FEED_UNIT, 1, 0);
    EXPECT_EQ(Value(2, 1), "0.00MM/MIN");
    Check().ShowToolFeedSpeed(5, 120.5f, 800, QStringLiteral("MM/MIN"));
    EXPECT_EQ(Value(1, 1), "5");
    // Feed and unit share one cell, so a unit change has to rebuild the text from the feed kept
    // earlier: 120.5 becomes "120.50MM/REV" below.
    EXPECT_EQ(Value(2, 1), "120.50MM/MIN");
    EXPECT_EQ(Value(2, 3), "800");
    Check().ShowFeedUnit(QStringLiteral("MM/REV"));
    EXPECT_EQ(Value(2, 1), "120.50MM/REV");
}

TEST_F(CheckPageTest, OffsetNumbersByKind)
{
    // The modal notice carries the kind and number as signed 16-bit values.
    Send(WM_CON_MODAL, 0, 12);
    // 0xFFFF read as a signed 16-bit number is -1; read unsigned, the cell would show 65535.
    Send(WM_CON_MODAL, 1, 0xFFFF);
    Send(WM_CON_MODAL, 2, 99);
    EXPECT_EQ(Value(1, 5), "12");
    EXPECT_EQ(Value(2, 5), "-1");
    EXPECT_EQ(Value(0, 5), "");
}

TEST_F(CheckPageTest, ValuesWaitForTheDialog)
{
    // Built without its dialog, the page has no cells yet. Each Show call must return without
    // creating rows.
    CPagePrgCheck unmade(nullptr);
    unmade.ShowMCode(3);
    unmade.ShowOffsetNumber(0, 4);
    unmade.ShowToolFeedSpeed(1, 2.0f, 3, QStringLiteral("MM/MIN"));
    unmade.ShowFeedUnit(QStringLiteral("MM/REV"));
    EXPECT_EQ(unmade.ValueBlock().GetCellText(2, 7), "");
    EXPECT_TRUE(unmade.ValueBlock().Rows().empty());
}

TEST_F(CheckPageTest, OnlyTheReadoutOfTheCheckPositionIsShown)
{
    ShowCheckScreen();
    Readout(WM_CON_POS_ABSOLUTE, 0, L"   1.000");
    Readout(WM_CON_POS_MACHINE, 1, L"   2.000");
    Readout(WM_CON_POS_RELATIVE, 2, L"   3.000");
    Readout(WM_CON_POS_DISTANCE_TO_GO, 0, L"   4.000");
    EXPECT_EQ(Position(1, 1), "0.000");
    EXPECT_EQ(Position(2, 1), "0.000");
    EXPECT_EQ(Position(3, 1), "   3.000");
    EXPECT_EQ(Position(1, 3), "   4.000");
    // Tools that read widgets by their text see the block row by row.
    EXPECT_EQ(Check().PositionBlock().property("text").toString(),
              "(RELATIVE)|(DISTOGO) / X|0.000|X|   4.000 / Y|0.000|Y|0.000 / Z|   3.000|Z|0.000");

    Click(OstrelSystem::kSoftKeyPrevious + 1);  // ABS
    Readout(WM_CON_POS_RELATIVE, 2, L"   5.000");
    Readout(WM_CON_POS_ABSOLUTE, 0, L"   6.000");
    Readout(WM_CON_POS_MACHINE, 0, L"   7.000");
    // Switching the view does not clear the values: Z still shows the relative 3.000, and the
    // relative 5.000 sent after the switch is dropped.
    EXPECT_EQ(Position(3, 1), "   3.000");
    EXPECT_EQ(Position(1, 1), "   6.000");

    // An axis the block has no row for leaves the captions alone.
    Readout(WM_CON_POS_ABSOLUTE, -1, L"   8.000");
    // With row = axis + 1, axis -1 would overwrite caption row 0 and axis 3 would need a fifth
    // row.
    Readout(WM_CON_POS_ABSOLUTE, 3, L"   8.000");
    EXPECT_EQ(Position(0, 0), "(ABSOLUTE)");
}

TEST_F(CheckPageTest, HiddenCheckScreenReceivesNoPositions)
{
    ShowCheckScreen();
    Click(OstrelSystem::kSoftKeyPrevious);  // back to the program screen
    ASSERT_FALSE(Check().isVisible());
    Readout(WM_CON_POS_RELATIVE, 0, L"   9.000");
    Readout(WM_CON_POS_DISTANCE_TO_GO, 0, L"   9.000");
    EXPECT_EQ(Position(1, 1), "0.000");
    EXPECT_EQ(Position(1, 3), "0.000");
    // Running values still arrive.
    Send(WM_CON_MCODE, 8, 0);
    EXPECT_EQ(Value(2, 7), "08");
}

TEST_F(CheckPageTest, RunningLineFollowsTheController)
{
    int buffer = 0;
    conSysAnalysis(&buffer, L"O0001", L"O0001\nG00 X1. ;\nG01 Y2. ;\nM30\n");
    ShowCheckScreen();
    Send(WM_CON_CURRENT_LINE, 2, 0);
    // Both start at -1, so a GetCursor that wrote nothing would fail the checks below.
    int line = -1;
    int word = -1;
    Check().ProgramView().GetCursor(&line, &word);
    EXPECT_EQ(line, 2);
    EXPECT_EQ(word, 0);
}

}  // namespace
