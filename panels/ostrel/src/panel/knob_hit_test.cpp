#include "panel/knob_hit_test.h"

#include <cmath>
#include <numbers>

namespace ostrel {

namespace {

struct KnobGeometry {
    double offsetX, offsetY;  // from the rectangle's centre to the pointer spot, up positive
    double tolerance;
    int count;
};

KnobGeometry GeometryOf(Knob knob)
{
    switch (knob) {
    case Knob::Mode: return {2.0, 7.5, 15.0, 8};
    case Knob::Axis: return {3.0, 9.0, 15.0, 4};
    case Knob::Rapid: return {3.0, 9.0, 15.0, 4};
    case Knob::Feed: return {2.0, 5.5, 7.5, 21};
    case Knob::Spindle: return {2.0, 7.5, 15.0, 8};
    }
    return {0.0, 0.0, 0.0, 0};
}

// Eight positions 30 degrees apart, clockwise from lower left.
constexpr double kEightStep[] = {-165, 165, 135, 105, 75, 45, 15, -15};
// Four positions 30 degrees apart, clockwise from upper left.
constexpr double kFourStep[] = {135, 105, 75, 45};

}  // namespace

double KnobAngleDifference(double a, double b)
{
    double difference = std::fmod(a - b, 360.0);
    if (difference > 180.0)
        difference -= 360.0;
    else if (difference <= -180.0)
        difference += 360.0;
    return difference;
}

int KnobPositionCount(Knob knob)
{
    return GeometryOf(knob).count;
}

double KnobPositionAngle(Knob knob, int position)
{
    switch (knob) {
    case Knob::Mode:
    case Knob::Spindle: return kEightStep[position];
    case Knob::Axis:
    case Knob::Rapid: return kFourStep[position];
    case Knob::Feed:
        // 0 % at lower left, then 15 degrees clockwise per 10 %; 200 % at lower right.
        return position < 4 ? -120.0 - 15.0 * position : 240.0 - 15.0 * position;
    }
    return 0.0;
}

double KnobClickAngle(Knob knob, const QRect& rect, QPoint click)
{
    const KnobGeometry geometry = GeometryOf(knob);
    // The rectangle's edges as a window rectangle has them: right and bottom exclusive.
    const double centreX = (rect.left() + rect.left() + rect.width()) / 2.0;
    const double centreY = (rect.top() + rect.top() + rect.height()) / 2.0;
    const double dx = click.x() - centreX + geometry.offsetX;
    const double dy = centreY - click.y() + geometry.offsetY;
    return std::atan2(dy, dx) * 180.0 / std::numbers::pi;
}

std::optional<int> KnobPositionAtAngle(Knob knob, double angle)
{
    const KnobGeometry geometry = GeometryOf(knob);
    for (int position = 0; position < geometry.count; ++position)
        if (std::fabs(KnobAngleDifference(angle, KnobPositionAngle(knob, position))) < geometry.tolerance)
            return position;
    return std::nullopt;
}

std::optional<int> KnobPositionAt(Knob knob, const QRect& rect, QPoint click)
{
    return KnobPositionAtAngle(knob, KnobClickAngle(knob, rect, click));
}

}  // namespace ostrel
