// The operator's exports: each reaches the controller singleton, and without
// one returns its neutral value; the override keys' own checks.
#include "controller/exports/controller_instance.h"
#include "controller/system_controller.h"
#include "operator_fixture.h"

namespace {

// Runs without the fixture, so no controller is installed. The void exports only have to return,
// and those that report a state must answer 0.
TEST(OperatorExportsWithoutControllerTest, ReturnNeutralValuesAndDoNothing)
{
    // An assert, not an expect: with a controller installed, the calls below would act on it and
    // their results would prove nothing.
    ASSERT_EQ(ControllerInstance(), nullptr);
    double fraction = 0.5;
    unsigned char up = 1;
    conOnPowerOnControllor(1);
    conOnReset();
    conOnOpenDoor();
    conOnTravelAxis(0, 1);
    conStopTravelAxis(1);
    conOnRotateMainSpindle(1);
    conOnChangeTool();
    conOnRotateTurretCW();
    conLocate();
    conSel_X1();
    conRapidRateChange(&up);
    conSetFeedrate(&fraction);
    conSetSpindleV(100.0);
    conSetAVMainSpindle(100.0);
    conOnJogAxisByHnd(1.0f);
    conOnSelAxis(0.0f);
    conOnSelIncRate(0.0f);
    conSetSystem(1);
    EXPECT_EQ(conEmergencyStop(), 0);
    EXPECT_EQ(conSbk(), 0);
    EXPECT_EQ(conPrgLock(), 0);
    EXPECT_EQ(conSkip(), 0);
    EXPECT_EQ(conDry(), 0);
    EXPECT_EQ(conWater(), 0);
    EXPECT_EQ(conIn_EnableRapid(), 0);
    EXPECT_EQ(conSel_25P(), 0);
    EXPECT_EQ(conSetRapidRate(0.5), 0);
    EXPECT_EQ(conSetSpRate(&fraction), 0);
}

// The fixture's controller handed to the library as its singleton; the
// library keeps it once replaced.
class OperatorExportsTest : public OperatorFixture {
protected:
    // The base must build the controller first. The exports take no controller argument, so they
    // reach this one only once it is installed as the singleton.
    void SetUp() override
    {
        OperatorFixture::SetUp();
        conSetController(controller.get());
    }

    // The order matters: the worker threads end while the controller is still installed, then the
    // singleton is cleared. The fixture gives up its pointer without deleting, because the library
    // still holds the object.
    void TearDown() override
    {
        controller->QuitThreads();
        conSetController(nullptr);
        static_cast<void>(controller.release());
        OperatorFixture::TearDown();
    }

