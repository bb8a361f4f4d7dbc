// The feed override knob scales the programmed feed of an automatic move:
// set before the move, and turned while the move runs.
#include "motion_fixture.h"

#include <cmath>

namespace {

constexpr double kTick = 0.001;
// 10√2 mm at the programmed 600 mm/min (10 mm/s).
constexpr double kDiagonal = 10.0 * 1.41421356;
constexpr double kFeedPerSecond = 10.0;

using FeedOverrideTest = MotionFixture;

TEST_F(FeedOverrideTest, AHalfOverrideSetBeforeTheMoveDoublesItsTime)
{
    StartCycle();
    controller->SetFeedOverride(0.5);
    controller->MoveTo(-10.0, -10.0, 0.0, 600.0);

    EXPECT_EQ(Position(0), -10.0);
    EXPECT_EQ(Position(1), -10.0);
    EXPECT_NEAR(clock->now(), kDiagonal / (kFeedPerSecond * 0.5), 2 * kTick);
}

TEST_F(FeedOverrideTest, TurningTheKnobDuringAMoveSlowsItsRest)
{
    StartCycle();
    controller->MoveTo(-1.0, 0.0, 0.0, 600.0);  // the programmed feed is now known
    const double start = clock->now();
    bool turned = false;
    clock->setObserver([&](double now) {
        if (!turned && now - start >= 0.5) {
            turned = true;
            controller->SetFeedOverride(0.5);
        }
    });
    controller->MoveTo(-11.0, -10.0, 0.0, 600.0);
    clock->setObserver(nullptr);

    // Half a second at full feed, the rest at half of it.
    const double rest = kDiagonal - 0.5 * kFeedPerSecond;
    EXPECT_EQ(Position(0), -11.0);
    EXPECT_NEAR(clock->now() - start, 0.5 + rest / (kFeedPerSecond * 0.5), 3 * kTick);
}

}  // namespace
