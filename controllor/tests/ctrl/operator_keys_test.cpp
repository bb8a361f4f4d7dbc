// Power, emergency stop, reset, the hand keys, the mode keys, dry run and
// the feed override: what each key changes and what it posts.
#include "operator_fixture.h"

#include <limits>

namespace {

using Pairs = std::vector<std::pair<WPARAM, LPARAM>>;
using recording_host::HostCall;

using OperatorKeysTest = OperatorFixture;

// The emergency stop is toggled straight on the state object and the door key is refused, so
// neither alarm has been raised by the time power returns. PowerOn(true) has to derive the alarms
// from the current state.
TEST_F(OperatorKeysTest, PowerOnRaisesTheAlarmsTheMachineStateCallsFor)
{
    controller->PowerOn(false);
    controller->State().ToggleEStop();  // engaged while unpowered
    controller->ToggleDoor();           // refused unpowered: the door stays closed
    ASSERT_TRUE(controller->IsDoorClosed());
    // Drops what the preparation posted, so the next Take() holds only the posts of PowerOn(true).
    Take();

    controller->PowerOn(true);
    const auto notices = Take();
    EXPECT_TRUE(controller->State().IsPowered());
    // Whole lists are compared, so the order counts too: the emergency stop comes before the
    // missing reference, and no other alarm may be posted.
    EXPECT_EQ(Of(notices, WM_CON_ALARM),
              (Pairs{Alarm(kAlarmEmergencyStop, true), Alarm(kAlarmReferenceNeeded, true)}));
    EXPECT_EQ(Of(notices, WM_CON_SPINDLE_STATE), (Pairs{{kSpindleStopped, 0}}));

    // With the emergency stop released and the door open, alarm 2 instead.
    controller->EmergencyStop();
    // The controller has power now, so the key refused above opens the door. Power-off does not
    // close it again, which is why the next PowerOn(true) finds it open.
    controller->ToggleDoor();
    controller->PowerOn(false);
    Take();
    controller->PowerOn(true);
    EXPECT_EQ(Of(Take(), WM_CON_ALARM), (Pairs{Alarm(kAlarmReferenceNeeded, true), Alarm(kAlarmDoorOpen, true)}));
}

// The receiver gets no alarm post when power goes. The spindle message carries kSpindlePowerOff
// rather than kSpindleStopped, so the two ways of stopping stay distinguishable.
TEST_F(OperatorKeysTest, PowerOffClearsAlarmsSilentlyResetsTheSwitchesAndKeepsTheOverrides)
{
    CControlState& state = controller->State();
    controller->PowerOn(true);
    state.ToggleSingleBlock();
    state.ToggleProgramStop();
    state.SetMode(kModeMem);
    state.SetFeedOverride(0.5);
    controller->SetSpindleState(kSpindleClockwise);
    Take();
    // Power-on and the spindle start may already have called the host. Without this reset, the
    // single coolant call expected below could not be pinned on the power-off.
    recording_host::ResetHostCalls();

    controller->PowerOn(false);
    const auto notices = Take();
    EXPECT_FALSE(state.IsPowered());
    EXPECT_FALSE(state.HasAlarms());
    EXPECT_TRUE(Of(notices, WM_CON_ALARM).empty());
    EXPECT_EQ(Of(notices, WM_CON_SPINDLE_STATE), (Pairs{{kSpindlePowerOff, 0}}));
    EXPECT_EQ(Of(notices, WM_CON_CYCLE_STATE), (Pairs{{0, 0}}));
    EXPECT_EQ(recording_host::HostCallsOf("coolant"), (std::vector<HostCall>{{"coolant", 0, 0}}));
    EXPECT_EQ(state.IsSingleBlock(), 0);
    // The switches do not all fall to 0: after power-off single block is 0, but program stop is 1.
    EXPECT_EQ(state.IsProgramStop(), 1);
    EXPECT_EQ(state.GetMode(), kModeJog);
    // 0.5 has an exact binary form, so comparing for equality is sound here.
    EXPECT_EQ(state.FeedOverride(), 0.5);
    EXPECT_FALSE(controller->IsSpindleTurning());
}

TEST_F(OperatorKeysTest, EmergencyStopTogglesStopsSpindleAndCycleAndFollowsWithAlarmZero)
{
    controller->SetSpindleState(kSpindleClockwise);
    StartCycle();
    // Clears the manual stop first, so that finding it set below can only come from the emergency
    // stop.
    controller->SetManualStop(0);

    // The return value is the new state: 1 when the key engages the stop, 0 when it releases it.
    EXPECT_EQ(controller->EmergencyStop(), 1);
    EXPECT_FALSE(controller->IsSpindleTurning());
    EXPECT_TRUE(controller->IsManualStop());
    EXPECT_FALSE(controller->IsProgramRunning());
    const auto engaged = Take();
    EXPECT_EQ(Of(engaged, WM_CON_SPINDLE_STATE), (Pairs{{kSpindleStopped, 0}}));
    EXPECT_EQ(Of(engaged, WM_CON_ALARM), (Pairs{Alarm(kAlarmEmergencyStop, true)}));
    // Only the first sound call is fixed, the one that turns the spindle sound off; later ones are
    // left open.
    EXPECT_EQ(recording_host::HostCallsOf("soundCtrl").front(), (HostCall{"soundCtrl", kSoundSpindle, 0}));

    EXPECT_EQ(controller->EmergencyStop(), 0);
    EXPECT_EQ(Of(Take(), WM_CON_ALARM), (Pairs{Alarm(kAlarmEmergencyStop, false)}));

    // Unpowered it still toggles; nothing is posted.
    controller->State().SetPowered(false);
    EXPECT_EQ(controller->EmergencyStop(), 1);
    const auto unpowered = Take();
    EXPECT_TRUE(Of(unpowered, WM_CON_SPINDLE_STATE).empty());
    EXPECT_TRUE(Of(unpowered, WM_CON_ALARM).empty());
}

TEST_F(OperatorKeysTest, ResetClearsOverTravelAndFeedZeroAlarmsAndTheAxisCodes)
{
    CControlState& state = controller->State();
    controller->PowerOn(true);
    CDriver& z = *controller->Drive(2);
    // The limit codes follow the axes from the X code on, so adding 2 gives the plus limit of
    // drive 2. Its alarm is expected at the same offset, kAlarmTravelLimitFirst + 2.
    z.SetLimitAlarm(kCodePlusLimitX + 2);
    // A second axis with another kind of code: HasAxisAlarm() turns false only if Reset clears
    // both drives. The collision code gets no alarm post of its own in the list below.
    controller->Drive(0)->SetMotionCode(kCodeCollisionMinusX);
    state.SetAlarm(kAlarmFeedZero, true);
    state.SetAlarm(kAlarmFeedOverrideZero, true);
    Take();

    controller->Reset();
    const auto notices = Take();
    EXPECT_FALSE(controller->HasAxisAlarm());
    EXPECT_FALSE(state.IsAlarm(kAlarmTravelLimitFirst + 2));
    EXPECT_FALSE(state.IsAlarm(kAlarmFeedZero));
    EXPECT_TRUE(state.IsAlarm(kAlarmFeedOverrideZero));  // only the knob clears it
    EXPECT_TRUE(state.IsAlarm(kAlarmReferenceNeeded));
    EXPECT_EQ(Of(notices, WM_CON_ALARM),
              (Pairs{Alarm(kAlarmTravelLimitFirst + 2, false), Alarm(kAlarmFeedZero, false)}));
    EXPECT_EQ(Of(notices, WM_CON_CURRENT_LINE), (Pairs{{0, 1}}));
    EXPECT_EQ(Of(notices, WM_CON_SEQUENCE_NUMBER), (Pairs{{0, 0}}));
}

TEST_F(OperatorKeysTest, TheDoorKeyOpensAndClosesWithItsAlarmsAndSounds)
{
    CControlState& state = controller->State();
    controller->ToggleDoor();
    EXPECT_TRUE(controller->IsDoorOpen());
    EXPECT_TRUE(state.IsAlarm(kAlarmDoorOpen));
    // The order matters: the spindle volume is set to -1600 before the door sound starts.
    EXPECT_EQ(recording_host::HostCalls(),
              (std::vector<HostCall>{{"soundVol", kSoundSpindle, -1600}, {"soundCtrl", kSoundDoor, 1}}));

    controller->ToggleDoor();  // the leaves still move: ignored
    EXPECT_TRUE(controller->IsDoorOpen());

    state.SetAlarm(kAlarmCycleStartDoorOpen, true);
    D3DXMATRIX world;
    D3DXMatrixIdentity(&world);
    // IsDoorOpen() is already true while the leaves move, so the loop waits on IsDoorMoving(). Ten
    // frames of 0.5 bound it, so a door that never settles fails the assertion below instead of
    // hanging the test.
    for (int frame = 0; frame < 10 && controller->IsDoorMoving(); ++frame)
        controller->OnFrameMove(0.5, world);
    ASSERT_FALSE(controller->IsDoorMoving());
    controller->ToggleDoor();
    EXPECT_TRUE(controller->IsDoorClosed());
    EXPECT_FALSE(state.IsAlarm(kAlarmDoorOpen));
    EXPECT_FALSE(state.IsAlarm(kAlarmCycleStartDoorOpen));
}

TEST_F(OperatorKeysTest, HandKeysAreRefusedWithoutPowerInEmergencyStopAndInMem)
{
    const struct {
        const char* name;
        void (*prepare)(CMachineControllor&);
    } cases[] = {
        {"unpowered", [](CMachineControllor& c) { c.State().SetPowered(false); }},
        {"emergency stop", [](CMachineControllor& c) { c.State().ToggleEStop(); }},
        {"MEM", [](CMachineControllor& c) { c.State().SetMode(kModeMem); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Bind() makes a fresh start, so one case's block cannot hide a fault in the next. Watch()
        // must follow it because Bind() forgets the windows, and an unwatched controller would
        // pass the empty checks for nothing.
        Bind();
        Watch();
        c.prepare(*controller);
        controller->SpindleKey(kSpindleClockwise);
        controller->ChangeToolKey();
        controller->MagazineKey(1);
        EXPECT_FALSE(controller->IsSpindleTurning());
        EXPECT_FALSE(controller->IsWorkerThreadRunning(kThreadMagazine));
        EXPECT_TRUE(Take().empty());
        EXPECT_TRUE(recording_host::HostCalls().empty());
    }
}

TEST_F(OperatorKeysTest, TheSpindleKeysTurnTheSpindleAndRefuseAnUnknownState)
{
    // 3 is not a spindle state. The complete list of posts at the end has no entry for it, so the
    // refusal is silent.
    controller->SpindleKey(3);
    EXPECT_FALSE(controller->IsSpindleTurning());
    controller->SpindleKey(kSpindleCounterClockwise);
    EXPECT_EQ(controller->SpindleStateValue(), kSpindleCounterClockwise);
    controller->SpindleKey(kSpindleStopped);
    EXPECT_FALSE(controller->IsSpindleTurning());
    EXPECT_EQ(Of(Take(), WM_CON_SPINDLE_STATE), (Pairs{{kSpindleCounterClockwise, 0}, {kSpindleStopped, 0}}));
}

TEST_F(OperatorKeysTest, SelectingAModeStopsARunAndRepostsTheFeedOfTheMode)
{
    // The feed is posted as jogSpeed times 1000 in JOG, giving 1000000, and as half of that in
    // INC, giving 500000. The parameter must be set before the mode is selected, since selecting
    // posts the value.
    conGetMachineParams()->jogSpeed = 1000.0f;
    StartCycle();
    controller->SelectMode(kModeInc);
    EXPECT_FALSE(controller->IsProgramRunning());
    EXPECT_EQ(controller->State().GetMode(), kModeInc);
    const auto inc = Take();
    EXPECT_EQ(Of(inc, WM_CON_ACTUAL_FEED), (Pairs{{500000, 0}}));
    EXPECT_EQ(Of(inc, WM_CON_OVERRIDE_FEED), (Pairs{{0, 0}}));
    EXPECT_EQ(Of(inc, WM_CON_CYCLE_STATE), (Pairs{{0, 1}}));

    controller->SelectMode(kModeJog);
    EXPECT_EQ(Of(Take(), WM_CON_ACTUAL_FEED), (Pairs{{1000000, 0}}));
    controller->SelectMode(kModeWheel);
    EXPECT_TRUE(Of(Take(), WM_CON_ACTUAL_FEED).empty());
}

TEST_F(OperatorKeysTest, EditAfterAnAxisAlarmShowsTheProgramAgain)
{
    controller->SelectMode(kModeEdit);
    EXPECT_TRUE(Of(Take(), WM_CON_PROGRAM_TEXT).empty());
    controller->Drive(1)->SetLimitAlarm(kCodeMinusLimitX + 1);
    // EDIT is already selected, so choosing the current mode again must not be skipped as no
    // change: the axis alarm makes it post the program text once.
    controller->SelectMode(kModeEdit);
    EXPECT_EQ(Of(Take(), WM_CON_PROGRAM_TEXT).size(), 1u);
}

TEST_F(OperatorKeysTest, TurningDryRunOffStopsARunningOrHeldCycle)
{
    CControlState& state = controller->State();
    EXPECT_EQ(controller->DryRunKey(), 1);
    StartCycle();
    controller->FeedHold();
    // Leaving dry run ends the held cycle altogether: the hold is dropped and the interpolation
    // stops, so nothing is left to resume.
    EXPECT_EQ(controller->DryRunKey(), 0);
    EXPECT_FALSE(controller->IsFeedHold());
    EXPECT_FALSE(controller->Interpolation().IsRunning());

    // Turning it on leaves the run alone; unpowered it does not toggle.
    StartCycle();
    EXPECT_EQ(controller->DryRunKey(), 1);
    EXPECT_TRUE(controller->IsProgramRunning());
    state.SetPowered(false);
    // Without power the return value is 0 although dry run stays 1, so a caller cannot take it for
    // the switch's state.
    EXPECT_EQ(controller->DryRunKey(), 0);
    EXPECT_EQ(state.IsDryRun(), 1);
}

TEST_F(OperatorKeysTest, FeedOverrideZeroHoldsARunAndAnyOtherValueResumesIt)
{
    CControlState& state = controller->State();
    StartCycle();
    controller->SetFeedOverride(0.0);
    EXPECT_TRUE(controller->IsFeedHold());
    EXPECT_TRUE(state.IsAlarm(kAlarmFeedOverrideZero));
    EXPECT_EQ(controller->Interpolation().FeedPerSecond(), 0.0);
    Take();

    controller->SetFeedOverride(1.0);
    EXPECT_FALSE(controller->IsFeedHold());
    EXPECT_TRUE(controller->IsProgramRunning());
    EXPECT_FALSE(state.IsAlarm(kAlarmFeedOverrideZero));
    EXPECT_EQ(Of(Take(), WM_CON_CYCLE_STATE), (Pairs{{1, 1}}));

    // A single-block halt waits for cycle start, not for the knob.
    state.ToggleSingleBlock();
    // Marks the hold as a single-block halt. The override then moves from 1.0 to 0.5, a real
    // change, because setting the same value would do nothing and prove nothing.
    state.SetSingleBlockStop(1);
    controller->FeedHold();
    controller->SetFeedOverride(0.5);
    EXPECT_TRUE(controller->IsFeedHold());
}

TEST_F(OperatorKeysTest, TheSameFeedOverrideOrAnImpossibleOneChangesAndPostsNothing)
{
    controller->SetFeedOverride(0.5);
    Take();
    // NaN is unequal even to itself and every ordering test with it is false. Neither a check for
    // the same value nor one for a negative value would stop it.
    for (const double value : {0.5, -0.1, std::numeric_limits<double>::quiet_NaN()}) {
        SCOPED_TRACE(value);
        controller->SetFeedOverride(value);
        EXPECT_EQ(controller->State().FeedOverride(), 0.5);
        EXPECT_TRUE(Take().empty());
    }
}

}  // namespace
