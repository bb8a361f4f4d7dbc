#include "panel/ctrl_rules.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tarvisk::ctrl {

namespace {

constexpr double kFeedValues[kFeedKnobPositions] = {0,   0.02, 0.04, 0.06, 0.08, 0.1,  0.15, 0.2,  0.3,  0.4,  0.5, 0.6,
                                                    0.7, 0.8,  0.9,  0.95, 1.0,  1.05, 1.1,  1.2,  1.3,  1.4,  1.5};
constexpr double kHalfStep = 7.5;

constexpr double kSpindleStep = 0.1;
constexpr double kSpindleMax = 1.5;
constexpr double kTolerance = 1e-6;

}  // namespace

double FeedOverrideAt(int position)
{
    return kFeedValues[std::clamp(position, 0, kFeedKnobPositions - 1)];
}

double FeedKnobClickAngle(const RECT& knob, int x, int y)
{
    const int dy = (knob.top + knob.bottom) / 2 - y - 2;
    const int dx = x - (knob.left + knob.right) / 2 + 1;
    return std::atan2(static_cast<double>(dy), static_cast<double>(dx)) * 180.0 / std::numbers::pi;
}

std::optional<int> FeedKnobPositionAt(double angle)
{
    // The first five run clockwise from -105 to -165; the rest from 180
    // down to -75. Angles are not wrapped round: just below the left
    // horizontal lies between positions 4 and 5 and selects neither.
    for (int position = 0; position < kFeedKnobPositions; ++position) {
        const double centre = position <= 4 ? -105.0 - 15.0 * position : 255.0 - 15.0 * position;
        if (std::fabs(angle - centre) < kHalfStep) return position;
    }
    return std::nullopt;
}

std::optional<double> SpindleOverrideStep(double rate, bool up)
{
    if (up ? rate >= kSpindleMax - kTolerance : rate <= kTolerance) return std::nullopt;
    const double next = std::clamp(rate + (up ? kSpindleStep : -kSpindleStep), 0.0, kSpindleMax);
    // Whole millionths: ten steps down and up again come back to 1.0 exactly.
    return std::round(next * 1e6) / 1e6;
}

bool IsFullSpindleOverride(double rate)
{
    return std::fabs(rate - 1.0) < kTolerance;
}

std::optional<int> RapidStepOf(double rate)
{
    constexpr double kSteps[] = {0.1, 0.25, 0.5, 1.0};
    for (int step = 0; step < 4; ++step)
        if (std::fabs(rate - kSteps[step]) < kTolerance) return step;
    return std::nullopt;
}

void RaisedAlarms::Apply(WPARAM alarm)
{
    const unsigned number = static_cast<unsigned>(alarm & 0xFFFF);
    if (alarm > 0xFFFF)
        raised_.insert(number);
    else
        raised_.erase(number);
}

}  // namespace tarvisk::ctrl
