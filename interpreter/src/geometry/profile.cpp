/*
 * Turns an arc into a run of path points by rotating its start vector about the centre. Each point
 * passes through AddPoint, which puts it in machine order and stores it in the profile's own
 * element; Generate then appends that element's points to the caller's list. The arc's sweep must
 * be computed before Generate, since the end point alone does not set how far the rotation goes.
 */
#include "geometry/profile.h"

#include "geometry/plane_axes.h"
#include "geometry/tolerance.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kProfileStep = kTwoPi / 72.0;  // 5 degrees
constexpr int kPrimitive = 3;

}  // namespace

D3DCOLORVALUEEX ColourFromVector(const VECTOR3D& colour)
{
    return {static_cast<float>(colour.x), static_cast<float>(colour.y), static_cast<float>(colour.z), 0.0f};
}

CProfile::CProfile(std::unique_ptr<CGraphic> graphic) : graphic_(std::move(graphic)) {}

CProfile::CProfile(int kind, float width, const VECTOR3D& colour, std::unique_ptr<CGraphic> graphic)
    : element_(PathStyle(ColourFromVector(colour), width, kPrimitive, kind)), graphic_(std::move(graphic))
{
}

void CProfile::AddPoint(VECTOR3D point)
{
    // A profile without a graphic counts as XY, where nothing is exchanged.
    SwapPlaneAxes(point, graphic_ ? graphic_->plane : kPlaneXY);
    element_.points.push_back(point);
}

bool CProfile::Generate(PathPoints& /*target*/) { return false; }

CProfileCircle::CProfileCircle(std::unique_ptr<CGraphicCircle> arc) : CProfile(nullptr), arc_(arc.get())
{
    // The base class is initialised before arc_, so ownership moves only here; moving it in the
    // initialiser list would leave arc_ null.
    graphic_ = std::move(arc);
}

CProfileCircle::CProfileCircle(int kind, float width, const VECTOR3D& colour, std::unique_ptr<CGraphicCircle> arc)
    : CProfile(kind, width, colour, nullptr), arc_(arc.get())
{
    graphic_ = std::move(arc);
}

bool CProfileCircle::Generate(PathPoints& target)
{
    if (arc_ == nullptr) return false;
    const CGraphicCircle& arc = *arc_;
    const double s = arc.sweep;
    // Sweeps never exceed one turn; anything beyond is not an arc of ours.
    if (!std::isfinite(s) || std::fabs(s) > kTwoPi + kNearZero) return false;

    // Clearing first keeps a repeated call from appending the earlier points again.
    element_.points.clear();
    const double step = s < 0.0 ? -kProfileStep : kProfileStep;
    // Truncation counts whole steps only: 92 degrees gives n = 18, so 19 points from 0 to 90, one
    // at 92 and the end point, 21 in all.
    const int n = static_cast<int>(std::fabs(s / step));
    // The points are kept as long as the arc: room for exactly those below.
    element_.points.reserve(static_cast<std::size_t>(n) + 3);
    const double dz = arc.end.z - arc.start.z;
    // With n = 0 the loop runs for i = 0 alone, so the step's value has no effect.
    double zStep = dz;
    if (std::fabs(dz) < DBL_EPSILON) zStep = 0.0;
    else if (n > 0) zStep = dz / n;

    const VECTOR3D p = arc.start - arc.centre;
    auto rotated = [&](double theta, double z) {
        const double c = std::cos(theta);
        const double sn = std::sin(theta);
        return VECTOR3D(p.x * c - p.y * sn + arc.centre.x, p.x * sn + p.y * c + arc.centre.y, z);
    };
    for (int i = 0; i <= n; ++i) AddPoint(rotated(i * step, arc.start.z + i * zStep));
    AddPoint(rotated(s, arc.end.z));
    // The stored end point closes the path exactly, without the rounding of the rotation.
    AddPoint(arc.end);

    target.insert(target.end(), element_.points.begin(), element_.points.end());
    return true;
}
