#include "compensation/compensation_l2c.h"

#include "compensation/side_offset.h"
#include "geometry/tolerance.h"

CGCCompensationL2C::CGCCompensationL2C(CGraphic& line, CGraphicCircle& arc, double signedRadius, short side,
                                       const VECTOR3D& previousCorner, VECTOR3D& corner, bool offsetLine)
{
    // A copy: the caller may pass a point of the very elements changed here.
    const VECTOR3D previous = previousCorner;
    // The programmed corner: of two candidates the one nearer to it wins.
    const VECTOR3D reference = arc.start;
    const bool fullCircle = arc.IsFullCircle();
    if (!fullCircle && offsetLine) OffsetLineBySide(line, signedRadius, side);
    if (!OffsetArcBySide(arc, signedRadius, side)) {
        Fail();
        return;
    }

    VECTOR3D found;
    if (fullCircle && SamePlanePoint(line.end, reference)) {
        // A full circle is entered where its start point lies on the offset
        // circle, whatever the direction the line comes from.
        found = arc.start;
    } else {
        // A full circle entered from elsewhere meets the line as programmed
        // (a radial approach); any other arc meets the offset line.
        PointPair points;
        if (IntersectLineCircle(arc.centre.x, arc.centre.y, arc.radius, line.start.x, line.start.y, line.end.x,
                                line.end.y, points) != kLineCrossesCircle) {
            Fail();
            return;
        }
        found = points[NearerPoint(points, reference)];
    }

    // The arc copy is left running from the previous corner to this one. It
    // serves nobody's result, so a previous corner on the centre (a radial
    // entry from there) is no failure of the corner.
    arc.start = previous;
    arc.end = found;
    arc.UpdateSweep();
    corner = found;
}