    CControlState& State() { return controller->State(); }
};

TEST_F(OperatorExportsTest, RapidNotchKeysNeedPowerAndTheRapidSwitch)
{
    EXPECT_EQ(conSel_25P(), 0);  // rapid off
    EXPECT_EQ(State().RapidOverride(), 1.0);

    EXPECT_EQ(conIn_EnableRapid(), 1);
    // F0 is a tenth of the rapid, not a standstill.
    const struct {
        unsigned char (*key)();
        double fraction;
    } notches[] = {{conSel_F0, 0.1}, {conSel_25P, 0.25}, {conSel_50P, 0.5}, {conSel_100P, 1.0}};
    for (const auto& notch : notches) {
        EXPECT_EQ(notch.key(), 1);
        EXPECT_EQ(State().RapidOverride(), notch.fraction);
    }

    conOnPowerOnControllor(0);
    EXPECT_EQ(conIn_EnableRapid(), 0);
    EXPECT_EQ(conSetRapidRate(0.5), 0);
    // The loop ended on the 100 % notch, so 1.0 here shows that the refused 0.5 was not stored.
    EXPECT_EQ(State().RapidOverride(), 1.0);
}

// A step goes to the neighbouring notch: 0.25 goes up to 0.5 or down to 0.1. The end notches hold,
// and 0.3, which is no notch, stays as it is in both directions.
TEST_F(OperatorExportsTest, RapidOverrideStepsFollowTheNotchesAndLeaveOtherValues)
{
    const struct {
        double from;
        unsigned char up;
        double to;
    } cases[] = {
        {0.1, 1, 0.25}, {0.25, 1, 0.5}, {0.5, 1, 1.0}, {1.0, 1, 1.0}, {0.3, 1, 0.3},
        {1.0, 0, 0.5},  {0.5, 0, 0.25}, {0.25, 0, 0.1}, {0.1, 0, 0.1}, {0.3, 0, 0.3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << (c.up ? " up" : " down"));
        State().SetRapidOverride(c.from);
        unsigned char up = c.up;
        conRapidRateChange(&up);
        EXPECT_EQ(State().RapidOverride(), c.to);
    }
    State().SetPowered(false);
    unsigned char up = 1;
    State().SetRapidOverride(0.1);
    conRapidRateChange(&up);
    // With power the same key would have given 0.25.
    EXPECT_EQ(State().RapidOverride(), 0.1);
}

TEST_F(OperatorExportsTest, IncrementKeysAndSpindleSpeedNeedNoPower)
{
    State().SetPowered(false);
    const struct {
        void (*key)();
        double mm;
    } keys[] = {{conSel_X1, 0.001}, {conSel_X10, 0.01}, {conSel_X100, 0.1}, {conSel_X1000, 1.0}};
    for (const auto& key : keys) {
        key.key();
        EXPECT_EQ(State().JogIncrement(), key.mm);
    }
    conSetSpindleV(800.0);
    EXPECT_EQ(controller->SpindleSpeed(), 800.0);
    // Neither the increment keys nor the speed posts a message.
    EXPECT_TRUE(Take().empty());
}

TEST_F(OperatorExportsTest, SpindleOverrideRecomputesTheSpindleAndRepostsTheFeed)
{
    double half = 0.5;
    State().SetPowered(false);
    EXPECT_EQ(conSetSpRate(&half), 0);
    EXPECT_EQ(State().SpindleOverride(), 1.0);

    State().SetPowered(true);
    conSetSpindleV(1000.0);
    EXPECT_EQ(conSetSpRate(&half), 1);
    // 1000 rpm at half override is about 52.36 rad/s. The rounded pi has to match the
    // controller's: full precision would differ by about 8e-7, far more than the tolerance.
    EXPECT_NEAR(controller->SpindleAngularSpeed(), 1000.0 / 60.0 * 2.0 * 3.1415927 * 0.5, 1e-9);
    EXPECT_EQ(Of(Take(), WM_CON_SPINDLE_TOOL).size(), 1u);

    // The angular speed of a given speed leaves S alone.
    conSetAVMainSpindle(2000.0);
    // The override of one half still applies to the given speed, which makes about 104.72 rad/s.
    EXPECT_NEAR(controller->SpindleAngularSpeed(), 2000.0 / 60.0 * 2.0 * 3.1415927 * 0.5, 1e-9);
    EXPECT_EQ(controller->SpindleSpeed(), 1000.0);
    EXPECT_EQ(recording_host::HostCallsOf("soundVol").back(), (recording_host::HostCall{"soundVol", kSoundSpindle, -10}));
}

TEST_F(OperatorExportsTest, SwitchesToggleThroughTheControllerAndBlockSkipReachesTheInterpreter)
{
    EXPECT_EQ(conSbk(), 1);
    EXPECT_EQ(conSbk(), 0);
    EXPECT_EQ(conM00Stop(), 0);  // on after power-on defaults
    EXPECT_EQ(conWater(), 1);
    // Coolant on is reported as M08. The exact list also shows that the single block and M00
    // switches post no M code.
    EXPECT_EQ(Of(Take(), WM_CON_MCODE), (std::vector<std::pair<WPARAM, LPARAM>>{{8, 0}}));
    EXPECT_EQ(conSkip(), 1);
    EXPECT_EQ(State().IsBlockSkip(), 1);

    State().SetPowered(false);
    EXPECT_EQ(conLatheLock(), 0);
    EXPECT_EQ(conPrgLock(), 0);  // on at creation; toggles unpowered
    // The second press tells a toggle from a refusal: a key that needed power would answer 0 both
    // times.
    EXPECT_EQ(conPrgLock(), 1);
}

TEST_F(OperatorExportsTest, TravelAndHandwheelExportsMoveTheAxes)
{
    conGetMachineParams()->jogSpeed = 1000.0f;
    // Starting at -50 leaves room to move both ways.
    controller->Drive(1)->SetMachinePosition(-50.0);
    conOnTravelAxis(1, 2);  // no such direction
    EXPECT_FALSE(controller->IsWorkerThreadRunning(kThreadManualMotion));
    conSetCurAxis(2);
    EXPECT_EQ(controller->JogAxis(), 2);

    State().SetMode(kModeInc);
    State().SetJogIncrement(1.0);
    conOnTravelAxis(1, 1);
    // The jog runs on a worker thread, so the position is final only after that thread has ended.
    ASSERT_TRUE(WaitUntil([&] { return !controller->IsWorkerThreadRunning(kThreadManualMotion); }));
    EXPECT_NEAR(Position(1), -51.0, 1e-9);
    // The travel key also selects its axis, replacing the 2 set above.
    EXPECT_EQ(controller->JogAxis(), 1);

    conSetSystem(1);  // the handwheel in INC
    conOnSelAxis(-0.7853982f);
    conOnSelIncRate(-1.5707964f);
    for (int i = 0; i < 10; ++i)
        conOnJogAxisByHnd(0.0063f);
    // The ten small turns together add 1 mm, from -51 back to -50: a positive turn moves the axis
    // towards plus.
    EXPECT_NEAR(Position(1), -50.0, 1e-9);
}

TEST_F(OperatorExportsTest, TheModeKeysSwitchTheSystemControllerFirstThenTheMachine)
{
    CSystemController system(L"");
    conSysSetSysController(&system);
    // A running cycle is needed to show that the mode change ends it.
    StartCycle();
    conSysModeSelect(kModeInc);
    // The system controller is a local object, so the library's pointer to it is cleared before it
    // goes out of scope.
    conSysSetSysController(nullptr);
    EXPECT_EQ(system.Mode(), kModeInc);
    EXPECT_EQ(State().GetMode(), kModeInc);
    EXPECT_FALSE(controller->IsProgramRunning());
    EXPECT_EQ(Of(Take(), WM_CON_ACTUAL_FEED), (std::vector<std::pair<WPARAM, LPARAM>>{{500000, 0}}));
}

}  // namespace
