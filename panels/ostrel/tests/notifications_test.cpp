// The controller's notifications to the Ostrel system window: where the
// readouts land, the running values, alarms, and that every pooled text
// goes back to the controller once.
#include "system_window_fixture.h"

#include <controllor/messages.h>
#include <lomdrak/Lomdrak.h>

#include <cstdint>
#include <deque>

namespace {

// Plays the controller's part by sending its messages to the system window and checks which cells,
// pages and controller calls result. The keys clicked beforehand choose the current page and
// position view, and these decide where a readout lands. Texts travel as addresses into a
// container that lives as long as the test, so its size is also the number of texts handed out.
// Most tests power the window on first, because an unpowered one shows neither readouts nor
// alarms.
class NotificationsTest : public SystemWindowTest {
protected:
    // A text as the controller's pool hands it out; kept until the test ends.
    LPARAM Pooled(const std::wstring& text)
    {
        // Growing a deque at its end does not move the strings already in it, so the addresses
        // sent earlier stay good for the whole test.
        texts.push_back(text);
        return static_cast<LPARAM>(reinterpret_cast<std::uintptr_t>(texts.back().data()));
    }
    void Readout(UINT message, int axis, const std::wstring& text)
    {
        Send(message, static_cast<WPARAM>(axis), Pooled(text));
    }
    // The alarm number sits in the low word and bit 16 tells raise from clear: Alarm(5, true) is
    // 0x10005 and Alarm(5, false) is 5.
    static WPARAM Alarm(int index, bool raised) { return static_cast<WPARAM>(index) | (raised ? 0x10000u : 0u); }

