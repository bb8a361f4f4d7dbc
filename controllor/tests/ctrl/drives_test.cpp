/*
 * Checks the single-axis drives against a scripted owner: how far a move gets, which code it
 * returns, which codes stay as alarms and what the readouts post to the system window. The tests
 * build their drives on the fixture's one control state and one owner double, set the answers for
 * the collision, contact and part-move hooks, then compare positions, codes and recorded moves. A
 * result of 255 means that no code came up. The host links, the quit flag and the posted strings
 * are process-wide, so the fixture resets them around the tests.
 */
#include "controller/control_state.h"
#include "controller/drives/drive_owner.h"
#include "controller/drives/driver.h"
#include "controller/host_links.h"
#include "controller/posted_string_pool.h"
#include "controller/threads/quit_flag.h"

#include <controllor/con.h>
#include <controllor/messages.h>
#include <testing/manual_clock.h>
#include <testing/recording_window.h>

#include <gtest/gtest.h>

#include <cwchar>
#include <vector>

using recording_window::RecordingWindow;

namespace {

// The controller as a drive sees it: answers set by the test, moves recorded.
class OwnerDouble final : public DriveOwner {
public:
    int MoveAxisParts(unsigned char axis, double delta) override
    {
        // Recorded whatever the answer is, so a test can tell a step that asked for the move from
        // one that was refused earlier.
        moves.push_back({axis, delta});
        return moveResult;
    }
    bool CollisionTest(unsigned char, unsigned char, double, int& code) override
    {
        // 255 leaves the caller's variable alone, so the code the drive works out from axis and
        // direction shows in the result.
        if (collisionCode != 255)
            code = collisionCode;
        return collides;
    }
    bool StockContactTest(unsigned char, unsigned char, double, int& code) override
    {
        if (contactCode != 255)
            code = contactCode;
        return touches;
    }
    bool IsManualStop() const override { return manualStop; }
    platform::MotionClock& Clock() override { return clock; }

    struct PartMove {
        unsigned char axis;
        double delta;
    };
    std::vector<PartMove> moves;
    int moveResult = 255;
    bool collides = false;
    int collisionCode = 255;
    bool touches = false;
    int contactCode = 255;
    bool manualStop = false;
    // Travels are paced and timed on this clock instead of the wall clock, which makes their
    // duration checkable to a few ticks of 0.001.
    testing_support::ManualClock clock{0.001};
};

class DrivesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        HostLinks().Clear();
        ClearQuitFlag();
        // A limit code sets the alarm numbered code + 6, so code 5 gives alarm 11, the highest one
        // the tests expect to see set.
        state.SetAlarmCount(12);
        state.SetPowered(true);
    }
    void TearDown() override
    {
        HostLinks().Clear();
        // Strings still in the pool are released once the links are gone, so none carry over into
        // the next test.
        PostedStringPool().FreeAll();
    }

    CDriverZ MakeZ(double position, double travel = 450.0)
    {
        // The travel lies on the minus side: 450 means positions from -450 up to 0. The drive
        // keeps working on the fixture's state and owner, so answers set after it was built still
        // reach it.
        return CDriverZ(2, travel, position, 0.0, state, owner, 2.0f);
    }

    CControlState state;
    OwnerDouble owner;
};

