#pragma once
// The side of travel for arcs, worked out from the geometry alone, as for
// lines: a point's signed distance from the circle an arc runs on, positive
// on the left of the direction of travel at the nearest point of the circle.
#include <lomdrak/path_types.h>

#include <cmath>

// The unit tangent, in the direction of travel, at the point of the circle
// nearest to p (p off the centre).
inline VECTOR3D ArcTravelDirection(const VECTOR3D& p, const VECTOR3D& centre, bool counterClockwise)
{
    const double length = std::hypot(p.x - centre.x, p.y - centre.y);
    const VECTOR3D radial((p.x - centre.x) / length, (p.y - centre.y) / length, 0);
    return counterClockwise ? VECTOR3D(-radial.y, radial.x, 0) : VECTOR3D(radial.y, -radial.x, 0);
}

inline double SignedArcDistance(const VECTOR3D& p, const VECTOR3D& centre, double radius, bool counterClockwise)
{
    const double length = std::hypot(p.x - centre.x, p.y - centre.y);
    const VECTOR3D foot(centre.x + (p.x - centre.x) / length * radius, centre.y + (p.y - centre.y) / length * radius,
                        p.z);
    return VECTOR3D::Cross2D(ArcTravelDirection(p, centre, counterClockwise), p - foot);
}
