/*
 * Reorders a point's coordinates in place with at most one swap.
 */
#include "geometry/plane_axes.h"

#include <utility>

void SwapPlaneAxes(VECTOR3D& point, short plane)
{
    if (plane == kPlaneZX) std::swap(point.y, point.z);
    else if (plane == kPlaneYZ) std::swap(point.x, point.z);
}
