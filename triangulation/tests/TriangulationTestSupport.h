#pragma once
// Test helpers: calling the export, and an independent reference for the
// region a ring fills (winding numbers and an exact slab integration), written
// without any of the library's code.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "Triangulation.h"

namespace tri_test {

struct Pt {
    double x;
    double y;
};

inline bool operator==(const Pt& a, const Pt& b) { return a.x == b.x && a.y == b.y; }

struct Tri {
    Pt a, b, c;
    double SignedArea() const { return ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2; }
};

struct Outcome {
    int status = 0;
    std::vector<Tri> triangles;
};

// Calls Triangulation and copies the triangles out before releasing them.
inline Outcome Triangulate(const std::vector<Pt>& ring, int rule)
{
    std::vector<TPoint2D<double>> points;
    for (const Pt& p : ring) points.push_back({p.x, p.y});
    TPolygon2D<double> polygon{points.data(), static_cast<std::int32_t>(points.size())};
    TTriangles2D<double>* result = nullptr;
    Outcome outcome;
    outcome.status = Triangulation(&polygon, rule, &result);
    if (outcome.status == 0 && result != nullptr) {
        for (std::int32_t i = 0; i < result->count; ++i) {
            const TTriangle2D<double>& t = result->triangles[i];
            outcome.triangles.push_back({{t.a.x, t.a.y}, {t.b.x, t.b.y}, {t.c.x, t.c.y}});
        }
        ReleaseTriangulation(result);
    }
    return outcome;
}

inline double TotalArea(const std::vector<Tri>& triangles)
{
    double sum = 0;
    for (const Tri& t : triangles) sum += std::fabs(t.SignedArea());
    return sum;
}

// Winding number of the ring around (x, y), counted along a downward ray.
inline int WindingNumber(const std::vector<Pt>& ring, double x, double y)
{
    int winding = 0;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const Pt& a = ring[i];
        const Pt& b = ring[(i + 1) % ring.size()];
        if ((a.x <= x) == (b.x <= x)) continue;
        double yAt = a.y + (x - a.x) * (b.y - a.y) / (b.x - a.x);
        if (yAt < y) winding += b.x > a.x ? 1 : -1;
    }
    return winding;
}

inline bool Filled(int winding, int rule) { return rule == 0 ? (winding & 1) != 0 : winding != 0; }

// The filled area: between consecutive x positions of vertices and crossings
// no two edges cross, so the filled length along x is linear and its value at
// the middle of each slab gives the slab's area exactly.
inline double FilledArea(const std::vector<Pt>& ring, int rule)
{
    const std::size_t n = ring.size();
    std::vector<double> xs;
    for (const Pt& p : ring) xs.push_back(p.x);
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = i + 1; j < n; ++j) {
            const Pt& a = ring[i];
            const Pt& b = ring[(i + 1) % n];
            const Pt& c = ring[j];
            const Pt& d = ring[(j + 1) % n];
            double den = (b.x - a.x) * (d.y - c.y) - (b.y - a.y) * (d.x - c.x);
            if (den == 0) continue;
            double t = ((c.x - a.x) * (d.y - c.y) - (c.y - a.y) * (d.x - c.x)) / den;
            double u = ((c.x - a.x) * (b.y - a.y) - (c.y - a.y) * (b.x - a.x)) / den;
            if (t >= 0 && t <= 1 && u >= 0 && u <= 1) xs.push_back(a.x + t * (b.x - a.x));
        }
    }
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    double area = 0;
    for (std::size_t k = 0; k + 1 < xs.size(); ++k) {
        const double mid = (xs[k] + xs[k + 1]) / 2;
        std::vector<std::pair<double, int>> hits;
        for (std::size_t i = 0; i < n; ++i) {
            const Pt& a = ring[i];
            const Pt& b = ring[(i + 1) % n];
            if ((a.x < mid) == (b.x < mid)) continue;
            hits.push_back({a.y + (mid - a.x) * (b.y - a.y) / (b.x - a.x), b.x > a.x ? 1 : -1});
        }
        std::sort(hits.begin(), hits.end());
        int winding = 0;
        double length = 0;
        for (std::size_t h = 0; h + 1 < hits.size(); ++h) {
            winding += hits[h].second;
            if (Filled(winding, rule)) length += hits[h + 1].first - hits[h].first;
        }
        area += length * (xs[k + 1] - xs[k]);
    }
    return area;
}

