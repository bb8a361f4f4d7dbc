#pragma once
// Exact comparison and printing of points for the tests' expectations (the
// interpreter itself compares points with tolerances only).
#include "lomdrak/path_types.h"

#include <ostream>

inline bool operator==(const VECTOR3D& a, const VECTOR3D& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

inline void PrintTo(const VECTOR3D& p, std::ostream* out) {
    *out << "(" << p.x << ", " << p.y << ", " << p.z << ")";
}