TEST_F(DrivesTest, MovesStopAtTheEndsOfTravelWithTheAxisLimitCode)
{
    CDriverZ z = MakeZ(-449.0);
    double d = 5.0;
    // From -449 only 1 of the 5 is left before the end, so d comes back as 1.
    EXPECT_EQ(z.MoveMinus(d), 5);
    EXPECT_EQ(z.GetMachinePosition(), -450.0);
    EXPECT_EQ(d, 1.0);
    EXPECT_EQ(z.GetRelativePosition(), -450.0);

    CDriverX x(0, 850.0, -2.0, 0.0, state, owner, 1.0f);
    d = 3.0;
    // The plus end is 0, so 3 is cut to 2. Limit codes are the axis number for plus and 3 + axis
    // for minus: 0 here, 4 for Y and 5 for Z.
    EXPECT_EQ(x.MovePlus(d), 0);
    EXPECT_EQ(d, 2.0);
    EXPECT_EQ(x.GetMachinePosition(), 0.0);

    double delta = -10.0;  // Move: both directions, delta becomes what was moved
    CDriverY y(1, 550.0, -545.0, 0.0, state, owner, 2.0f);
    EXPECT_EQ(y.Move(delta), 4);
    EXPECT_EQ(delta, -5.0);
    EXPECT_EQ(y.GetMachinePosition(), -550.0);
    delta = 20.0;
    EXPECT_EQ(y.Move(delta), 255);
    EXPECT_EQ(y.GetMachinePosition(), -530.0);
}

TEST_F(DrivesTest, AStepAsksTheHooksInOrderAndReportsTheirCodes)
{
    CDriverZ z = MakeZ(-100.0);
    struct Case {
        bool collides;
        int collisionCode;
        bool touches;
        int contactCode;
        unsigned char direction;
        int expected;
        bool moves;
    };
    // The third row has both hooks answering and expects the collision's 19, which fixes the order
    // of the two questions. Only the last row, with both hooks quiet, may move the parts.
    const Case cases[] = {
        {true, 255, false, 255, kDrivePlus, 8, false},    // collision plus: 6 + axis
        {true, 255, false, 255, kDriveMinus, 11, false},  // collision minus: 9 + axis
        {true, 19, true, 255, kDriveMinus, 19, false},    // the hook's own code
        {false, 255, true, 255, kDrivePlus, 15, false},   // contact plus: 13 + axis
        {false, 255, true, 255, kDriveMinus, 18, false},  // contact minus: 16 + axis
        {false, 255, true, 12, kDriveMinus, 12, false},
        {false, 255, false, 255, kDriveMinus, 255, true},
    };
    for (const Case& c : cases) {
        owner.collides = c.collides;
        owner.collisionCode = c.collisionCode;
        owner.touches = c.touches;
        owner.contactCode = c.contactCode;
        // Cleared for each case, so that after the loop the list holds just the last case's move.
        owner.moves.clear();
        EXPECT_EQ(z.Step(c.direction, 1.0), c.expected) << c.expected;
        EXPECT_EQ(!owner.moves.empty(), c.moves) << c.expected;
    }
    ASSERT_EQ(owner.moves.size(), 1u);
    EXPECT_EQ(owner.moves[0].delta, -1.0);  // minus moves the parts by a negative distance
}

TEST_F(DrivesTest, AStepPastTheEndMovesThePartsByTheCutStepAndKeepsTheLimitCode)
{
    CDriverZ z = MakeZ(-449.5);
    owner.moveResult = 20;
    // Only 0.5 of the 2.0 is left. The parts still move by that rest, but the limit code 5 wins
    // over the hook's 20.
    EXPECT_EQ(z.Step(kDriveMinus, 2.0), 5);
    ASSERT_EQ(owner.moves.size(), 1u);
    EXPECT_EQ(owner.moves[0].delta, -0.5);
    // Within the travel the hook's result is the step's.
    EXPECT_EQ(z.Step(kDrivePlus, 2.0), 20);
}

TEST_F(DrivesTest, DryRunInMemLeavesTheModelAlone)
{
    state.ToggleDryRun();
    state.SetMode(kModeMem);
    CDriverZ z = MakeZ(-100.0);
    EXPECT_EQ(z.Step(kDriveMinus, 1.0), 255);
    // The drive's own position still counts on, from -100 to -101; it is the owner that is never
    // asked to move parts.
    EXPECT_EQ(z.GetMachinePosition(), -101.0);
    EXPECT_TRUE(owner.moves.empty());
}

