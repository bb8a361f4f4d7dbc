#pragma once
// The interpreter's numeric tolerances and the scalar comparisons built on
// them. Coordinate equality uses DBL_EPSILON, tests for vertical, level and
// parallel elements use FLT_EPSILON (both from <cfloat>).
#include <cfloat>

// |v| <= 1e-12.
inline constexpr double kNearZero = 1e-12;
// A cosine this close to -1 or 1 is taken as exactly -1 or 1.
inline constexpr double kCosineSnap = 1e-8;
// An arc's chord may exceed the diameter by this much and still be reached.
inline constexpr double kChordOverreach = 2.5e-5;
// A chord this close to the diameter puts the centre on the chord's middle.
inline constexpr double kChordExact = 1e-13;

bool IsNearZero(double v);

// Relative equality: |a - b| * 100000 <= min(|a|, |b|). A value therefore
// equals 0 only when it is exactly 0.
bool NearlyEqual(double a, double b);

double Distance2D(double x1, double y1, double x2, double y2);

struct VECTOR3D;

// Coordinate equality in the plane: x and y each agree within DBL_EPSILON.
bool SamePlanePoint(const VECTOR3D& a, const VECTOR3D& b);
