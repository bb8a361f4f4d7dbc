#include "compensation/compensation.h"

#include "compensation/side_offset.h"
#include "geometry/tolerance.h"

#include <cmath>

CGCCompensation::CGCCompensation(CGraphic& current, CGraphic& next, double signedRadius, short side,
                                 VECTOR3D& corner, bool offsetNext)
{
    // Where the current element has no length and the next one continues
    // from it, the tool simply starts the next element at its offset start.
    if (VECTOR3D::NearlyEqual(current.start, current.end) && VECTOR3D::NearlyEqual(current.end, next.start)) {
        if (next.IsPointInPlane()) {
            Fail();
            return;
        }
        OffsetLineBySide(next, signedRadius, side);
        corner = next.start;
        return;
    }

    const VECTOR3D programmedEnd = current.end;
    const VECTOR3D programmedNextStart = next.start;
    OffsetLineBySide(current, signedRadius, side);
    if (offsetNext) OffsetLineBySide(next, signedRadius, side);

    if (std::fabs(current.start.z - current.end.z) >= FLT_EPSILON ||
        std::fabs(next.start.z - next.end.z) >= FLT_EPSILON) {
        Fail();
        return;
    }

    VECTOR3D crossing;
    switch (IntersectLines(current, next, crossing)) {
    case kLinesCross:
        corner = VECTOR3D(crossing.x, crossing.y, current.end.z);
        return;
    case kLinesCoincide:
        // One straight line on: the corner is where the next element starts.
        if (VECTOR3D::NearlyEqual(programmedEnd, programmedNextStart)) {
            corner = next.start;
            return;
        }
        Fail();
        return;
    default:
        Fail();
        return;
    }
}

int CGCCompensation::NearerPoint(const PointPair& points, const VECTOR3D& reference)
{
    const double first = Distance2D(points[0].x, points[0].y, reference.x, reference.y);
    const double second = Distance2D(points[1].x, points[1].y, reference.x, reference.y);
    return second <= first ? 1 : 0;
}