    // Nothing is taken out during a test, because the size is compared with the number of conFree
    // calls.
    std::deque<std::wstring> texts;
};

TEST_F(NotificationsTest, AbsoluteReadoutLandsByView)
{
    PowerOn();
    Click(OstrelSystem::kPosKey);  // REL: power-on left the page current in ABS
    Click(OstrelSystem::kPosKey);  // ALL
    ASSERT_TRUE(window->PositionPage().IsView(CPagePos::kAll));
    Readout(WM_CON_POS_ABSOLUTE, 1, L"   12.500");
    Readout(WM_CON_POS_RELATIVE, 2, L"    3.000");
    Readout(WM_CON_POS_DISTANCE_TO_GO, 0, L"    0.250");
    Readout(WM_CON_POS_MACHINE, 0, L"  -40.000");
    CPosStatic& all = window->PositionPage().AllTable();
    // The upper blocks start at row 1 and the lower ones at row 5, with the axis added: absolute
    // axis 1 lands in row 2, relative axis 2 in row 3, and distance and machine axis 0 in row 5.
    EXPECT_EQ(all.GetCellText(2, 3), "   12.500");
    EXPECT_EQ(all.GetCellText(3, 1), "    3.000");
    EXPECT_EQ(all.GetCellText(5, 3), "    0.250");
    EXPECT_EQ(all.GetCellText(5, 1), "  -40.000");

    Click(OstrelSystem::kPosKey);  // ABS
    ASSERT_TRUE(window->PositionPage().IsView(CPagePos::kAbs));
    Readout(WM_CON_POS_ABSOLUTE, 1, L"    7.000");
    Readout(WM_CON_POS_DISTANCE_TO_GO, 2, L"    9.000");
    CWelmarcCoordinateStatic& single = window->PositionPage().SingleTable();
    EXPECT_EQ(single.GetCellText(1, 1), "    7.000");
    // The ABS view takes absolute readouts only, so the distance sent for axis 2 leaves that
    // axis's row empty.
    EXPECT_EQ(single.GetCellText(2, 1), "");
}

TEST_F(NotificationsTest, MachinePositionReachesTheOffsetPageFromTheAllView)
{
    PowerOn();
    Click(OstrelSystem::kPosKey);  // REL: power-on left the page current in ABS
    Click(OstrelSystem::kPosKey);  // ALL
    Click(OstrelSystem::kOffsetKey);
    // The position page is still in its ALL view but no longer current. The readout goes to the
    // offset page, and row 7 (5 + axis 2) of the ALL table keeps its first text.
    Readout(WM_CON_POS_MACHINE, 2, L" -100.000");
    EXPECT_EQ(window->OffsetPage()->PositionText(2), " -100.000");
    EXPECT_EQ(window->PositionPage().AllTable().GetCellText(7, 1), "0.000");  // as laid out
}

TEST_F(NotificationsTest, EveryPooledTextIsFreedOnceShownOrNot)
{
    // Unpowered: nothing shows, all the same each text goes back.
    const UINT readouts[] = {WM_CON_POS_ABSOLUTE, WM_CON_POS_RELATIVE, WM_CON_POS_DISTANCE_TO_GO, WM_CON_POS_SPARE,
                             WM_CON_POS_MACHINE};
    for (UINT message : readouts) Readout(message, 0, L"    1.000");
    Readout(WM_CON_POS_ABSOLUTE, 7, L"    1.000");  // no such axis
    // This message carries two pooled texts, one in each parameter, so it has to cause two conFree
    // calls.
    Send(WM_CON_RUN_TIME, static_cast<WPARAM>(Pooled(L"0H 1M")), Pooled(L"0H 0M 5S"));
    PowerOn();
    Click(OstrelSystem::kPosKey);
    for (UINT message : readouts) Readout(message, 1, L"    2.000");
    Send(WM_CON_RUN_TIME, static_cast<WPARAM>(Pooled(L"0H 2M")), Pooled(L"0H 0M 6S"));
    // Eight texts go out before power-on (five readouts, the unknown axis, two run times) and
    // seven after it, 15 in all. Testing for equality catches a text freed twice as well as one
    // never freed.
    EXPECT_EQ(CallsOf("conFree"), static_cast<long>(texts.size()));
}

TEST_F(NotificationsTest, FeedUnitAndActualFeedShapeEveryLaterFeed)
{
    PowerOn();
    // The feed arrives in thousandths, so 1500 is shown as 1.50.
    Send(WM_CON_ACTUAL_FEED, 1500);
    EXPECT_FLOAT_EQ(window->Feed(), 1.5f);
    EXPECT_EQ(window->PositionPage().InfoBlock().GetCellText(2, 1), "1.50MM/MIN");
    // A change of unit redraws the feed already on show, without waiting for the next feed
    // message.
    Send(WM_CON_FEED_UNIT, 0);
    EXPECT_EQ(window->PositionPage().InfoBlock().GetCellText(2, 1), "1.50MM/REV");
    Send(WM_CON_ACTUAL_FEED, 250);
    EXPECT_EQ(window->PositionPage().InfoBlock().GetCellText(2, 1), "0.25MM/REV");
    Send(WM_CON_FEED_UNIT, 7);  // neither unit: kept
    EXPECT_EQ(window->FeedUnit(), "MM/REV");
    Send(WM_CON_FEED_UNIT, 1);
    EXPECT_EQ(window->FeedUnit(), "MM/MIN");
}

TEST_F(NotificationsTest, SpindleToolAndSequenceNumberFillTheirCells)
{
    PowerOn();
    Send(WM_CON_SPINDLE_TOOL, 1200, 0x1203);  // the tool is the low byte
    EXPECT_EQ(window->MessageLine().GetCellText(0, 1), "S1200");
    EXPECT_EQ(window->MessageLine().GetCellText(0, 2), "T0003");
    Send(WM_CON_SEQUENCE_NUMBER, 42);
    EXPECT_EQ(window->TitleStrip().GetCellText(0, 2), "N00042");
}

TEST_F(NotificationsTest, AlarmOnOffsetGoesToMessageAndClearingTheLastReturns)
{
    PowerOn();
    Click(OstrelSystem::kOffsetKey);
    Send(WM_CON_ALARM, Alarm(5, true), Pooled(L"OVERTRAVEL"));
    Send(WM_CON_ALARM, Alarm(6, true), Pooled(L"SPINDLE"));
    EXPECT_EQ(window->CurrentPage(), kPageMessage);
    EXPECT_TRUE(window->MessagePage().isVisible());
    // The second alarm arrives with the message page already current. It must not replace the
    // remembered page, or clearing the last alarm would lead back to the message page itself.
    EXPECT_EQ(window->PageBeforeAlarm(), kPageOffset);
    EXPECT_EQ(window->StatusStrip().Row(0)[panelframe::kAlarmCell].text, "ALM");
    ASSERT_EQ(window->MessagePage().AlarmCount(), 2);
    // The page keeps its own copy: the controller may reuse its text.
    texts[0][0] = L'X';
    EXPECT_EQ(window->MessagePage().AlarmList().GetItemText(0, 1), "OVERTRAVEL");

    Send(WM_CON_ALARM, Alarm(5, false), 0);
    EXPECT_EQ(window->CurrentPage(), kPageMessage);
    Send(WM_CON_ALARM, Alarm(6, false), 0);
    EXPECT_EQ(window->CurrentPage(), kPageOffset);
    EXPECT_TRUE(window->OffsetPage()->isVisible());
}

TEST_F(NotificationsTest, ClearingTheLastAlarmAfterTheOperatorMovedLeavesTheScreen)
{
    PowerOn();
    Click(OstrelSystem::kOffsetKey);
    Send(WM_CON_ALARM, Alarm(5, true), Pooled(L"OVERTRAVEL"));
    Click(OstrelSystem::kSystemKey);
    // The page from before the alarm is restored only if the message page is still current. Here
    // the operator has gone to the system page and stays there.
    Send(WM_CON_ALARM, Alarm(5, false), 0);
    EXPECT_EQ(window->CurrentPage(), kPageSystem);
    EXPECT_EQ(window->MessagePage().AlarmCount(), 0);
}

TEST_F(NotificationsTest, EmergencyAlarmSetsTheEmergencyCell)
{
    PowerOn();
    // Alarm number 0 is the emergency stop. It comes without a text, uses a status cell of its own
    // and does not switch to the message page.
    Send(WM_CON_ALARM, Alarm(0, true), 0);
    EXPECT_EQ(window->StatusStrip().Row(0)[panelframe::kEmergencyCell].text, "- - EMG - -");
    EXPECT_TRUE(window->StatusStrip().EmergencyState());
    EXPECT_EQ(window->CurrentPage(), kPagePos);
    Send(WM_CON_ALARM, Alarm(0, false), 0);
    EXPECT_EQ(window->StatusStrip().Row(0)[panelframe::kEmergencyCell].text, "* * *");
}

TEST_F(NotificationsTest, AlarmWhileUnpoweredChangesNothing)
{
    // Text and fill are taken before the message, so the check does not depend on what an
    // unpowered strip looks like.
    const QString alarmCell = window->StatusStrip().Row(0)[panelframe::kAlarmCell].text;
    const COLORREF alarmFill = window->StatusStrip().CellLook(0, panelframe::kAlarmCell).fill;
    // The window still answers 1 although it ignores the alarm.
    EXPECT_EQ(Send(WM_CON_ALARM, Alarm(5, true), Pooled(L"OVERTRAVEL")), 1);
    EXPECT_EQ(window->MessagePage().AlarmCount(), 0);
    EXPECT_EQ(window->CurrentPage(), kPagePos);
    EXPECT_EQ(window->StatusStrip().Row(0)[panelframe::kAlarmCell].text, alarmCell);
    EXPECT_EQ(window->StatusStrip().CellLook(0, panelframe::kAlarmCell).fill, alarmFill);
}

TEST_F(NotificationsTest, RequestsRunTheWindowsOwnOperations)
{
    PowerOn();
    Send(WM_CON_CYCLE_START_REQUEST);
    Send(WM_CON_FEED_HOLD_REQUEST);
    EXPECT_EQ(CallsOf("conOnCycStart"), 1);
    EXPECT_EQ(CallsOf("conOnFeedHold"), 1);
    Send(WM_CON_PROGRAM_TEXT, 0);  // no table: nothing
}

TEST_F(NotificationsTest, ProgramTextFillsTheViewAndTheCurrentLineMovesItsCursor)
{
    PowerOn();
    // The message passes only the table's address, so the table has to outlive the Send call.
    ProgramWordTable table;
    table.AppendLine({L"O0001"});
    table.AppendLine({L"G00", L"X0"});
    table.AppendLine({L"M30"});
    Send(WM_CON_PROGRAM_TEXT, static_cast<WPARAM>(reinterpret_cast<std::uintptr_t>(&table)));
    CEditStatic* view = window->ProgramPage()->ProgramView();
    EXPECT_EQ(view->Layout().lineCount, 3);
    Send(WM_CON_CURRENT_LINE, 2);
    // Both start at -1, a value no valid cursor has, so a call that left them untouched would fail
    // the checks.
    int line = -1, word = -1;
    view->GetCursor(&line, &word);
    // Lines count from 0, so 2 is the M30 line, and the cursor goes to its first word.
    EXPECT_EQ(line, 2);
    EXPECT_EQ(word, 0);
}

}  // namespace
