#include "controls/knob_position.h"

#include <cmath>
#include <numbers>

namespace vintrel {

namespace {

constexpr double kDegrees = 180.0 / std::numbers::pi;

// A cosine that rounding pushed just past +-1 (or just short of it) is
// taken as exactly +-1, so that acos never sees a value outside its domain.
double SnappedCosine(double cosine)
{
    if (std::fabs(cosine - 1.0) < 1e-8) return 1.0;
    if (std::fabs(cosine + 1.0) < 1e-8) return -1.0;
    return cosine;
}

}  // namespace

int KnobPositionFromPoint(const KnobGeometry& knob, double x, double y)
{
    // The start direction as a vector: x of magnitude 10 on the side the
    // angle points to, y from the tangent.
    const double a = knob.startAngle;
    const double p = (a < -90.0 || a > 90.0) ? -10.0 : 10.0;
    const double refX = p;
    const double refY = p * std::tan(a / kDegrees);
    // The click, upward positive.
    const double clickX = x - knob.centreX;
    const double clickY = knob.centreY - y;

    const double lengths = std::hypot(refX, refY) * std::hypot(clickX, clickY);
    const double cosine = lengths == 0.0 ? 0.0 : SnappedCosine((refX * clickX + refY * clickY) / lengths);
    double angle = std::acos(cosine) * kDegrees;
    // Past the opposite direction the angle continues clockwise round.
    const double cross = -(refX * clickY) + (refY * clickX);
    if (cross < 0.0) angle = 360.0 - angle;

    const double steps = std::floor(angle / knob.stepAngle);
    const double remainder = angle - steps * knob.stepAngle;
    return static_cast<int>(steps) + (remainder > knob.stepAngle / 2.0 ? 1 : 0);
}

}  // namespace vintrel
