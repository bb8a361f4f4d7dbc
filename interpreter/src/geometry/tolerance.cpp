/*
 * Compares numbers and plane points within fixed tolerances and measures plane distances.
 */
#include "geometry/tolerance.h"
#include "lomdrak/path_types.h"

#include <algorithm>
#include <cmath>

bool IsNearZero(double v) { return std::fabs(v) <= kNearZero; }

bool NearlyEqual(double a, double b)
{
    // 1000 and 1000.005 are equal (500 <= 1000); 1000 and 1000.02 are not (2000 > 1000).
    return std::fabs(a - b) * 100000.0 <= std::min(std::fabs(a), std::fabs(b));
}

double Distance2D(double x1, double y1, double x2, double y2)
{
    const double dx = x1 - x2;
    const double dy = y1 - y2;
    return std::sqrt(dx * dx + dy * dy);
}

bool SamePlanePoint(const VECTOR3D& a, const VECTOR3D& b)
{
    return std::fabs(a.x - b.x) < DBL_EPSILON && std::fabs(a.y - b.y) < DBL_EPSILON;
}
