#include "motion_fixture.h"

#include <cmath>
#include <mutex>
#include <thread>
#include <vector>

namespace {

constexpr double kTick = 0.001;
constexpr double kDiagonalSeconds = 1.41421356;  // 10√2 mm at 10 mm/s
// Scene frames are floats moved step by step: after thousands of steps they
// are a few hundredths off the drives' doubles, whereas a frame left behind by
// one pass (or moved twice) is off by a whole step or more.
constexpr double kFrameRounding = 0.05;

using MotionLoopTest = MotionFixture;

TEST_F(MotionLoopTest, ADiagonalMoveArrivesOnBothAxesInOnePassExactlyOnTarget)
{
    StartCycle();
    std::vector<std::pair<double, double>> passes;  // X and Y at each pace
    clock->setObserver([&](double) { passes.emplace_back(Position(0), Position(1)); });
    controller->MoveTo(-10.0, -10.0, 0.0, 600.0);
    clock->setObserver(nullptr);

    EXPECT_EQ(Position(0), -10.0);
    EXPECT_EQ(Position(1), -10.0);
    EXPECT_EQ(Position(2), 0.0);
    EXPECT_NEAR(clock->now(), kDiagonalSeconds, kTick);
    // The pass before the last had both axes still short of the target.
    ASSERT_FALSE(passes.empty());
    EXPECT_GT(passes.back().first, -10.0);
    EXPECT_GT(passes.back().second, -10.0);
    // The model followed: the table moves against X and Y under the spindle.
    EXPECT_NEAR(carrierFrame._41, 10.0, 1e-4);
    EXPECT_NEAR(tableFrame._43, 10.0, 1e-4);
    EXPECT_TRUE(controller->IsProgramRunning());
}

TEST_F(MotionLoopTest, AMoveToItsOwnStartEndsInTheFirstPass)
{
    StartCycle();
    controller->MoveTo(0.0, 0.0, 0.0, 600.0);
    EXPECT_EQ(clock->paces(), 0u);
    EXPECT_EQ(Position(0), 0.0);
}

TEST_F(MotionLoopTest, HoldStopsTheAxesAndReleaseContinuesWithoutAJump)
{
    StartCycle();
    std::mutex m;
    std::vector<double> xs;
    bool pressed = false;
    clock->setObserver([&](double now) {
        std::lock_guard lk(m);
        xs.push_back(Position(0));
        if (!pressed && now >= 0.5) {
            pressed = true;
            controller->FeedHold();
        }
    });
    std::thread run([&] { controller->MoveTo(-10.0, -10.0, 0.0, 600.0); });
    ASSERT_TRUE(WaitUntil([&] { return controller->IsFeedHold(); }));
    const double heldAt = Position(0);
    clock->advance(3.0);
    EXPECT_EQ(Position(0), heldAt);  // nothing moves while held
    controller->ReleaseHold();
    run.join();
    clock->setObserver(nullptr);

    EXPECT_EQ(Position(0), -10.0);
    EXPECT_EQ(Position(1), -10.0);
    EXPECT_NEAR(clock->now(), kDiagonalSeconds + 3.0, 2 * kTick);
    // No pass moved X by more than one step of 1 ms at 10 mm/s (along the diagonal).
    const double step = 10.0 * kTick / std::sqrt(2.0);
    for (std::size_t i = 1; i < xs.size(); ++i)
        ASSERT_LE(std::fabs(xs[i] - xs[i - 1]), step + 1e-9) << "pass " << i;
}

TEST_F(MotionLoopTest, OverTravelStopsTheAxisAtItsEndWhileTheOtherKeepsItsPassPosition)
{
    conGetMachineParams()->xTravel = 50.0f;
    Bind();
    StartCycle();
    double yBefore = 0.0;
    clock->setObserver([&](double) { yBefore = Position(1); });
    controller->MoveTo(-60.0, -10.0, 0.0, 600.0);
    clock->setObserver(nullptr);

    EXPECT_EQ(Position(0), -50.0);
    EXPECT_EQ(controller->Drive(0)->GetAlarmCode(), 3);
    EXPECT_TRUE(controller->State().IsAlarm(9));
    EXPECT_EQ(Position(1), yBefore);  // Y did not step in the pass that stopped X
    EXPECT_NEAR(Position(1), -10.0 * 50.0 / 60.0, 0.01);
    EXPECT_FALSE(controller->IsProgramRunning());
    EXPECT_FALSE(controller->Interpolation().IsRunning());
    // Model and readouts agree after the alarm (up to the rounding that
    // thousands of small steps leave in the float frames).
    EXPECT_NEAR(carrierFrame._41, 50.0, kFrameRounding);
    EXPECT_NEAR(tableFrame._43, -Position(1), kFrameRounding);
}

TEST_F(MotionLoopTest, ATipDrivenBelowTheViseBaseStopsTheCycleWithTheCollisionCode)
{
    StartCycle();
    controller->MoveTo(0.0, 0.0, -250.0, 6000.0);

    EXPECT_EQ(controller->Drive(0)->GetAlarmCode(), kCodeCollisionPlusX);
    EXPECT_FALSE(controller->IsProgramRunning());
    // The tip rests on the vise base (nose 200 above it), and the model with it.
    EXPECT_NEAR(Position(2), -200.0, 1e-9);
    EXPECT_NEAR(controller->SpindlePosition().z, kSpindleHeight - 200.0, 1e-9);
    EXPECT_NEAR(spindleFrame._42, kSpindleHeight - 200.0, kFrameRounding);
    wchar_t text[64] = L"unchanged";
    controller->GetAlarmInfo(text, 64);
    EXPECT_STREQ(text, controller->AlarmTextAt(6));
}

TEST_F(MotionLoopTest, ALongStalledPassNeverDropsTheToolBelowItsTarget)
{
    // The target leaves the tip 50 above the vise base; one pass stalls for a
    // second (100 at this feed), so the step just taken is longer than what
    // is left to go.
    StartCycle();
    bool stalled = false;
    clock->setObserver([&](double) {
        if (!stalled) {
            stalled = true;
            clock->advance(1.0);
        }
    });
    controller->MoveTo(0.0, 0.0, -150.0, 6000.0);
    clock->setObserver(nullptr);

    EXPECT_NEAR(Position(2), -150.0, 1e-9);
    EXPECT_EQ(controller->Drive(0)->GetAlarmCode(), 255);
    EXPECT_TRUE(controller->IsProgramRunning());
}

TEST_F(MotionLoopTest, AnXMoveOfTheTipIntoTheViseStopsTheCycleWithTheCollisionCode)
{
    // A tall vise body 20 wide, centred 30 to the minus side of the tip: the
    // table brings it to the tip after 20 of X minus.
    D3DXMATRIX viseFrame = Placed(-30.0f, 0.0f, 0.0f);
    controller->Vise().SetBase(
        CMachinePart(&viseFrame, 0, D3DXVECTOR3(-10.0f, -250.0f, -10.0f), D3DXVECTOR3(10.0f, 250.0f, 10.0f), true));
    StartCycle();
    controller->MoveTo(-40.0, 0.0, 0.0, 600.0);
    EXPECT_EQ(controller->Drive(0)->GetAlarmCode(), kCodeCollisionPlusX);
    EXPECT_FALSE(controller->IsProgramRunning());
    EXPECT_NEAR(Position(0), -20.0, 0.02);
    EXPECT_NEAR(viseFrame._41, -30.0f - Position(0), kFrameRounding);  // the vise rode on the table
}

TEST_F(MotionLoopTest, AStockContactStopsTheCycleWithTheContactCode)
{
    model.contactAxis = 0;
    model.contactResult = 1;
    model.contactDistance = 0.0;
    StartCycle();
    controller->MoveTo(-10.0, 0.0, 0.0, 600.0);
    EXPECT_EQ(controller->Drive(0)->GetAlarmCode(), kCodeContactPlusX);
    EXPECT_FALSE(controller->IsProgramRunning());
    EXPECT_EQ(model.edgeTouch.load(), 1);
}

TEST_F(MotionLoopTest, DryRunInMemMovesTheReadoutsButNotTheModel)
{
    controller->State().ToggleDryRun();
    controller->State().SetMode(kModeMem);
    StartCycle();
    controller->MoveTo(-10.0, -5.0, 0.0, 600.0);
    EXPECT_EQ(Position(0), -10.0);
    EXPECT_EQ(Position(1), -5.0);
    EXPECT_EQ(carrierFrame._41, 0.0f);
    EXPECT_EQ(tableFrame._43, 0.0f);
}

TEST_F(MotionLoopTest, FeedZeroRaisesItsAlarmAndWaitsWithoutSteppingUntilStop)
{
    StartCycle();
    std::thread run([&] { controller->MoveTo(-10.0, 0.0, 0.0, 0.0); });
    ASSERT_TRUE(WaitUntil([&] { return controller->State().IsAlarm(kAlarmFeedZero); }));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(clock->paces(), 0u);  // asleep, not pacing
    EXPECT_EQ(Position(0), 0.0);
    controller->StopCycle();
    run.join();
    EXPECT_EQ(Position(0), 0.0);
}

TEST_F(MotionLoopTest, InstantModeOnlyAddsTheMoveTimeToTheEstimate)
{
    controller->SetInstantMode(1);
    StartCycle();
    controller->MoveTo(-30.0, -40.0, 0.0, 600.0);  // 50 mm at 10 mm/s
    EXPECT_EQ(Position(0), 0.0);
    EXPECT_DOUBLE_EQ(controller->RunClock().Estimate(), 5.0);
    EXPECT_EQ(controller->LastMoveTarget().x, -30.0);
}

TEST_F(MotionLoopTest, StepAxisStepsTowardTheTargetAndKnowsArrival)
{
    EXPECT_EQ(controller->StepAxis(0, -1, -5.0, 2.0, 0.0, 1.5), 1);  // cut to the remaining 1.5
    EXPECT_EQ(Position(0), -1.5);
    // A target at 0 is not "arrived" from elsewhere.
    EXPECT_EQ(controller->StepAxis(0, 1, 0.0, 1.0, -1.5, 1.5), 1);
    EXPECT_EQ(Position(0), -0.5);
    EXPECT_EQ(controller->StepAxis(0, -1, -0.5, 1.0, -0.5, 0.0), 2);
    controller->Drive(0)->SetLimitAlarm(3);
    EXPECT_EQ(controller->StepAxis(0, -1, -5.0, 1.0, -1.5, 3.5), 0);  // an axis alarm refuses
}

}  // namespace
