// The handwheel: the detents of its two knobs, the pulses that add up to one
// increment, and the modes and switches that let it move an axis.
#include "controller/operator/handwheel_knobs.h"
#include "operator_fixture.h"

#include <optional>

namespace {

// The detent angles are in radians: 0.7853982 is pi/4 and 1.5707964 is pi/2. The knob functions
// are tested for exact equality with these floats, so a rounded constant here would select
// nothing.
constexpr float kQuarter = 0.7853982f;
constexpr float kHalf = 1.5707964f;
// Nine pulses turn the wheel 0.0567, too little for a step; ten turn it 0.063, enough for one.
constexpr float kPulse = 0.0063f;

class HandwheelTest : public OperatorFixture {
protected:
    void SetUp() override
    {
        OperatorFixture::SetUp();
        Ready();
    }

    // WHEEL mode, X at -50 with the 0.01 increment.
    void Ready()
    {
        // Minus 50 leaves room to move both ways, as travel on the plus side ends at 0.
        controller->State().SetMode(kModeWheel);
        controller->SelectHandwheelAxis(0.0f);       // X
        controller->SelectHandwheelIncrement(0.0f);  // 0.01
        controller->Drive(0)->SetMachinePosition(-50.0);
    }

    void Pulses(int count, float angle = kPulse)
    {
        // Each pulse has to be a call of its own: one call with the summed angle yields at most
        // one increment.
        for (int i = 0; i < count; ++i)
            controller->HandwheelStep(angle);
    }
};

TEST(HandwheelKnobsTest, OnlyTheDetentAnglesSelect)
{
    // The increments are the floats 0.001f, 0.01f and 0.1f widened to double, which is why they
    // carry the extra digits and can be compared exactly. At kQuarter the axis knob has no axis,
    // but the increment knob still has a value.
    const struct {
        float angle;
        std::optional<unsigned char> axis;
        std::optional<double> increment;
    } cases[] = {
        {kQuarter, std::nullopt, 0.0010000000474974513},
        {0.0f, 0, 0.009999999776482582},
        {-kQuarter, 1, 0.10000000149011612},
        {-kHalf, 2, 1.0},
        {kHalf, std::nullopt, std::nullopt},
        {0.5f, std::nullopt, std::nullopt},
        {-0.785398f, std::nullopt, std::nullopt},  // near a detent is not on it
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.angle);
        EXPECT_EQ(handwheel::AxisAt(c.angle), c.axis);
        EXPECT_EQ(handwheel::IncrementAt(c.angle), c.increment);
    }
}

TEST_F(HandwheelTest, TheAxisKnobAtTheOffDetentSwitchesOffAndKeepsTheAxis)
{
    // Axis 2 is chosen first because Ready() left X, number 0, selected; an axis that was reset
    // instead of kept would then show.
    controller->SelectHandwheelAxis(-kHalf);
    EXPECT_EQ(controller->HandwheelAxis(), 2);
    controller->SelectHandwheelAxis(kQuarter);
    EXPECT_TRUE(controller->IsHandwheelOff());
    EXPECT_EQ(controller->HandwheelAxis(), 2);
    controller->SelectHandwheelAxis(0.3f);  // between detents: on, axis kept
    EXPECT_FALSE(controller->IsHandwheelOff());
    EXPECT_EQ(controller->HandwheelAxis(), 2);
    controller->SelectHandwheelAxis(0.0f);
    EXPECT_EQ(controller->HandwheelAxis(), 0);

    // The same for the other knob: -kHalf picks 1.0, and 0.5 lies on no detent, so 1.0 has to stay
    // instead of the 0.01 from Ready().
    controller->SelectHandwheelIncrement(-kHalf);
    controller->SelectHandwheelIncrement(0.5f);
    EXPECT_EQ(controller->State().HandwheelIncrement(), 1.0);
}

