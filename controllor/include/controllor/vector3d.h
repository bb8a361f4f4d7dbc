#pragma once
// The machine model's double-precision point is the interpreter's VECTOR3D
// (one type in the process; its arithmetic members live in the interpreter
// library). These are the further operations the model's geometry uses,
// as free functions beside it.
#include <lomdrak/path_types.h>

#include <cstdint>

// Widens three floats into the vector.
void Set(VECTOR3D& v, float x, float y, float z);
// (-x, -y, -z).
VECTOR3D Negate(const VECTOR3D& v);
// v += direction * distance.
void MoveAlong(VECTOR3D& v, double distance, const VECTOR3D& direction);
// Turns (x, y) in its plane by angle radians; z stays.
void RotateZ(VECTOR3D& v, double angle);
// y := value - y.
void MirrorY(VECTOR3D& v, double value);

struct IntegerXY {
    std::int64_t x = 0;
    std::int64_t y = 0;
};
// x * scale and y * scale, each truncated toward zero. A product outside the
// 64-bit range saturates and NaN gives 0, so that no input is undefined.
IntegerXY ToIntegerXY(const VECTOR3D& v, int scale);

// All three components equal zero (either sign).
bool IsZero(const VECTOR3D& v);

// Distance of p from the line through a along d. With a zero direction it is
// |p - a| and foot is left as it was; otherwise foot := a + ((p - a) . d) d
// and the result is |p - foot|. d is not normalised here: callers pass a
// unit direction, for which foot is the true foot of the perpendicular.
double DistanceToLine(const VECTOR3D& p, const VECTOR3D& a, const VECTOR3D& d, VECTOR3D& foot);
