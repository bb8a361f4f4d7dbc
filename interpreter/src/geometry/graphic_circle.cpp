/*
 * Completes an arc from either a signed radius or a centre offset, then lets it be resized about
 * its centre. FromRadius leaves the work to CGeometry, while FromCentreOffset and UpdateSweep
 * share SweepAbout, which measures in the direction of travel. Results are collected in locals or
 * written last, so a failed call leaves the arc as it was. GrowRadius and the vector getters need
 * a centre that has already been computed.
 */
#include "geometry/graphic_circle.h"

#include "geometry/geometry.h"
#include "geometry/tolerance.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// The sweep from start to end about centre in the direction of travel.
bool SweepAbout(const VECTOR3D& start, const VECTOR3D& end, const VECTOR3D& centre, bool clockwise,
                double& sweep)
{
    // A point on the centre has no angle, so no sweep can be measured.
    if (SamePlanePoint(start, centre) || SamePlanePoint(end, centre)) return false;
    const double px = start.x - centre.x;
    const double py = start.y - centre.y;
    const double qx = end.x - centre.x;
    const double qy = end.y - centre.y;
    const double cross = px * qy - qx * py;
    const double angle = std::fabs(std::atan2(cross, px * qx + py * qy));
    double result = 0.0;
    // Coincident ends mean a full turn; without this case a counter-clockwise arc would get a
    // sweep of 0.
    if (std::fabs(cross) < DBL_EPSILON && std::fabs(px - qx) < DBL_EPSILON && std::fabs(py - qy) < DBL_EPSILON) {
        result = kTwoPi;
    } else {
        // A positive cross product means the short way round is counter-clockwise. From (1,0) to
        // (0,1) about the origin the angle is pi/2; clockwise travel goes against it and gets 2pi
        // - pi/2, stored as -3pi/2.
        const bool alongCross = clockwise ? cross < 0.0 : cross >= 0.0;
        result = alongCross ? angle : kTwoPi - angle;
    }
    sweep = clockwise ? -result : result;
    return true;
}

}  // namespace

CGraphicCircle::CGraphicCircle(const VECTOR3D& startPoint, const VECTOR3D& endPoint, const VECTOR3D& centrePoint,
                               const VECTOR3D& offsetToCentre, double arcRadius, double arcSweep, bool isClockwise,
                               short planeCode)
    : CGraphic(startPoint, endPoint, kGraphicArc, planeCode),
      centre(centrePoint),
      centreOffset(offsetToCentre),
      radius(arcRadius),
      sweep(arcSweep),
      clockwise(isClockwise)
{
}

CGraphicCircle::CGraphicCircle(const CGraphicCircle& other)
    : CGraphic(other), centre(other.centre), radius(other.radius), sweep(other.sweep), clockwise(other.clockwise)
{
}

CGraphicCircle& CGraphicCircle::operator=(const CGraphicCircle& other)
{
    CGraphic::operator=(other);
    centre = other.centre;
    centreOffset = VECTOR3D();
    radius = other.radius;
    sweep = other.sweep;
    clockwise = other.clockwise;
    return *this;
}

// Goes through the copy constructor, so a clone has no centre offset either and FromCentreOffset
// needs one set again.
std::unique_ptr<CGraphic> CGraphicCircle::Clone() const { return std::make_unique<CGraphicCircle>(*this); }

bool CGraphicCircle::FromRadius()
{
    double cx = 0.0;
    double cy = 0.0;
    double arcSweep = 0.0;
    if (!CGeometry<double>().ArcFromRadius(start.x, start.y, end.x, end.y, radius, clockwise, cx, cy, arcSweep, true))
        return false;
    // The centre's z becomes 0, and a later GrowRadius passes that height on to start and end.
    centre = VECTOR3D(cx, cy, 0.0);
    sweep = arcSweep;
    return true;
}

bool CGraphicCircle::FromCentreOffset()
{
    const VECTOR3D newCentre = start + centreOffset;
    double newSweep = 0.0;
    if (!SweepAbout(start, end, newCentre, clockwise, newSweep)) return false;
    centre = newCentre;
    radius = Distance2D(start.x, start.y, centre.x, centre.y);
    sweep = newSweep;
    return true;
}

bool CGraphicCircle::UpdateSweep() { return SweepAbout(start, end, centre, clockwise, sweep); }

void CGraphicCircle::ProjectToRadius(double r, VECTOR3D& point) const
{
    const double alpha = std::atan2(point.y - centre.y, point.x - centre.x);
    const double magnitude = std::fabs(r);
    point = VECTOR3D(centre.x + magnitude * std::cos(alpha), centre.y + magnitude * std::sin(alpha), centre.z);
}

bool CGraphicCircle::GrowRadius(double d)
{
    const double magnitude = std::fabs(radius) + d;
    // The negated comparison also turns away a NaN, which a plain <= 0 test would let through.
    if (!(magnitude > 0.0) || IsNearZero(magnitude)) return false;
    if (SamePlanePoint(start, centre) || SamePlanePoint(end, centre)) return false;
    // The sign marks the larger arc and must survive: radius -5 with d = 2 becomes -7. The sweep
    // needs no update because both ends move radially.
    radius = radius < 0.0 ? radius - d : radius + d;
    ProjectToRadius(radius, start);
    ProjectToRadius(radius, end);
    return true;
}

VECTOR3D CGraphicCircle::StartVector() const { return start - centre; }

VECTOR3D CGraphicCircle::EndVector() const { return end - centre; }

bool CGraphicCircle::CentreFoot(const VECTOR3D& a, const VECTOR3D& b, VECTOR3D& foot) const
{
    // FootOnLine sets only x and y, so starting from the centre gives the foot the centre's
    // height.
    VECTOR3D result = centre;
    double distance = 0.0;
    if (!CGeometry<double>().FootOnLine(a, b, centre, result, distance)) return false;
    foot = result;
    return true;
}
