#include "instructions/compensation_corner_cut.h"

#include "compensation/intersections.h"
#include "instructions/compensation_contour.h"
#include "instructions/corner_geometry.h"

#include <cmath>

namespace lomdrak {

bool RoundCompensatedCorner(std::vector<VECTOR3D>& points, const VECTOR3D& t1, const VECTOR3D& t2, double radius,
                            double signedRadius) {
    if (points.empty()) return false;
    const VECTOR3D corner = points.back();
    // A turn to the tool's side puts the tool inside the fillet.
    const bool toolInside = (VECTOR3D::Cross2D(t1, t2) > 0.0) == (signedRadius > 0.0);
    const double fillet = toolInside ? radius - std::abs(signedRadius) : radius + std::abs(signedRadius);
    if (fillet < kMinimumPlaneMove) return false;
    CornerRounding rounding;
    if (!RoundCorner(corner - t1, corner, corner + t2, fillet, rounding)) return false;
    points.back() = rounding.firstTangent;
    points.insert(points.end(), rounding.arc.begin(), rounding.arc.end());
    return true;
}

bool ChamferCompensatedCorner(std::vector<VECTOR3D>& points, const VECTOR3D& programmedCorner, const VECTOR3D& t1,
                              const VECTOR3D& t2, double length, double signedRadius, short plane) {
    if (points.empty()) return false;
    const VECTOR3D corner = points.back();
    CGraphic chamfer(programmedCorner - t1 * length, programmedCorner + t2 * length, plane);
    chamfer.Offset(signedRadius);
    const CGraphic arriving(corner - t1, corner, plane);
    const CGraphic leaving(corner, corner + t2, plane);
    VECTOR3D first;
    VECTOR3D second;
    if (IntersectLines(chamfer, arriving, first) != kLinesCross) return false;
    if (IntersectLines(chamfer, leaving, second) != kLinesCross) return false;
    // Where the tool at the corner is clear of the chamfer it never touches
    // it: the offset chamfer would lie behind the corner.
    if (VECTOR3D::Dot(first - corner, t1) > 0.0 || VECTOR3D::Dot(second - corner, t2) < 0.0) return false;
    points.back() = VECTOR3D(first.x, first.y, corner.z);
    points.push_back(VECTOR3D(second.x, second.y, corner.z));
    return true;
}

}  // namespace lomdrak
