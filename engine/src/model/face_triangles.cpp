/*
 * Splits one polygon face into triangles of corner numbers by viewing it in 2D. Faces that turn
 * only one way, or have no area, are fanned from corner 0. A face that turns both ways goes to the
 * triangulation library, whose points are then matched back to corner numbers.
 */
#include "model/face_triangles.h"

#include <Triangulation.h>

#include <cmath>
#include <memory>

namespace engine::model {
namespace {

using Point = TPoint2D<double>;

// Gives twice the signed area of the triangle: positive for a counterclockwise turn, zero when the
// points lie on one line.
double Cross(const Point& a, const Point& b, const Point& c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// Five corners give 0 1 2, 0 2 3 and 0 3 4, which keeps the face's own winding.
void Fan(std::size_t count, std::vector<CornerTriangle>& out) {
    for (std::uint32_t i = 1; i + 1 < count; ++i) out.push_back({0, i, i + 1});
}

struct TrianglesRelease {
    void operator()(TTriangles2D<double>* triangles) const { ReleaseTriangulation(triangles); }
};

// The lowest number wins a tie, so of several corners at one place in the 2D view the first is
// taken.
std::uint32_t NearestCorner(const std::vector<Point>& points, const Point& p) {
    std::uint32_t best = 0;
    double bestDistance = INFINITY;
    for (std::uint32_t i = 0; i < points.size(); ++i) {
        const double d = std::hypot(points[i].x - p.x, points[i].y - p.y);
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

}  // namespace

void AppendFaceTriangles(const std::vector<D3DXVECTOR3>& corners, std::vector<CornerTriangle>& out) {
    const std::size_t n = corners.size();
    if (n < 3) return;
    if (n == 3) {
        out.push_back({0, 1, 2});
        return;
    }
    // The face's plane by Newell's method; the 2D view drops the axis the
    // plane faces most.
    double normal[3] = {0, 0, 0};
    // Each sum is twice the area seen along its axis, signed by the winding: a unit square in the
    // xy plane gives 2 or -2 for z and 0 for the others.
    for (std::size_t i = 0; i < n; ++i) {
        const D3DXVECTOR3& a = corners[i];
        const D3DXVECTOR3& b = corners[(i + 1) % n];
        normal[0] += (double(a.y) - b.y) * (double(a.z) + b.z);
        normal[1] += (double(a.z) - b.z) * (double(a.x) + b.x);
        normal[2] += (double(a.x) - b.x) * (double(a.y) + b.y);
    }
    int drop = 0;
    for (int axis = 1; axis < 3; ++axis)
        if (std::fabs(normal[axis]) > std::fabs(normal[drop])) drop = axis;
    // The negated form also sends a NaN to the fan.
    if (!(std::fabs(normal[drop]) > 0.0)) {
        Fan(n, out);  // no area: nothing to keep apart
        return;
    }
    std::vector<Point> points;
    points.reserve(n);
    for (const D3DXVECTOR3& c : corners) {
        const double xyz[3] = {c.x, c.y, c.z};
        // The axes are taken cyclically, so dropping y gives (z, x) and not (x, z). That keeps the
        // turn in the view in line with the sign of the dropped normal component.
        points.push_back({xyz[(drop + 1) % 3], xyz[(drop + 2) % 3]});
    }
    double area = 0.0;
    bool turnsLeft = false, turnsRight = false;
    for (std::size_t i = 0; i < n; ++i) {
        area += Cross(points[0], points[i], points[(i + 1) % n]);
        const double turn = Cross(points[i], points[(i + 1) % n], points[(i + 2) % n]);
        // Straight corners have a turn of zero and count for neither side, so they do not make a
        // face concave.
        turnsLeft = turnsLeft || turn > 0.0;
        turnsRight = turnsRight || turn < 0.0;
    }
    if (!(turnsLeft && turnsRight)) {
        Fan(n, out);
        return;
    }
    const TPolygon2D<double> polygon{points.data(), static_cast<std::int32_t>(n)};
    TTriangles2D<double>* raw = nullptr;
    if (Triangulation(&polygon, 0, &raw) != 0 || !raw || raw->count <= 0) {
        if (raw) ReleaseTriangulation(raw);
        Fan(n, out);
        return;
    }
    const std::unique_ptr<TTriangles2D<double>, TrianglesRelease> triangles(raw);
    for (std::int32_t t = 0; t < triangles->count; ++t) {
        const TTriangle2D<double>& triangle = triangles->triangles[t];
        CornerTriangle corner = {NearestCorner(points, triangle.a), NearestCorner(points, triangle.b),
                                 NearestCorner(points, triangle.c)};
        // Two points matched to the same corner would leave a triangle without area.
        if (corner[0] == corner[1] || corner[1] == corner[2] || corner[0] == corner[2]) continue;
        // Wound as the face: the same turn as the polygon in the 2D view.
        if ((Cross(points[corner[0]], points[corner[1]], points[corner[2]]) > 0.0) != (area > 0.0))
            std::swap(corner[1], corner[2]);
        out.push_back(corner);
    }
}

}  // namespace engine::model
