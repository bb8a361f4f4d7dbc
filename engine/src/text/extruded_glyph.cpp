#include "text/extruded_glyph.h"

#include "text/contour_ring.h"

#include <Triangulation.h>
#include <engine/d3dx_math.h>

#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <utility>

namespace engine::text {
namespace {

using Point = TPoint2D<double>;

bool Before(const Point& a, const Point& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); }
struct PointOrder {
    bool operator()(const Point& a, const Point& b) const { return Before(a, b); }
};

struct EdgeKey {
    Point a, b;  // undirected edges keep their earlier end in a
    bool operator<(const EdgeKey& other) const {
        if (Before(a, other.a)) return true;
        if (Before(other.a, a)) return false;
        return Before(b, other.b);
    }
};

// The cap triangles at an edge: how many, and the first one's direction
// along it (counter-clockwise round the triangle; sideKnown false when that
// triangle has no area and so no inside).
struct EdgeUse {
    Point from, to;
    bool sideKnown;
    int count = 0;
};

double Cross(const Point& a, const Point& b, const Point& c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// Nonzero winding of the glyph's contours round p.
int Winding(const GlyphOutline& glyph, const Point& p) {
    int winding = 0;
    for (const Contour& contour : glyph.contours) {
        for (std::size_t i = 0; i < contour.size(); ++i) {
            const OutlinePoint& a = contour[i];
            const OutlinePoint& b = contour[(i + 1) % contour.size()];
            const double side = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
            if (a.y <= p.y && b.y > p.y && side > 0) ++winding;
            if (a.y > p.y && b.y <= p.y && side < 0) --winding;
        }
    }
    return winding;
}

class SolidWriter {
public:
    SolidWriter(Solid& solid, double unitsPerEm) : solid_(solid), scale_(1.0 / unitsPerEm) {}

    D3DXVECTOR3 At(const Point& p, float z) const {
        return {static_cast<float>(p.x * scale_), static_cast<float>(p.y * scale_), z};
    }

    // A cap corner, shared by the triangles of that cap that meet there.
    std::uint32_t CapVertex(const Point& p, bool front, float depth) {
        auto [it, added] = (front ? frontCorners_ : backCorners_).try_emplace(p, 0u);
        if (added) it->second = front ? Vertex(At(p, -depth), kFront) : Vertex(At(p, 0.0f), kBack);
        return it->second;
    }

    static constexpr D3DXVECTOR3 kFront{0.0f, 0.0f, -1.0f};
    static constexpr D3DXVECTOR3 kBack{0.0f, 0.0f, 1.0f};

    std::uint32_t Vertex(const D3DXVECTOR3& position, const D3DXVECTOR3& normal) {
        solid_.vertices.push_back({position, normal});
        return static_cast<std::uint32_t>(solid_.vertices.size() - 1);
    }

    // Winds the triangle so that it faces along normal.
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c, const D3DXVECTOR3& normal) {
        const D3DXVECTOR3& pa = solid_.vertices[a].position;
        D3DXVECTOR3 ab = solid_.vertices[b].position - pa;
        D3DXVECTOR3 ac = solid_.vertices[c].position - pa;
        D3DXVECTOR3 facing;
        D3DXVec3Cross(&facing, &ab, &ac);
        if (D3DXVec3Dot(&facing, &normal) < 0.0f) std::swap(b, c);
        solid_.indices.insert(solid_.indices.end(), {a, b, c});
    }

private:
    Solid& solid_;
    double scale_;
    std::map<Point, std::uint32_t, PointOrder> frontCorners_, backCorners_;
};

// Every outline segment, directed as its contour runs.
std::set<EdgeKey> DirectedSegments(const GlyphOutline& glyph) {
    std::set<EdgeKey> segments;
    for (const Contour& contour : glyph.contours)
        for (std::size_t i = 0; i < contour.size(); ++i) {
            const OutlinePoint& a = contour[i];
            const OutlinePoint& b = contour[(i + 1) % contour.size()];
            segments.insert(EdgeKey{Point{a.x, a.y}, Point{b.x, b.y}});
        }
    return segments;
}

// Whether the glyph is filled left of the boundary edge as its triangle
// runs it: an outline segment says so by its direction (filled on its left),
// a piece of one by its triangle, and an edge of a triangle of no area by
// the outline's winding just beside it.
bool FilledSideOnLeft(const EdgeUse& use, const std::set<EdgeKey>& outline, const GlyphOutline& glyph) {
    if (outline.count({use.from, use.to})) return true;
    if (outline.count({use.to, use.from})) return false;
    if (use.sideKnown) return true;
    const double dx = use.to.x - use.from.x, dy = use.to.y - use.from.y;
    const double length = std::hypot(dx, dy);
    constexpr double kAside = 1e-3;  // outline units
    const Point left{(use.from.x + use.to.x) / 2 - dy / length * kAside,
                     (use.from.y + use.to.y) / 2 + dx / length * kAside};
    return Winding(glyph, left) != 0;
}

struct TriangulationResult {
    void operator()(TTriangles2D<double>* triangles) const { ReleaseTriangulation(triangles); }
};

}  // namespace