// True unless at least two of four interior sample points of the triangle lie
// outside the filled region (one may sit exactly on a zero-width feature of
// the ring, where the winding number is ambiguous).
inline bool InsideFilledRegion(const Tri& t, const std::vector<Pt>& ring, int rule)
{
    const double weights[4][3] = {{1 / 3.0, 1 / 3.0, 1 / 3.0}, {0.2, 0.3, 0.5}, {0.5, 0.2, 0.3}, {0.3, 0.5, 0.2}};
    int outside = 0;
    for (const auto& w : weights) {
        double x = w[0] * t.a.x + w[1] * t.b.x + w[2] * t.c.x;
        double y = w[0] * t.a.y + w[1] * t.b.y + w[2] * t.c.y;
        if (!Filled(WindingNumber(ring, x, y), rule)) ++outside;
    }
    return outside < 2;
}

// The same triangle whatever the order of its corners.
inline bool SameTriangle(const Tri& t, const Tri& u)
{
    const Pt a[3] = {t.a, t.b, t.c};
    const Pt b[3] = {u.a, u.b, u.c};
    for (const Pt& p : a) {
        if (std::find(std::begin(b), std::end(b), p) == std::end(b)) return false;
    }
    return true;
}

inline bool ContainsTriangle(const std::vector<Tri>& triangles, const Tri& wanted)
{
    return std::any_of(triangles.begin(), triangles.end(), [&](const Tri& t) { return SameTriangle(t, wanted); });
}

// Degenerate input (overlapping edges) is triangulated on positions moved by
// up to this fraction of the extent, so slivers of about that width may
// appear along its zero-width parts.
inline constexpr double kDegenerateAccuracy = 9.5367431640625e-07;  // 2^-20

// Empty when the triangles cover exactly the filled area and every triangle
// wider than a sliver lies inside the filled region; else what is wrong.
inline std::string CoverageFault(const std::vector<Pt>& ring, int rule, const Outcome& outcome)
{
    if (outcome.status != 0) return "status " + std::to_string(outcome.status);
    double minX = ring[0].x, maxX = minX, minY = ring[0].y, maxY = minY, perimeter = 0;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        minX = std::min(minX, ring[i].x);
        maxX = std::max(maxX, ring[i].x);
        minY = std::min(minY, ring[i].y);
        maxY = std::max(maxY, ring[i].y);
        const Pt& next = ring[(i + 1) % ring.size()];
        perimeter += std::hypot(next.x - ring[i].x, next.y - ring[i].y);
    }
    const double extent = std::max(maxX - minX, maxY - minY);
    const double sliver = kDegenerateAccuracy * extent;
    const double expected = FilledArea(ring, rule);
    const double area = TotalArea(outcome.triangles);
    if (std::fabs(area - expected) > 1e-9 * extent * extent + 8 * sliver * perimeter) {
        std::ostringstream text;
        text.precision(12);
        text << "area " << area << ", expected " << expected;
        return text.str();
    }
    for (const Tri& t : outcome.triangles) {
        double longest = std::max({std::hypot(t.b.x - t.a.x, t.b.y - t.a.y), std::hypot(t.c.x - t.b.x, t.c.y - t.b.y),
                                   std::hypot(t.a.x - t.c.x, t.a.y - t.c.y)});
        if (std::fabs(t.SignedArea()) <= 8 * sliver * longest + 1e-12 * extent * extent) continue;
        if (!InsideFilledRegion(t, ring, rule)) return "a triangle outside the filled region";
    }
    return {};
}

}  // namespace tri_test
