// Moves that end exactly on an end of an axis' travel (a reference return
// ends on the plus end): the axis lands on the end with no over-travel
// alarm, whatever the start point and however the steps happened to fall.
#include "motion_fixture.h"

#include <platform/motion_clock.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>

namespace {

constexpr double kRapid = 10000.0;    // mm/min, the shipped rapid traverse
constexpr double kFastFeed = 3.0e6;  // 50 m/s: keeps the real-clock sweep short
constexpr int kStartPoints = 20;

class TravelEndTest : public MotionFixture {
protected:
    // The Z travel stays clear of the vise base (the nose is 200 above it).
    void SetTravels()
    {
        conGetMachineParams()->xTravel = 500.0f;
        conGetMachineParams()->yTravel = 400.0f;
        conGetMachineParams()->zTravel = 150.0f;
    }

    double Travel(int axis) const
    {
        const MACHINEPARAMS& p = *conGetMachineParams();
        return axis == 0 ? p.xTravel : axis == 1 ? p.yTravel : p.zTravel;
    }

    void MoveAxis(int axis, double to, double feed)
    {
        double target[3] = {Position(0), Position(1), Position(2)};
        target[axis] = to;
        controller->MoveTo(target[0], target[1], target[2], feed);
    }

    // From each start point of a sweep along the axis, to a point a whole
    // number of millimetres short of an end (so that at a round feed the
    // steps add up to the distance within rounding), then onto the end; for
    // both ends. Returns the cases that did not land on the end exactly or
    // raised an alarm. Each case starts on a clock of its own from
    // newClock, so the steps fall as in a fresh run.
    template <class NewClock>
    std::string Sweep(int axis, double feed, NewClock newClock)
    {
        std::ostringstream failures;
        const double travel = Travel(axis);
        for (int k = 0; k < kStartPoints; ++k) {
            // Irregular fractions of the travel.
            const double start = -travel * (k + 0.3183) / (kStartPoints + 0.5);
            for (const double end : {-travel, 0.0}) {
                for (const double shortOfEnd : {100.0, std::floor(travel * 0.6)}) {
                    Bind(DefaultWorkerJobs(), newClock());
                    StartCycle();
                    MoveAxis(axis, start, feed);
                    MoveAxis(axis, end == 0.0 ? -shortOfEnd : -travel + shortOfEnd, feed);
                    MoveAxis(axis, end, feed);
                    const int code = controller->Drive(axis)->GetAlarmCode();
                    if (code != 255 || Position(axis) != end || !controller->IsProgramRunning())
                        failures << " axis " << axis << " from " << start << " by " << shortOfEnd << " to " << end
                                 << ": at " << Position(axis) << " code " << code << ";";
                }
            }
        }
        return failures.str();
    }
};

TEST_F(TravelEndTest, MovesToEitherEndLandOnItWithoutAlarmFromEveryStartOnTheManualClock)
{
    SetTravels();
    const auto manual = [] { return std::make_shared<testing_support::ManualClock>(0.001); };
    for (int axis = 0; axis < 3; ++axis) {
        for (const double feed : {kRapid, 6000.0, 3000.0})
            EXPECT_EQ(Sweep(axis, feed, manual), "") << "feed " << feed;
    }
}

TEST_F(TravelEndTest, MovesToEitherEndLandOnItWithoutAlarmFromEveryStartOnTheRealClock)
{
    SetTravels();
    const auto real = std::make_shared<platform::SteadyMotionClock>();
    for (int axis = 0; axis < 3; ++axis)
        EXPECT_EQ(Sweep(axis, kFastFeed, [&] { return real; }), "");
}

TEST_F(TravelEndTest, AMovePastTheEndStillStopsThereWithItsAlarm)
{
    SetTravels();
    Bind();
    StartCycle();
    controller->MoveTo(-500.001, 0.0, 0.0, kRapid);
    EXPECT_EQ(Position(0), -500.0);
    EXPECT_EQ(controller->Drive(0)->GetAlarmCode(), 3);
    EXPECT_FALSE(controller->IsProgramRunning());
}

}  // namespace
