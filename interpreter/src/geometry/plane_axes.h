#pragma once
// Conversion between plane coordinates (x, y in the selected plane, z
// perpendicular to it) and machine X, Y, Z. The exchange is its own inverse,
// so the same call converts in both directions.
#include "lomdrak/path_types.h"

// Plane codes of the modal plane selection.
inline constexpr short kPlaneXY = 0;
inline constexpr short kPlaneZX = 1;
inline constexpr short kPlaneYZ = 2;

// ZX exchanges y and z, YZ exchanges x and z; any other code changes nothing.
void SwapPlaneAxes(VECTOR3D& point, short plane);
