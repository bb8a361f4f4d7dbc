/*
 * Checks the control state by three things: what its methods return, what arrives at a recording
 * system window and control window, and which host callbacks run. SetUp starts a system controller
 * with a small alarm text file and connects both windows, so that a notice travels from the state
 * through the window's queue to the recorder. Tests change the state and then call TakeSystem or
 * TakeControl, which deliver the queue before they read it. The state starts unpowered, and most
 * switches as well as the alarms react only after SetPowered(true).
 */
#include "controller/control_state.h"
#include "controller/system_controller.h"
#include "ctrl_test_support.h"

#include <controllor/messages.h>
#include <testing/recording_host_callbacks.h>
#include <testing/recording_window.h>

#include <thread>
#include <vector>

using recording_window::Notice;
using recording_window::RecordingWindow;

namespace {

class ControlStateTest : public ScratchProgramFolder {
protected:
    void SetUp() override
    {
        ScratchProgramFolder::SetUp();
        // Written before the system controller starts and before LoadAlarmTexts reads it. The keys
        // count from 1 while alarm numbers count from 0, so alarm 2 has the text of DLL_ALARM_3.
        WriteLanguage("enu.ini", "[Alarm]\nDLL_ALARM_COUNT=12\nDLL_ALARM_1=Emergency stop\nDLL_ALARM_3=Door open\n");
        StartSystemController();
        *conSysGetLanguageCode() = 1;
        conSysGetSysController()->LoadAlarmTexts();
        recording_host::ResetHostCalls();
        conSetCallBackCoolant(recording_host::RecordCoolant);
        conSetCallBackMSDirection(recording_host::RecordMSDirection);
        conSetSystemHwnd(system.handle());
        conSetControlHwnd(control.handle());
        // Matches DLL_ALARM_COUNT above and makes 0 to 11 the valid alarm numbers.
        state.SetAlarmCount(12);
    }

    // Alarm notices point into the system controller's texts: the windows go
    // (dropping what is still queued) before the teardown destroys them.
    void TearDown() override
    {
        system.close();
        control.close();
        ScratchProgramFolder::TearDown();
    }

    // Everything both windows got since the last call.
    void Flush()
    {
        system.flush();
        control.flush();
    }
    std::vector<Notice> TakeSystem()
    {
        // Delivers to both windows but clears just this one, so what the control window got stays
        // recorded until TakeControl asks for it.
        Flush();
        auto notices = system.notices();
        system.clear();
        return notices;
    }
    std::vector<Notice> TakeControl()
    {
        Flush();
        auto notices = control.notices();
        control.clear();
        return notices;
    }
    void ForgetNotices()
    {
        // Queued notices have to be delivered before the clearing; otherwise they would turn up in
        // the next Take call and be counted with the step under test.
        Flush();
        system.clear();
        control.clear();
        recording_host::ResetHostCalls();
    }

    RecordingWindow system{conFree};
    RecordingWindow control{conFree};
    CControlState state;
};

using Toggle = unsigned char (CControlState::*)();
using Getter = unsigned char (CControlState::*)() const;

}  // namespace

