#pragma once
// An arc in plane coordinates. The sweep is in radians, positive
// counter-clockwise and negative clockwise as seen in the plane.
#include "geometry/graphic.h"

class CGraphicCircle : public CGraphic {
public:
    CGraphicCircle(const VECTOR3D& startPoint, const VECTOR3D& endPoint, const VECTOR3D& centrePoint,
                   const VECTOR3D& offsetToCentre, double arcRadius, double arcSweep, bool isClockwise,
                   short planeCode);
    // A copy carries no programmed centre offset: it describes the arc as
    // computed, not as written.
    CGraphicCircle(const CGraphicCircle& other);
    CGraphicCircle& operator=(const CGraphicCircle& other);
    ~CGraphicCircle() override = default;

    std::unique_ptr<CGraphic> Clone() const override;

    // Centre and sweep from start, end, radius and direction: a negative
    // radius selects the arc of more than half a circle. False (and nothing
    // changed) when the end point cannot be reached or the radius is zero.
    bool FromRadius();
    // Centre, radius and sweep from start, end, centre offset and direction.
    // False (and nothing changed) when the centre coincides with the start or
    // the end point.
    bool FromCentreOffset();
    // Sweep from the current start, end, centre and direction, measured in the
    // direction of travel; a full turn when start and end coincide. False (and
    // nothing changed) when start or end lies on the centre.
    bool UpdateSweep();

    // Moves the point radially onto the circle of radius |r| about the centre;
    // the point takes the centre's z.
    void ProjectToRadius(double r, VECTOR3D& point) const;
    // Makes the circle larger by d (smaller for a negative d) and moves start
    // and end onto it. False (and nothing changed) when the circle would
    // vanish or turn inside out, or start or end lies on the centre.
    bool GrowRadius(double d);

    VECTOR3D StartVector() const;  // start - centre
    VECTOR3D EndVector() const;    // end - centre
    // Foot of the perpendicular from the centre onto the line through a and b;
    // false when a and b coincide in the plane.
    bool CentreFoot(const VECTOR3D& a, const VECTOR3D& b, VECTOR3D& foot) const;

    // Start and end coincide in the plane.
    bool IsFullCircle() const { return IsPointInPlane(); }

    VECTOR3D centre;
    VECTOR3D centreOffset;
    double radius = 0.0;
    double sweep = 0.0;
    bool clockwise = false;
};