bool AppendExtrudedGlyph(const GlyphOutline& glyph, double unitsPerEm, float depth, Solid& solid) {
    const Contour ring = JoinContours(glyph.contours);
    std::vector<Point> points;
    points.reserve(ring.size());
    for (const OutlinePoint& p : ring) points.push_back({p.x, p.y});
    const TPolygon2D<double> polygon{points.data(), static_cast<std::int32_t>(points.size())};
    TTriangles2D<double>* raw = nullptr;
    if (Triangulation(&polygon, 1, &raw) != 0) return false;
    const std::unique_ptr<TTriangles2D<double>, TriangulationResult> triangles(raw);

    SolidWriter writer(solid, unitsPerEm);
    std::map<EdgeKey, EdgeUse> edges;
    for (std::int32_t t = 0; t < triangles->count; ++t) {
        const TTriangle2D<double>& triangle = triangles->triangles[t];
        Point corner[3] = {triangle.a, triangle.b, triangle.c};
        const double area = Cross(corner[0], corner[1], corner[2]);
        if (area < 0.0) std::swap(corner[1], corner[2]);  // counter-clockwise: the inside is left of each edge
        for (int i = 0; i < 3; ++i) {
            const Point& from = corner[i];
            const Point& to = corner[(i + 1) % 3];
            const EdgeKey key = Before(from, to) ? EdgeKey{from, to} : EdgeKey{to, from};
            EdgeUse& use = edges.try_emplace(key, EdgeUse{from, to, area != 0.0}).first->second;
            ++use.count;
        }
        std::uint32_t front[3], back[3];
        for (int i = 0; i < 3; ++i) {
            front[i] = writer.CapVertex(corner[i], true, depth);
            back[i] = writer.CapVertex(corner[i], false, depth);
        }
        writer.Triangle(front[0], front[1], front[2], SolidWriter::kFront);
        writer.Triangle(back[0], back[1], back[2], SolidWriter::kBack);
    }

    // An edge of one cap triangle only is on the boundary: it gets a wall.
    const std::set<EdgeKey> outline = DirectedSegments(glyph);
    for (const auto& [key, use] : edges) {
        if (use.count != 1) continue;
        Point from = use.from, to = use.to;
        if (!FilledSideOnLeft(use, outline, glyph)) std::swap(from, to);
        D3DXVECTOR3 outward(static_cast<float>(to.y - from.y), static_cast<float>(from.x - to.x), 0.0f);
        D3DXVec3Normalize(&outward, &outward);
        const std::uint32_t a0 = writer.Vertex(writer.At(from, -depth), outward);
        const std::uint32_t b0 = writer.Vertex(writer.At(to, -depth), outward);
        const std::uint32_t b1 = writer.Vertex(writer.At(to, 0.0f), outward);
        const std::uint32_t a1 = writer.Vertex(writer.At(from, 0.0f), outward);
        writer.Triangle(a0, b0, b1, outward);
        writer.Triangle(a0, b1, a1, outward);
    }
    return true;
}

}  // namespace engine::text
