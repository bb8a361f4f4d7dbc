// The travel keys on the manual-motion thread: JOG until the key is
// released, INC by one increment, REF to the reference point, each at its
// feed on the manual clock.
#include "operator_fixture.h"

namespace {

class ManualMotionTest : public OperatorFixture {
protected:
    void SetUp() override
    {
        OperatorFixture::SetUp();
        // Feeds are per minute and the clock counts seconds, so 1000 moves an axis about 16.67 per
        // second.
        conGetMachineParams()->jogSpeed = 1000.0f;
    }

    // Releases the travel key once the clock reaches seconds.
    void ReleaseAt(double seconds)
    {
        // The time is absolute, so callers add clock->now() to the duration they want. The
        // observer stays on the clock until it is replaced or set to nullptr, and would otherwise
        // release the key in a later travel too.
        clock->setObserver([this, seconds](double now) {
            if (now >= seconds)
                controller->SetManualStop(1);
        });
    }
};

TEST_F(ManualMotionTest, JogRunsAtJogSpeedTimesOverrideUntilTheKeyIsReleased)
{
    const struct {
        double feedOverride;
        double moved;  // in one second
    } cases[] = {{1.0, 1000.0 / 60.0}, {0.5, 500.0 / 60.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.feedOverride);
        // The override and the position are set after Bind(), because they belong to the new
        // controller it creates.
        Bind();
        Watch();
        controller->State().SetFeedOverride(c.feedOverride);
        controller->Drive(0)->SetMachinePosition(-100.0);
        // The clock runs on from one case to the next, so the release is timed from here and not
        // from zero.
        const double start = clock->now();
        ReleaseAt(start + 1.0);
        TravelToItsEnd(0, kDriveMinus);
        clock->setObserver(nullptr);
        // One second at half override moves 8.33, to -108.33. The tolerance of 0.1 allows for
        // about six paces of 1 ms at full jog speed.
        EXPECT_NEAR(Position(0), -100.0 - c.moved, 0.1);
        // Jogging away from the reference point puts its lamp out.
        EXPECT_EQ(Of(Take(), WM_CON_REF_LAMP), (std::vector<std::pair<WPARAM, LPARAM>>{{0, 0}}));
    }
}

TEST_F(ManualMotionTest, JogWithTheFeedOverrideAtZeroDoesNotMoveButRapidDoes)
{
    controller->Drive(1)->SetMachinePosition(-100.0);
    controller->State().SetFeedOverride(0.0);
    // No release is scheduled: a jog at zero feed has to end by itself, or this call would not
    // return.
    TravelToItsEnd(1, kDriveMinus);
    EXPECT_EQ(Position(1), -100.0);

    // Rapid ignores the feed override: rapid override 0.25 is 250 per second.
    controller->State().SetRapid(1);
    controller->State().SetRapidOverride(0.25);
    // A tenth of a second at 250 per second is 25, from -100 to -125; one pace of 1 ms is 0.25,
    // hence the wider tolerance.
    ReleaseAt(clock->now() + 0.1);
    TravelToItsEnd(1, kDriveMinus);
    clock->setObserver(nullptr);
    EXPECT_NEAR(Position(1), -125.0, 0.3);
}

TEST_F(ManualMotionTest, JogToTheEndRaisesTheOverTravelAlarmAndMovingBackClearsOnlyTheAxisCode)
{
    CDriver& x = *controller->Drive(0);
    // Only 2 short of the minus end and with no release scheduled, so the end of travel is what
    // stops the jog, at exactly -GetTravel().
    x.SetMachinePosition(-x.GetTravel() + 2.0);
    TravelToItsEnd(0, kDriveMinus);
    EXPECT_EQ(Position(0), -x.GetTravel());
    EXPECT_EQ(x.GetAlarmCode(), kCodeMinusLimitX);
    EXPECT_TRUE(controller->State().IsAlarm(TravelLimitAlarm(kCodeMinusLimitX)));

    // INC gives a move back of known length, 1.0 away from the end, which is enough to clear the
    // drive's code.
    controller->State().SetMode(kModeInc);
    controller->State().SetJogIncrement(1.0);
    TravelToItsEnd(0, kDrivePlus);
    EXPECT_NEAR(Position(0), -x.GetTravel() + 1.0, 1e-9);
    EXPECT_EQ(x.GetAlarmCode(), kNoAxisCode);
    EXPECT_TRUE(controller->State().IsAlarm(TravelLimitAlarm(kCodeMinusLimitX)));  // until reset
}

TEST_F(ManualMotionTest, IncMovesOneIncrementAtFiveHundredPerMinuteWhateverTheKeyDoes)
{
    controller->State().SetMode(kModeInc);
    controller->State().SetJogIncrement(0.1);
    controller->Drive(2)->SetMachinePosition(-50.0);
    controller->SetManualStop(1);  // a released key does not cut an increment short
    const double start = clock->now();
    TravelToItsEnd(2, kDriveMinus);
    EXPECT_NEAR(Position(2), -50.1, 1e-9);
    // An increment of 0.1 at 8.33 per second takes 0.012 s. At the jog speed of 1000 it would take
    // half that, well outside the tolerance of two paces.
    EXPECT_NEAR(clock->now() - start, 0.1 / (500.0 / 60.0), 0.002);
}

TEST_F(ManualMotionTest, ReferenceReturnReachesZeroLightsTheLampAndClearsAlarmFourWithTheLastAxis)
{
    controller->PowerOn(true);
    ASSERT_TRUE(controller->State().IsAlarm(kAlarmReferenceNeeded));
    controller->State().SetMode(kModeRef);
    // Drops the notices of powering on, so that the lists at the end hold only what the reference
    // returns sent.
    Take();

    controller->Drive(0)->SetMachinePosition(-20.0);
    TravelToItsEnd(0, kDrivePlus);
    controller->Drive(1)->SetMachinePosition(0.0);  // already there: referenced at once
    TravelToItsEnd(1, kDrivePlus);
    // Two of the three axes are referenced, which is not enough to clear the alarm.
    EXPECT_TRUE(controller->State().IsAlarm(kAlarmReferenceNeeded));

    controller->Drive(2)->SetMachinePosition(-100.0);
    const double start = clock->now();
    TravelToItsEnd(2, kDrivePlus);
    EXPECT_EQ(Position(2), 0.0);
    // From -100 at 10000 per minute, or 166.67 per second, the return takes 0.6 s.
    EXPECT_NEAR(clock->now() - start, 100.0 / (10000.0 / 60.0), 0.003);
    EXPECT_TRUE(controller->Drive(2)->IsReferenced());
    EXPECT_FALSE(controller->State().IsAlarm(kAlarmReferenceNeeded));

    const auto notices = Take();
    // Each lamp notice pairs an axis with its new state, so every axis reports once, in the order
    // referenced, the one already at zero included.
    EXPECT_EQ(Of(notices, WM_CON_REF_LAMP), (std::vector<std::pair<WPARAM, LPARAM>>{{0, 1}, {1, 1}, {2, 1}}));
    EXPECT_EQ(Of(notices, WM_CON_ALARM),
              (std::vector<std::pair<WPARAM, LPARAM>>{Alarm(kAlarmReferenceNeeded, false)}));
}

TEST_F(ManualMotionTest, AReleasedReferenceReturnLeavesTheAxisUnreferenced)
{
    controller->State().SetMode(kModeRef);
    controller->Drive(2)->SetMachinePosition(-100.0);
    ReleaseAt(clock->now() + 0.1);
    TravelToItsEnd(2, kDrivePlus);
    clock->setObserver(nullptr);
    // In 0.1 s the axis covers 16.67 of the 100, so it stops near -83.33, short of the reference
    // point.
    EXPECT_NEAR(Position(2), -100.0 + 10000.0 / 60.0 * 0.1, 0.3);
    EXPECT_FALSE(controller->Drive(2)->IsReferenced());
    EXPECT_TRUE(Of(Take(), WM_CON_REF_LAMP).empty());
}

TEST_F(ManualMotionTest, TravelKeysAreRefusedWithoutPowerInEmergencyStopUnderLocksAndOutsideTheManualModes)
{
    const struct {
        const char* name;
        void (*prepare)(CMachineControllor&);
        unsigned char axis;
    } cases[] = {
        {"unpowered", [](CMachineControllor& c) { c.State().SetPowered(false); }, 0},
        {"emergency stop", [](CMachineControllor& c) { c.State().ToggleEStop(); }, 0},
        {"machine lock", [](CMachineControllor& c) { c.State().ToggleMachineLock(); }, 0},
        {"Z lock on Z", [](CMachineControllor& c) { c.State().ToggleZLock(); }, 2},
        {"MEM", [](CMachineControllor& c) { c.State().SetMode(kModeMem); }, 0},
        {"WHEEL", [](CMachineControllor& c) { c.State().SetMode(kModeWheel); }, 0},
        {"no such axis", [](CMachineControllor&) {}, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Bind();
        // Runs on a new controller each time, so every refusal has a single cause.
        c.prepare(*controller);
        controller->Drive(0)->SetMachinePosition(-100.0);
        controller->Drive(2)->SetMachinePosition(-100.0);
        TravelToItsEnd(c.axis, kDriveMinus);
        // X and Z are both checked whichever key was pressed, so the key for axis 3 must not move
        // either of them.
        EXPECT_EQ(Position(0), -100.0);
        EXPECT_EQ(Position(2), -100.0);
    }
}

TEST_F(ManualMotionTest, EmergencyStopEndsARunningJog)
{
    controller->Drive(0)->SetMachinePosition(-100.0);
    // The observer is called again after 0.5 s, and the IsEStop() check keeps the stop to a single
    // call. The expected distance counts from clock time 0: half a second at 16.67 per second is
    // 8.33.
    clock->setObserver([this](double now) {
        if (now >= 0.5 && !controller->State().IsEStop())
            controller->EmergencyStop();
    });
    TravelToItsEnd(0, kDriveMinus);
    clock->setObserver(nullptr);
    EXPECT_NEAR(Position(0), -100.0 - 1000.0 / 60.0 * 0.5, 0.1);
}

}  // namespace