TEST_F(DrivesTest, AlarmCodesAreStoredByRangeAndClearedByTheMoveThatLeavesThem)
{
    CDriverX x(0, 850.0, 0.0, 0.0, state, owner, 1.0f);
    // The two setters split the codes between 5 and 6: limit codes end at 5, motion codes start at
    // 6.
    EXPECT_FALSE(x.SetLimitAlarm(6));
    EXPECT_FALSE(x.SetMotionCode(5));
    EXPECT_FALSE(x.SetMotionCode(110));  // the edge finder's touch is never stored
    EXPECT_FALSE(x.HasAlarmCode());

    EXPECT_TRUE(x.SetLimitAlarm(3));
    EXPECT_TRUE(state.IsAlarm(9));
    x.ClearLimitCode(kDriveMinus);  // further toward the minus end: stays
    EXPECT_EQ(x.GetAlarmCode(), 3);
    x.ClearLimitCode(kDrivePlus);
    EXPECT_EQ(x.GetAlarmCode(), 255);
    EXPECT_TRUE(state.IsAlarm(9));  // the bit stays until reset

    EXPECT_TRUE(x.SetMotionCode(7));  // Y's collision code is not X's to clear
    // Unlike a limit code, a motion code is kept by the drive alone and sets no alarm in the
    // control state.
    EXPECT_FALSE(state.IsAlarm(7 + 6));
    x.ClearMotionCode();
    EXPECT_EQ(x.GetAlarmCode(), 7);
    // X clears its own collision codes 6 and 9, its contact codes 13 and 16, and also 19 and 20,
    // which follow no axis rule.
    for (int code : {6, 9, 13, 16, 19, 20}) {
        x.SetMotionCode(code);
        x.ClearMotionCode();
        EXPECT_EQ(x.GetAlarmCode(), 255) << code;
    }
    CDriverZ z = MakeZ(0.0);
    z.SetMotionCode(12);  // no tool: Z's own
    z.ClearMotionCode();
    EXPECT_EQ(z.GetAlarmCode(), 255);
}

TEST_F(DrivesTest, ArrivalCountsOnlyTheDistanceToTheTarget)
{
    CDriverZ z = MakeZ(-5.0);
    double out = -1.0;
    EXPECT_TRUE(z.ArrivalTest(-3.0, -3.0 + 1e-8, 1.0, -3.0, out));
    EXPECT_EQ(out, 0.0);
    // The -1 is a marker: it must survive when the target is still further away than one step.
    out = -1.0;
    EXPECT_FALSE(z.ArrivalTest(-5.0, 0.0, 1.0, 0.0, out));  // target 0 from elsewhere
    EXPECT_EQ(out, -1.0);
    // The target is 0.5 away and the step is 1.0, so this is not yet an arrival, but the rest to
    // go is handed out.
    EXPECT_FALSE(z.ArrivalTest(-5.0, -4.5, 1.0, -4.5, out));  // within this step: the rest
    EXPECT_EQ(out, 0.5);
}

TEST_F(DrivesTest, ReadoutsPostOnlyToASystemWindowAndOnlyChangedTexts)
{
    CDriverX x(0, 850.0, -12.5, 0.0, state, owner, 1.0f);
    // Were the text remembered here, the first refresh with a window would be skipped as
    // unchanged.
    x.RefreshReadout(2);  // no window: nothing, and nothing remembered
    RecordingWindow window(conFree);
    conSetSystemHwnd(window.handle());
    x.RefreshReadout(2);
    x.RefreshReadout(2);  // the same text again: not sent
    x.ForgetReadouts();
    x.RefreshReadout(2);
    x.SetWorkZero(-2.5);
    x.RefreshReadout(1);
    x.PostDistanceToGo(1e300);  // bounded, whatever the value
    window.flush();
    const auto notices = window.notices();
    ASSERT_EQ(notices.size(), 4u);
    EXPECT_EQ(notices[0].id, WM_CON_POS_MACHINE);
    EXPECT_EQ(notices[0].wParam, WPARAM{0});
    EXPECT_EQ(notices[0].lParamText, L"  -12.500");
    EXPECT_EQ(notices[1].lParamText, L"  -12.500");
    EXPECT_EQ(notices[2].id, WM_CON_POS_ABSOLUTE);
    // Work position is machine position minus work zero: -12.5 + 2.5 = -10.
    EXPECT_EQ(notices[2].lParamText, L"  -10.000");
    EXPECT_EQ(notices[3].id, WM_CON_POS_DISTANCE_TO_GO);
    // The huge number is cut to the buffer, less one place for the terminator.
    EXPECT_EQ(notices[3].lParamText.size(), CDriverPos::kTextLength - 1);
}