TEST_F(HandwheelTest, TenPulsesMoveOneIncrementAndTheWheelStartsAgainFromZero)
{
    // Read back rather than written as 0.01: the stored value is 0.00999999977..., and the
    // difference of about 2e-10 is larger than the tolerance of 1e-12.
    const double increment = controller->State().HandwheelIncrement();
    Pulses(9);
    EXPECT_EQ(Position(0), -50.0);
    Pulses(1);
    EXPECT_NEAR(Position(0), -50.0 + increment, 1e-12);
    // Nine further pulses separate a wheel that restarts from zero from one that keeps its angle,
    // which would step again at once.
    Pulses(9);
    EXPECT_NEAR(Position(0), -50.0 + increment, 1e-12);

    // However far the wheel turns in one pulse, one increment; backwards is minus.
    controller->HandwheelStep(-5.0f);
    // The nine pulses before left 0.0567 on the wheel, so about -4.94 remains after the step of
    // -5. That is many pulses' worth, yet it takes back just the one increment.
    EXPECT_NEAR(Position(0), -50.0, 1e-12);
    EXPECT_EQ(controller->JogDirection(), kDriveMinus);
}

TEST_F(HandwheelTest, NothingMovesWhenTheWheelMayNotMoveIt)
{
    const struct {
        const char* name;
        void (*prepare)(CMachineControllor&);
    } cases[] = {
        {"knob at the off detent", [](CMachineControllor& c) { c.SelectHandwheelAxis(kQuarter); }},
        {"unpowered", [](CMachineControllor& c) { c.State().SetPowered(false); }},
        {"emergency stop", [](CMachineControllor& c) { c.State().ToggleEStop(); }},
        {"JOG on a WHEEL-only panel", [](CMachineControllor& c) { c.State().SetMode(kModeJog); }},
        {"WHEEL on a JOG and INC panel", [](CMachineControllor& c) { c.SetPanelStyle(1); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new controller, so a switch thrown by the case before cannot be the
        // reason nothing moves. prepare has to follow Ready(), which would otherwise set the mode
        // back to WHEEL.
        Bind();
        Watch();
        Ready();
        c.prepare(*controller);
        // Twenty pulses would be two increments if the wheel were accepted.
        Pulses(20);
        EXPECT_EQ(Position(0), -50.0);
        EXPECT_TRUE(recording_host::HostCalls().empty());
    }
}

TEST_F(HandwheelTest, APanelWithHandwheelInJogAndIncMovesThere)
{
    controller->SetPanelStyle(1);
    for (const std::int32_t mode : {kModeJog, kModeInc}) {
        controller->State().SetMode(mode);
        // Read anew for each mode, since the JOG round has already moved X.
        const double before = Position(0);
        Pulses(10);
        EXPECT_GT(Position(0), before);
    }
}

TEST_F(HandwheelTest, AtTheEndOfTravelThePulseRaisesTheAlarmAndTurningBackClearsOnlyTheAxisCode)
{
    // With the 0.01 increment the step would end at +0.005, past the end of travel at 0, so the
    // axis stops at exactly 0.
    controller->Drive(0)->SetMachinePosition(-0.005);
    Pulses(10);
    EXPECT_EQ(Position(0), 0.0);
    EXPECT_EQ(controller->Drive(0)->GetAlarmCode(), kCodePlusLimitX);
    EXPECT_TRUE(controller->State().IsAlarm(TravelLimitAlarm(kCodePlusLimitX)));
    EXPECT_EQ(recording_host::HostCallsOf("soundCtrl").back(),
              (recording_host::HostCall{"soundCtrl", kSoundFeedMotion, 0}));

    // The turned angle was kept: turning back by the same pulses first
    // winds it down, then moves.
    Pulses(10, -kPulse);
    // The kept angle of 0.063 is only brought back to about zero by these ten pulses; the next ten
    // build up -0.063 and make the step.
    EXPECT_EQ(Position(0), 0.0);
    Pulses(10, -kPulse);
    EXPECT_LT(Position(0), 0.0);
    // The drive's own code and the controller's alarm are separate records: moving off the end
    // clears the first and leaves the second standing.
    EXPECT_EQ(controller->Drive(0)->GetAlarmCode(), kNoAxisCode);
    EXPECT_TRUE(controller->State().IsAlarm(TravelLimitAlarm(kCodePlusLimitX)));
}

}  // namespace
