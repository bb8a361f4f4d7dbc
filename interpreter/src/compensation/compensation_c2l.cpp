#include "compensation/compensation_c2l.h"

#include "compensation/side_offset.h"
#include "geometry/tolerance.h"

CGCCompensationC2L::CGCCompensationC2L(CGraphicCircle& arc, CGraphic& line, double signedRadius, short side,
                                       const VECTOR3D& previousCorner, VECTOR3D& corner, bool offsetLine)
{
    // A copy: the caller may pass a point of the very elements changed here.
    const VECTOR3D previous = previousCorner;
    // The programmed corner: of two candidates the one nearer to it wins.
    const VECTOR3D reference = arc.end;
    const bool fullCircle = arc.IsFullCircle();
    const bool lineStartsAtArcEnd = SamePlanePoint(line.start, reference);
    if (!OffsetArcBySide(arc, signedRadius, side)) {
        Fail();
        return;
    }

    if (fullCircle && lineStartsAtArcEnd) {
        // A full circle is left where it began, its start on the offset
        // circle, whatever the direction of the line.
        if (!arc.UpdateSweep()) {
            Fail();
            return;
        }
        corner = arc.start;
        return;
    }

    VECTOR3D found;
    if (!fullCircle && line.IsPointInPlane()) {
        // The next move leaves the plane position unchanged (it has no length
        // or moves the perpendicular axis only): the arc ends at its offset end.
        if (!lineStartsAtArcEnd) {
            Fail();
            return;
        }
        found = arc.end;
    } else {
        // A full circle left elsewhere meets the line as programmed (a radial
        // exit); any other arc meets the offset line.
        if (!fullCircle && offsetLine) OffsetLineBySide(line, signedRadius, side);
        PointPair points;
        if (IntersectLineCircle(arc.centre.x, arc.centre.y, arc.radius, line.start.x, line.start.y, line.end.x,
                                line.end.y, points) != kLineCrossesCircle) {
            Fail();
            return;
        }
        found = points[NearerPoint(points, reference)];
    }

    arc.start = previous;
    arc.end = found;
    if (!arc.UpdateSweep()) {
        Fail();
        return;
    }
    corner = found;
}
