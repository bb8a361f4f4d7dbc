// The arithmetic of the public point record.
#include "geometry/tolerance.h"
#include "lomdrak/path_types.h"

#include <cmath>

// Indexes are not range-checked: anything other than 0 or 1, negative values included, gives z.
double& VECTOR3D::operator[](int index)
{
    if (index == 0) return x;
    if (index == 1) return y;
    return z;
}

double VECTOR3D::operator[](int index) const
{
    if (index == 0) return x;
    if (index == 1) return y;
    return z;
}

VECTOR3D& VECTOR3D::operator+=(const VECTOR3D& other)
{
    x += other.x;
    y += other.y;
    z += other.z;
    return *this;
}

VECTOR3D& VECTOR3D::operator*=(const VECTOR3D& factors)
{
    x *= factors.x;
    y *= factors.y;
    z *= factors.z;
    return *this;
}

VECTOR3D& VECTOR3D::Scale(double s)
{
    x *= s;
    y *= s;
    z *= s;
    return *this;
}

// The result is not certain to have unit length: the zero test is on the squared length, so a
// vector of length 1e-6 or less comes back unchanged.
VECTOR3D& VECTOR3D::Normalize()
{
    const double squared = x * x + y * y + z * z;
    // Zero vectors have no direction and unit vectors need no work.
    if (IsNearZero(squared - 1.0) || IsNearZero(squared)) return *this;
    return Scale(1.0 / std::sqrt(squared));
}

double VECTOR3D::Length() const { return std::sqrt(x * x + y * y + z * z); }

double VECTOR3D::Dot(const VECTOR3D& a, const VECTOR3D& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

double VECTOR3D::Distance(const VECTOR3D& a, const VECTOR3D& b) { return (a - b).Length(); }

// Positive when b lies counter-clockwise of a in the plane, zero when they are parallel; z is
// ignored.
double VECTOR3D::Cross2D(const VECTOR3D& a, const VECTOR3D& b) { return a.x * b.y - a.y * b.x; }

// Adds up the three components of the cross product. They can cancel, so 0 does not prove the
// vectors parallel: (1,0,0) and (0,1,1) give 0 - 1 + 1 = 0.
double VECTOR3D::CrossSum(const VECTOR3D& a, const VECTOR3D& b)
{
    return (a.y * b.z - a.z * b.y) + (a.z * b.x - a.x * b.z) + (a.x * b.y - a.y * b.x);
}

bool VECTOR3D::NearlyEqual(const VECTOR3D& a, const VECTOR3D& b)
{
    // The leading :: is needed because the member of the same name hides the scalar function here.
    return ::NearlyEqual(a.x, b.x) && ::NearlyEqual(a.y, b.y) && ::NearlyEqual(a.z, b.z);
}

VECTOR3D operator+(const VECTOR3D& a, const VECTOR3D& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }

VECTOR3D operator-(const VECTOR3D& a, const VECTOR3D& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }

VECTOR3D operator*(const VECTOR3D& v, double s) { return {v.x * s, v.y * s, v.z * s}; }