// Runs one script over a table of member function pointers. A switch that needs power must answer
// 0 and keep its value while unpowered; program lock and emergency stop must flip in both power
// states.
TEST_F(ControlStateTest, SwitchesToggleOnlyWhilePoweredExceptProgramLockAndEmergencyStop)
{
    const struct {
        const char* name;
        Toggle toggle;
        Getter get;
        bool needsPower;
    } cases[] = {
        {"single block", &CControlState::ToggleSingleBlock, &CControlState::IsSingleBlock, true},
        {"optional stop", &CControlState::ToggleOptionalStop, &CControlState::IsOptionalStop, true},
        {"program stop", &CControlState::ToggleProgramStop, &CControlState::IsProgramStop, true},
        {"machine lock", &CControlState::ToggleMachineLock, &CControlState::IsMachineLock, true},
        {"Z lock", &CControlState::ToggleZLock, &CControlState::IsZLock, true},
        {"M/S/T lock", &CControlState::ToggleMstLock, &CControlState::IsMstLock, true},
        {"block skip", &CControlState::ToggleBlockSkip, &CControlState::IsBlockSkip, true},
        {"dry run", &CControlState::ToggleDryRun, &CControlState::IsDryRun, true},
        {"coolant", &CControlState::ToggleCoolant, &CControlState::IsCoolant, true},
        {"program lock", &CControlState::ToggleProgramLock, &CControlState::IsProgramLock, false},
        {"emergency stop", &CControlState::ToggleEStop, &CControlState::IsEStop, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        state.SetPowered(false);
        // Read instead of assumed to be 0, because program stop and program lock start switched
        // on.
        const unsigned char before = (state.*c.get)();
        const unsigned char unpowered = (state.*c.toggle)();
        if (c.needsPower) {
            // The answer is 0 even for a switch that is on: program stop stays at 1 here while its
            // toggle returns 0. The return value alone therefore does not tell the state without
            // power.
            EXPECT_EQ(unpowered, 0);
            EXPECT_EQ((state.*c.get)(), before);
        } else {
            EXPECT_EQ(unpowered, before ? 0 : 1);
            EXPECT_EQ((state.*c.get)(), unpowered);
            (state.*c.toggle)();
        }
        state.SetPowered(true);
        // The toggle returns the new value. A second toggle at the end of the round puts the
        // switch back, so the next case meets the state unchanged.
        const unsigned char powered = (state.*c.toggle)();
        EXPECT_EQ(powered, before ? 0 : 1);
        EXPECT_EQ((state.*c.get)(), powered);
        (state.*c.toggle)();
    }
}

TEST_F(ControlStateTest, AlarmPostsOnceToBothWindowsWithItsText)
{
    state.SetPowered(true);
    state.SetAlarm(kAlarmDoorOpen, true);
    state.SetAlarm(kAlarmDoorOpen, true);  // already raised: nothing
    const auto notices = TakeSystem();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].id, WM_CON_ALARM);
    // The low word is the alarm number, 2 for the open door, and the high word is 1 for raised.
    // Clearing posts the same number with a high word of 0, which leaves plain 2.
    EXPECT_EQ(notices[0].wParam, WPARAM{2 | (1 << 16)});
    EXPECT_EQ(notices[0].lParamText, L"Door open");
    EXPECT_EQ(TakeControl().size(), 1u);
    EXPECT_TRUE(state.IsAlarm(kAlarmDoorOpen));
    EXPECT_TRUE(state.HasAlarms());

    state.SetAlarm(kAlarmDoorOpen, false);
    const auto cleared = TakeSystem();
    ASSERT_EQ(cleared.size(), 1u);
    EXPECT_EQ(cleared[0].wParam, WPARAM{2});
    EXPECT_FALSE(state.HasAlarms());
}

// An alarm raised without power is not remembered either: it is still absent after power comes on.
// With 12 alarms the number 12 is the first one past the end.
TEST_F(ControlStateTest, AlarmWhileUnpoweredOrOutOfRangePostsNothing)
{
    state.SetAlarm(kAlarmEmergencyStop, true);
    EXPECT_FALSE(state.IsAlarm(kAlarmEmergencyStop));
    state.SetPowered(true);
    state.SetAlarm(12, true);
    state.SetAlarm(-1, true);
    EXPECT_TRUE(TakeSystem().empty());
    EXPECT_FALSE(state.HasAlarms());
}

TEST_F(ControlStateTest, AlarmWithoutTextGivesEmptyTextAndTooFewBitsAreWidened)
{
    // The language file lists texts for 1 and 3 only; the others are empty.
    state.SetPowered(true);
    state.SetAlarm(kAlarmTravelLimitLast, true);
    const auto notices = TakeSystem();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].lParamText, L"");

    // Asking for 3 alarms still gives room for kControllerAlarmCount, so the controller's own
    // alarm numbers stay valid whatever count a language file names.
    CControlState small;
    small.SetAlarmCount(3);
    EXPECT_EQ(small.AlarmCount(), std::size_t{kControllerAlarmCount});
}

TEST_F(ControlStateTest, PowerOffAndOnRestoresDefaultsButKeepsOverrides)
{
    state.SetPowered(true);
    // Program stop starts at 1, so this switches it off, while dry run and single block go on.
    // Each must differ from its default here, or the checks after the power cycle would prove
    // nothing.
    state.ToggleProgramStop();
    state.ToggleDryRun();
    state.ToggleSingleBlock();
    state.SetMode(kModeMem);
    state.SetAlarm(kAlarmReferenceNeeded, true);
    state.SetFeedOverride(0.5);
    state.SetSpindleOverride(1.2);
    state.SetJogIncrement(1.0);
    // Drops what the preparation posted, the raised alarm among it, so that the notices counted
    // below come from the power cycle alone.
    ForgetNotices();

    state.PowerOff();
    state.SetPowered(true);

    EXPECT_EQ(state.IsProgramStop(), 1);
    EXPECT_EQ(state.IsDryRun(), 0);
    EXPECT_EQ(state.IsSingleBlock(), 0);
    EXPECT_EQ(state.IsCoolant(), 0);
    EXPECT_EQ(state.GetMode(), kModeJog);
    EXPECT_FALSE(state.HasAlarms());
    EXPECT_EQ(state.FeedOverride(), 0.5);
    EXPECT_EQ(state.SpindleOverride(), 1.2);
    EXPECT_EQ(state.JogIncrement(), 1.0);
    EXPECT_EQ(state.IsProgramLock(), 1);

    // Spindle lamps off, cycle stopped (while unpowered), coolant off; the
    // alarms clear silently.
    const auto notices = TakeSystem();
    ASSERT_EQ(notices.size(), 3u);
    EXPECT_EQ(notices[0].id, WM_CON_SPINDLE_STATE);
    EXPECT_EQ(notices[0].wParam, WPARAM{kSpindlePowerOff});
    EXPECT_EQ(notices[1].id, WM_CON_CYCLE_STATE);
    EXPECT_EQ(notices[1].wParam, WPARAM{0});
    EXPECT_EQ(notices[1].lParam, 0);
    EXPECT_EQ(notices[2].id, WM_CON_MCODE);
    EXPECT_EQ(notices[2].wParam, WPARAM{9});
    EXPECT_EQ(recording_host::HostCallsOf("msDirection"),
              (std::vector<recording_host::HostCall>{{"msDirection", kSpindlePowerOff, 0}}));
    EXPECT_EQ(recording_host::HostCallsOf("coolant"),
              (std::vector<recording_host::HostCall>{{"coolant", 0, 0}}));
}

