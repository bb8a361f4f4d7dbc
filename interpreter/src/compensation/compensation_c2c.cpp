/*
 * Finds the corner between two arcs by offsetting both, intersecting the offset circles and
 * trimming the current arc to run from the previous corner to the point found.
 */
#include "compensation/compensation_c2c.h"

#include "compensation/side_offset.h"

CGCCompensationC2C::CGCCompensationC2C(CGraphicCircle& current, CGraphicCircle& next, double signedRadius,
                                       short side, const VECTOR3D& previousCorner, VECTOR3D& corner)
{
    // A copy: the caller may pass a point of the very elements changed here.
    const VECTOR3D previous = previousCorner;
    // Asked before the offset, which changes the elements.
    const bool currentFull = current.IsFullCircle();
    const bool nextFull = next.IsFullCircle();
    if (!OffsetArcBySide(current, signedRadius, side) || !OffsetArcBySide(next, signedRadius, side)) {
        Fail();
        return;
    }

    PointPair points;
    const int result = IntersectCircles(current, next, points);
    // A touching full circle keeps its own offset start as the corner and is not trimmed.
    if (result == kCirclesTouch && currentFull) {
        corner = current.start;
        return;
    }
    if (result == kCirclesTouch && nextFull) {
        corner = next.start;
        return;
    }

    VECTOR3D found;
    if (result == kCirclesSame) found = next.start;
    else if (result == kCirclesTouch) found = points[0];
    else if (result == kCirclesCross) found = points[NearerPoint(points, current.end)];
    else {
        Fail();
        return;
    }

    current.start = previous;
    current.end = found;
    // corner is written only after this succeeds, so a failure leaves it untouched.
    if (!current.UpdateSweep()) {
        Fail();
        return;
    }
    corner = found;
}