TEST_F(DrivesTest, PostPositionsSendsWorkRelativeAndMachine)
{
    RecordingWindow window(conFree);
    conSetSystemHwnd(window.handle());
    CDriverY y(1, 550.0, -1.0, 0.0, state, owner, 2.0f);
    y.PostPositions();
    window.flush();
    const std::vector<UINT> expected = {WM_CON_POS_ABSOLUTE, WM_CON_POS_RELATIVE, WM_CON_POS_MACHINE};
    EXPECT_EQ(window.ids(), expected);
}

TEST_F(DrivesTest, ATravelTooShortToMoveEndsAtOnce)
{
    CDriverZ z = MakeZ(-100.0);
    state.SetMode(kModeJog);
    // The distance is too small to travel, so the result is 0 before the clock is paced even once.
    EXPECT_EQ(z.Travel(kDriveMinus, 0.00005, 600.0), 0);
    EXPECT_EQ(z.GetMachinePosition(), -100.0);
    EXPECT_EQ(owner.clock.paces(), 0u);
}

TEST_F(DrivesTest, ATravelCoversItsDistanceInRealTime)
{
    CDriverZ z = MakeZ(-100.0);
    state.SetMode(kModeInc);
    EXPECT_EQ(z.Travel(kDriveMinus, 10.0, 600.0), 255);
    EXPECT_NEAR(z.GetMachinePosition(), -110.0, 1e-9);
    // 600 a minute is 10 a second, so a distance of 10 takes one second, give or take two ticks.
    EXPECT_NEAR(owner.clock.now(), 1.0, 0.002);
}

TEST_F(DrivesTest, AReferenceReturnEndsAtTheReferencePointWithoutAlarm)
{
    CDriverZ z = MakeZ(-3.0);
    state.SetMode(kModeRef);
    // Only 3 of the 8 are left. Meeting the end is the goal in this mode, so it gives 255 where a
    // jog gives a limit code.
    EXPECT_EQ(z.Travel(kDrivePlus, 8.0, 6000.0), 255);
    EXPECT_EQ(z.GetMachinePosition(), 0.0);
    EXPECT_EQ(z.GetAlarmCode(), 255);
    EXPECT_FALSE(state.HasAlarms());
    EXPECT_EQ(z.ReturnToReference(kDrivePlus), 255);  // already there
}

TEST_F(DrivesTest, AJogTravelStopsAtTheEndWithItsAlarmOrWhenStopped)
{
    CDriverZ z = MakeZ(-440.0);
    state.SetMode(kModeJog);
    EXPECT_EQ(z.Travel(kDriveMinus, 100.0, 6000.0), 5);
    EXPECT_EQ(z.GetMachinePosition(), -450.0);
    // Limit code 5 was stored as alarm 5 + 6 = 11.
    EXPECT_TRUE(state.IsAlarm(11));

    CDriverZ other = MakeZ(-100.0);
    owner.manualStop = true;
    EXPECT_EQ(other.Travel(kDriveMinus, 10.0, 600.0), 0);
    EXPECT_EQ(other.GetMachinePosition(), -100.0);

    SetQuitFlag();
    // The manual stop is still set, yet the result is -1 and not 0: the quit flag takes
    // precedence.
    EXPECT_EQ(other.Travel(kDriveMinus, 10.0, 600.0), -1);
    EXPECT_EQ(other.LockedStep(kDriveMinus, 1.0), kQuitStep);
    ClearQuitFlag();
}

}  // namespace