// The feed is posted in thousandths after the override. With 0.5, jog and reference mode take the
// first feed, 3000 * 0.5 * 1000 = 1500000, and memory mode the second, 120 * 0.5 * 1000 = 60000.
// The speed is 1000 * 2.0 = 2000. Increment mode has its own values with an override feed of 0,
// and the last two modes post nothing.
TEST_F(ControlStateTest, FeedDisplayFollowsTheMode)
{
    state.SetFeedOverride(0.5);
    state.SetSpindleOverride(2.0);
    const struct {
        std::int32_t mode;
        std::vector<WPARAM> expected;  // actual feed, override feed, speed
    } cases[] = {
        {kModeInc, {500000, 0, 1000}},
        {kModeJog, {1500000, 1500000, 2000}},
        {kModeRef, {1500000, 1500000, 2000}},
        {kModeMem, {60000, 60000, 2000}},
        {kModeDnc, {}},
        {kModeWheel, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        state.SetMode(c.mode);
        PostFeedDisplayForMode(state, 3000.0, 120.0, 1000.0, 7);
        std::vector<WPARAM> values;
        // TakeSystem also clears the record, so each mode is compared with its own notices only.
        for (const Notice& n : TakeSystem()) {
            values.push_back(n.wParam);
            if (n.id == WM_CON_SPINDLE_TOOL) {
                EXPECT_EQ(n.lParam, 7);
            }
        }
        EXPECT_EQ(values, c.expected);
    }
}

// 100 * 0.333 * 1000 gives 33300 for both feeds, and a speed of 999.9 is posted as 999, not
// rounded up to 1000.
TEST_F(ControlStateTest, FeedAndSpeedAreTruncatedTowardZero)
{
    state.SetFeedOverride(0.333);
    state.PostFeedAndSpeed(100.0, 999.9, 3, 1);
    const auto notices = TakeSystem();
    ASSERT_EQ(notices.size(), 3u);
    EXPECT_EQ(notices[0].id, WM_CON_ACTUAL_FEED);
    EXPECT_EQ(notices[0].wParam, WPARAM{33300});
    EXPECT_EQ(notices[1].id, WM_CON_OVERRIDE_FEED);
    EXPECT_EQ(notices[1].wParam, WPARAM{33300});
    EXPECT_EQ(notices[2].id, WM_CON_SPINDLE_TOOL);
    EXPECT_EQ(notices[2].wParam, WPARAM{999});
}

TEST_F(ControlStateTest, CoolantUnderDryRunPostsButNeitherFlowsNorCallsTheHost)
{
    state.SetPowered(true);
    state.ToggleDryRun();
    ForgetNotices();
    // The answer is 1 although the coolant stays off: under dry run the M8 is only reported to
    // both windows.
    EXPECT_EQ(state.SetCoolant(1), 1);
    EXPECT_EQ(state.IsCoolant(), 0);
    EXPECT_TRUE(recording_host::HostCallsOf("coolant").empty());
    const auto system = TakeSystem();
    ASSERT_EQ(system.size(), 1u);
    EXPECT_EQ(system[0].id, WM_CON_MCODE);
    EXPECT_EQ(system[0].wParam, WPARAM{8});
    EXPECT_EQ(TakeControl().size(), 1u);

    // With dry run off the same request takes effect. Had the first call marked the coolant as on,
    // this one could not show that the state and the host follow.
    state.ToggleDryRun();
    EXPECT_EQ(state.SetCoolant(1), 1);
    EXPECT_EQ(state.IsCoolant(), 1);
    EXPECT_EQ(recording_host::HostCallsOf("coolant"),
              (std::vector<recording_host::HostCall>{{"coolant", 1, 0}}));
}

// The key takes another path than SetCoolant: it posts 8 for on and 9 for off, changes the state,
// and leaves the host's coolant callback alone.
TEST_F(ControlStateTest, CoolantKeyPostsToBothWindowsWithoutTheHostCallback)
{
    EXPECT_EQ(state.ToggleCoolant(), 0);  // unpowered
    EXPECT_TRUE(TakeSystem().empty());
    state.SetPowered(true);
    EXPECT_EQ(state.ToggleCoolant(), 1);
    EXPECT_EQ(state.ToggleCoolant(), 0);
    std::vector<WPARAM> codes;
    for (const Notice& n : TakeSystem())
        codes.push_back(n.wParam);
    EXPECT_EQ(codes, (std::vector<WPARAM>{8, 9}));
    EXPECT_EQ(TakeControl().size(), 2u);
    EXPECT_TRUE(recording_host::HostCallsOf("coolant").empty());
}

// Thirteen calls give twelve notices, since a length compensation of 2 is neither off nor on. They
// are compared by position, so the calls and the expected rows must stay in the same order.
TEST_F(ControlStateTest, SendersPostTheirParameters)
{
    state.SetPowered(true);
    state.PostCurrentLine(12);
    state.PostSequenceNumber(120);
    state.PostWorkCoord(2);
    state.PostLengthComp(0);
    state.PostLengthComp(1);
    state.PostLengthComp(2);  // neither: nothing
    state.PostModal(1, -5);
    state.PostPartCount(-2);
    state.PostRefLamp(1, 1);
    state.PostSpindleState(kSpindleClockwise);
    state.PostCycleState(1);
    state.PostMCode(6, 0);
    state.PostMdiEnd();
    const auto notices = TakeSystem();
    // Work coordinate 2 travels with its G code, 55. The negative part count is widened with its
    // sign to the full WPARAM, and the cycle notice carries the power state in its lParam: 1 here,
    // 0 after a power off.
    const std::vector<std::tuple<UINT, WPARAM, LPARAM>> expected = {
        {WM_CON_CURRENT_LINE, 12, 1},
        {WM_CON_SEQUENCE_NUMBER, 120, 0},
        {WM_CON_WORK_COORD, 2, 55},
        {WM_CON_LENGTH_COMP_OFF, 0, 0},
        {WM_CON_LENGTH_COMP_ON, 1, 0},
        {WM_CON_MODAL, 1, -5},
        {WM_CON_PART_COUNT, static_cast<WPARAM>(std::intptr_t{-2}), 0},
        {WM_CON_REF_LAMP, 1, 1},
        {WM_CON_SPINDLE_STATE, kSpindleClockwise, 0},
        {WM_CON_CYCLE_STATE, 1, 1},
        {WM_CON_MCODE, 6, 0},
        {WM_CON_MDI_END, 0, 0},
    };
    ASSERT_EQ(notices.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(notices[i].id, std::get<0>(expected[i]));
        EXPECT_EQ(notices[i].wParam, std::get<1>(expected[i]));
        EXPECT_EQ(notices[i].lParam, std::get<2>(expected[i]));
    }
    // Lamps, spindle and cycle state reach the control window too; M6 does not.
    EXPECT_EQ(TakeControl().size(), 3u);
}

TEST_F(ControlStateTest, NoticesToNoWindowAreDropped)
{
    // The recording windows stay open and are merely disconnected, so a notice sent to them by
    // mistake would still be seen. The alarm itself is kept without a window to tell.
    conSetSystemHwnd(nullptr);
    conSetControlHwnd(nullptr);
    state.SetPowered(true);
    state.SetAlarm(kAlarmDoorOpen, true);
    state.PostMdiEnd();
    EXPECT_TRUE(TakeSystem().empty());
    EXPECT_TRUE(TakeControl().empty());
    EXPECT_TRUE(state.IsAlarm(kAlarmDoorOpen));
}

TEST_F(ControlStateTest, TwoThreadsRaisingOneAlarmPostItOnce)
{
    state.SetPowered(true);
    for (int round = 0; round < 50; ++round) {
        // Both threads try to raise the same alarm, and the test and the set must act as one step
        // for a single post. Joining both before the clear matters: a raise that ran after it
        // would post a second time and leave the alarm set for the next round.
        std::thread a([&] { state.SetAlarm(kAlarmFeedZero, true); });
        std::thread b([&] { state.SetAlarm(kAlarmFeedZero, true); });
        a.join();
        b.join();
        state.SetAlarm(kAlarmFeedZero, false);
    }
    EXPECT_EQ(TakeSystem().size(), 100u);  // one raise and one clear per round
}
