#include "geometry/geometry.h"

#include "geometry/tolerance.h"

#include <algorithm>
#include <cmath>
#include <numbers>

template <typename T>
T CGeometry<T>::Distance(T x1, T y1, T x2, T y2) const
{
    return Distance2D(x1, y1, x2, y2);
}

template <typename T>
bool CGeometry<T>::FootOnLine(const VECTOR3D& a, const VECTOR3D& b, const VECTOR3D& p, VECTOR3D& foot,
                              T& distance) const
{
    if (SamePlanePoint(a, b)) return false;
    if (std::fabs(a.x - b.x) < FLT_EPSILON) {
        foot.x = a.x;
        foot.y = p.y;
        distance = Distance2D(p.x, p.y, foot.x, foot.y);
        return true;
    }
    const T u = (a.y - b.y) / (a.x - b.x);
    const T w = a.y - u * a.x;
    const T fx = (p.x + u * p.y - u * w) / (u * u + 1);
    foot.x = fx;
    foot.y = u * fx + w;
    distance = std::fabs(u * p.x + w - p.y) / std::sqrt(u * u + 1);
    return true;
}

template <typename T>
void CGeometry<T>::NormalOffset(const VECTOR3D& reverse, T d, T& dx, T& dy) const
{
    if (reverse.x == 0 && reverse.y == 0) {
        if (std::fabs(reverse.z) < DBL_EPSILON) {
            dx = -d;
            dy = 0;
        } else {
            dx = 0;
            dy = -d;
        }
        return;
    }
    // d * (cos(t - pi/2), sin(t - pi/2)) with t the angle of the reverse
    // vector, written without the trigonometry so that the offset keeps the
    // full precision of d.
    const T length = std::hypot(reverse.x, reverse.y);
    dx = d * (reverse.y / length);
    dy = -d * (reverse.x / length);
}

template <typename T>
bool CGeometry<T>::CentreFromRadius(T x1, T y1, T x2, T y2, T R, bool clockwise, T& cx, T& cy) const
{
    const T dx = x2 - x1;
    const T dy = y2 - y1;
    const T chord = std::sqrt(dx * dx + dy * dy);
    if (R == 0 || !std::isfinite(R) || chord < DBL_EPSILON) return false;
    const T midX = (x1 + x2) / 2;
    const T midY = (y1 + y2) / 2;
    const T diameter = 2 * std::fabs(R);
    if (chord - diameter > kChordOverreach) return false;
    if (std::fabs(chord - diameter) < kChordExact) {
        cx = midX;
        cy = midY;
        return true;
    }
    const T half = std::min(chord, diameter) / 2;
    const T h = std::sqrt(std::max(T(0), R * R - half * half));
    // The perpendicular bisector's direction taken with a non-negative x,
    // and the magnitudes of its two offsets.
    const T ox = h * (std::fabs(dy) / chord);
    const T oy = h * (std::fabs(dx) / chord);
    // The centre's side of the chord for a clockwise arc with R >= 0 (the
    // same centre serves a counter-clockwise arc with R < 0), by where the
    // end point lies from the start point: to the right of the chord.
    T sx = y2 <= y1 ? -1 : 1;
    T sy = x2 <= x1 ? 1 : -1;
    // A counter-clockwise arc with R >= 0 and a clockwise one with R < 0 take
    // the other side.
    if (clockwise != (R >= 0)) {
        sx = -sx;
        sy = -sy;
    }
    cx = midX + sx * ox;
    cy = midY + sy * oy;
    return true;
}

template <typename T>
bool CGeometry<T>::ArcFromRadius(T x1, T y1, T x2, T y2, T R, bool clockwise, T& cx, T& cy, T& sweep,
                                 bool computeSweep) const
{
    T centreX = 0;
    T centreY = 0;
    if (!CentreFromRadius(x1, y1, x2, y2, R, clockwise, centreX, centreY)) return false;
    if (computeSweep) {
        const T angle = SweepAngle(VECTOR3D(x1 - centreX, y1 - centreY, 0), VECTOR3D(x2 - centreX, y2 - centreY, 0), R);
        if (!std::isfinite(angle)) return false;
        sweep = clockwise ? -angle : angle;
    }
    cx = centreX;
    cy = centreY;
    return true;
}

template <typename T>
T CGeometry<T>::SweepAngle(const VECTOR3D& a, const VECTOR3D& b, T R) const
{
    const T twoPi = 2 * std::numbers::pi_v<T>;
    T angle = AngleBetween(VECTOR3D(a.x, a.y, 0), VECTOR3D(b.x, b.y, 0));
    if (angle == 0 && !SamePlanePoint(a, b)) {
        // A short chord on a large radius: the cosine is 1 to within its
        // rounding, yet the arc is short, not a full turn.
        angle = std::atan2(std::fabs(a.x * b.y - a.y * b.x), a.x * b.x + a.y * b.y);
    }
    if (R > 0) return angle == 0 ? twoPi : angle;
    return twoPi - angle;
}

template <typename T>
T CGeometry<T>::AngleBetween(const VECTOR3D& a, const VECTOR3D& b) const
{
    const T lengths = a.Length() * b.Length();
    T c = lengths == 0 ? T(0) : VECTOR3D::Dot(a, b) / lengths;
    if (c < 0 && std::fabs(c + 1) < kCosineSnap) c = -1;
    if (c > 0 && std::fabs(c - 1) < kCosineSnap) c = 1;
    return std::acos(c);
}

template class CGeometry<double>;
