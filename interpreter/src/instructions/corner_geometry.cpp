#include "instructions/corner_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace lomdrak {

namespace {

constexpr double kRoundingStep = std::numbers::pi / 36.0;  // 5 degrees
constexpr double kCentreTolerance = 0.0001;

VECTOR3D Unit(VECTOR3D v) {
    v.Normalize();
    return v;
}

VECTOR3D Rotate(const VECTOR3D& v, double angle) {
    return VECTOR3D(v.x * std::cos(angle) - v.y * std::sin(angle), v.x * std::sin(angle) + v.y * std::cos(angle),
                    v.z);
}

// The centre of the two circles of radius r through p and q whose distance
// from c is expected; (0, 0, 0) when neither is.
VECTOR3D FilletCentre(const VECTOR3D& p, const VECTOR3D& q, const VECTOR3D& c, double r, double expected) {
    const double dx = q.x - p.x;
    const double dy = q.y - p.y;
    const double chord = std::hypot(dx, dy);
    const double half = chord / 2.0;
    if (chord == 0.0 || half > std::fabs(r)) return {};
    const double h = std::sqrt(r * r - half * half);
    const VECTOR3D mid((p.x + q.x) / 2.0, (p.y + q.y) / 2.0, p.z);
    const VECTOR3D normal(-dy / chord, dx / chord, 0.0);
    for (const double side : {1.0, -1.0}) {
        const VECTOR3D centre(mid.x + side * h * normal.x, mid.y + side * h * normal.y, p.z);
        if (std::fabs(std::hypot(centre.x - c.x, centre.y - c.y) - expected) < kCentreTolerance) return centre;
    }
    return {};
}

}  // namespace

bool RoundCorner(const VECTOR3D& b, const VECTOR3D& c, const VECTOR3D& n, double r, CornerRounding& out) {
    const VECTOR3D u = Unit(b - c);
    const VECTOR3D w = Unit(n - c);
    if (u.Length() == 0.0 || w.Length() == 0.0) return false;
    const double half = std::acos(std::clamp(VECTOR3D::Dot(u, w), -1.0, 1.0)) / 2.0;
    const double t = r / std::tan(half);
    if (!std::isfinite(t)) return false;
    out.firstTangent = c + u * t;
    out.secondTangent = c + w * t;
    out.centre = FilletCentre(out.firstTangent, out.secondTangent, c, r, std::sqrt(t * t + r * r));

    double sweep = 2.0 * (std::numbers::pi / 2.0 - half);
    double step = kRoundingStep;
    if (VECTOR3D::Cross2D(c - n, b - c) > 0.0) {
        sweep = -sweep;
        step = -step;
    }
    const VECTOR3D v = out.firstTangent - out.centre;
    const int count = static_cast<int>(std::fabs(sweep / step));
    out.arc.clear();
    for (int i = 0; i <= count; ++i) {
        VECTOR3D p = out.centre + Rotate(v, i * step);
        p.z = out.centre.z;
        out.arc.push_back(p);
    }
    VECTOR3D last = out.centre + Rotate(v, sweep);
    last.z = out.centre.z;
    out.arc.push_back(last);
    return true;
}

CornerChamfer ChamferCorner(const VECTOR3D& b, const VECTOR3D& c, const VECTOR3D& n, double d) {
    return {c + Unit(b - c) * d, c + Unit(n - c) * d};
}

}  // namespace lomdrak
