/*
 * Helper functions on 3D vectors: moving, turning, mirroring, distance to a line, and conversion
 * to whole numbers that clamps values out of range.
 */
#include <controllor/geometry.h>
#include <controllor/vector3d.h>

#include <cmath>
#include <limits>

void Set(VECTOR3D& v, float x, float y, float z) { v.SetDoubles(x, y, z); }

VECTOR3D Negate(const VECTOR3D& v) { return {-v.x, -v.y, -v.z}; }

void MoveAlong(VECTOR3D& v, double distance, const VECTOR3D& direction) { v += direction * distance; }

void RotateZ(VECTOR3D& v, double angle) {
    CGeometry<double>().Rotate2D(v.x, v.y, angle, v.x, v.y);
}

// Reflects about y = value / 2: with value 10, 3 becomes 7.
void MirrorY(VECTOR3D& v, double value) { v.y = value - v.y; }

namespace {

std::int64_t TruncateToInt64(double value) {
    if (std::isnan(value)) return 0;
    // 2^63 is exactly representable; anything at or beyond it does not fit.
    constexpr double limit = 9223372036854775808.0;
    if (value >= limit) return std::numeric_limits<std::int64_t>::max();
    // The value -2^63 itself fits, hence < here but >= above.
    if (value < -limit) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(value);
}

}  // namespace

IntegerXY ToIntegerXY(const VECTOR3D& v, int scale) {
    return {TruncateToInt64(v.x * scale), TruncateToInt64(v.y * scale)};
}

bool IsZero(const VECTOR3D& v) { return v.x == 0.0 && v.y == 0.0 && v.z == 0.0; }

double DistanceToLine(const VECTOR3D& p, const VECTOR3D& a, const VECTOR3D& d, VECTOR3D& foot) {
    if (IsZero(d)) return (p - a).Length();
    // There is no division by d's length, so d must be a unit vector. For p (3,4,0), a at the
    // origin and d (1,0,0), foot is (3,0,0).
    foot = a + d * VECTOR3D::Dot(p - a, d);
    return (p - foot).Length();
}
