/*
 * Finds where lines and circles meet in the plane, answering with a case code and writing points
 * only when a meeting point exists. Each routine turns away degenerate input first, because later
 * steps divide by a length or a centre distance, and settles near-contact by FLT_EPSILON before
 * taking a square root. Elements count as unbounded lines and full circles, so a result may lie
 * outside the programmed element. Two points come in an order fixed by direction, not by nearness
 * to a corner; the caller has to choose.
 */
#include "compensation/intersections.h"

#include "geometry/tolerance.h"

#include <algorithm>
#include <cmath>
#include <numbers>

int IntersectLines(const CGraphic& a, const CGraphic& b, VECTOR3D& point)
{
    if (a.IsPointInPlane() || b.IsPointInPlane()) return kLinesDegenerate;
    const double ax = a.end.x - a.start.x;
    const double ay = a.end.y - a.start.y;
    const double bx = b.end.x - b.start.x;
    const double by = b.end.y - b.start.y;
    const double lengthA = std::hypot(ax, ay);
    const double lengthB = std::hypot(bx, by);
    const double cross = ax * by - ay * bx;
    // Parallelism is judged by the angle, so that short and long elements
    // are treated alike.
    if (std::fabs(cross / (lengthA * lengthB)) >= FLT_EPSILON) {
        // t is the fraction of a at which b's line crosses it and may fall outside 0 to 1. For a
        // from (0,0) to (4,0) and b from (1,-1) to (1,1), cross is 8 and t is 2/8, giving (1,0).
        const double t = ((b.start.x - a.start.x) * by - (b.start.y - a.start.y) * bx) / cross;
        point.x = a.start.x + t * ax;
        point.y = a.start.y + t * ay;
        return kLinesCross;
    }
    const double gap = std::fabs((b.start.x - a.start.x) * ay - (b.start.y - a.start.y) * ax) / lengthA;
    return gap < FLT_EPSILON ? kLinesCoincide : kLinesParallel;
}

int IntersectCircles(const CGraphicCircle& a, const CGraphicCircle& b, PointPair& points)
{
    const double ra = std::fabs(a.radius);
    const double rb = std::fabs(b.radius);
    if (IsNearZero(ra) || IsNearZero(rb) || !std::isfinite(ra) || !std::isfinite(rb)) return kCirclesApart;
    const double dx = b.centre.x - a.centre.x;
    const double dy = b.centre.y - a.centre.y;
    const double f = std::hypot(dx, dy);
    if (!std::isfinite(f)) return kCirclesApart;
    // Concentric circles must leave here: the chord formulas divide by f.
    if (f < FLT_EPSILON) return std::fabs(ra - rb) < FLT_EPSILON ? kCirclesSame : kCirclesApart;

    const bool touchOutside = std::fabs(f - ra - rb) < FLT_EPSILON;
    const bool touchInside = std::fabs(f - std::fabs(ra - rb)) < FLT_EPSILON;
    if (!touchOutside && !touchInside && (ra + rb < f || f < std::fabs(ra - rb))) return kCirclesApart;

    // Distance from a's centre to the common chord, and half the chord.
    const double e = (ra * ra - rb * rb + f * f) / (2.0 * f);
    const double ux = dx / f;
    const double uy = dy / f;
    const VECTOR3D middle(a.centre.x + e * ux, a.centre.y + e * uy, a.centre.z);
    if (touchOutside) {
        points[0] = middle;
        points[1] = middle;
        return kCirclesTouch;
    }
    // Rounding can push the difference just below zero, hence the clamp. Two radii of 5 with
    // centres 6 apart give e = 3 and g = 4.
    const double g = touchInside ? 0.0 : std::sqrt(std::max(0.0, rb * rb - (f - e) * (f - e)));
    double px = uy;
    double py = -ux;
    if (px < 0.0) {
        px = -px;
        py = -py;
    }
    // With the centres on a horizontal line the sign of px cannot decide the order, so py is
    // fixed; swapping the circles then keeps the same first point.
    if (px == 0.0) py = -1.0;
    points[0] = VECTOR3D(middle.x + g * px, middle.y + g * py, middle.z);
    points[1] = VECTOR3D(middle.x - g * px, middle.y - g * py, middle.z);
    return kCirclesCross;
}

int IntersectLineCircle(double cx, double cy, double r, double x1, double y1, double x2, double y2,
                        PointPair& points)
{
    const double radius = std::fabs(r);
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    const double length = std::hypot(dx, dy);
    if (length < DBL_EPSILON || IsNearZero(radius) || !std::isfinite(length) || !std::isfinite(radius))
        return kLineMissesCircle;
    const double ux = dx / length;
    const double uy = dy / length;
    // The foot of the perpendicular from the centre, and the centre's
    // distance from the line.
    const double along = (cx - x1) * ux + (cy - y1) * uy;
    const double footX = x1 + along * ux;
    const double footY = y1 + along * uy;
    const double distance = std::fabs((cx - x1) * uy - (cy - y1) * ux);
    // A distance that is no number would fail both comparisons below and pass for a tangent.
    if (!std::isfinite(distance)) return kLineMissesCircle;
    double half = 0.0;
    if (std::fabs(radius - distance) >= FLT_EPSILON) {
        if (distance > radius) return kLineMissesCircle;
        half = std::sqrt(radius * radius - distance * distance);
    }
    VECTOR3D first(footX + half * ux, footY + half * uy, 0.0);
    VECTOR3D second(footX - half * ux, footY - half * uy, 0.0);
    // On a nearly vertical line the two x values differ too little to order the points, so y
    // decides.
    const bool vertical = dx == 0.0 || std::fabs(std::numbers::pi / 2 - std::fabs(std::atan(dy / dx))) < FLT_EPSILON;
    if (vertical ? first.y < second.y : first.x < second.x) std::swap(first, second);
    points[0] = first;
    points[1] = second;
    return kLineCrossesCircle;
}
