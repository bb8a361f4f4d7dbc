#include "root_or_zero.h"

#include <controllor/tool_insert.h>

#include <vector>

namespace {

// Fifteen points at 24, 48, ..., 360 degrees, each turned from the one before.
SurfaceVertexList Ring(double radius, double y) {
    constexpr double step = 2 * 3.141592653589793 / 15;
    SurfaceVertex point(radius, y, 0.0);
    SurfaceVertexList ring;
    for (int i = 0; i < 15; ++i) {
        point.RotateY(step);
        ring.push_back(point);
    }
    return ring;
}

}  // namespace

void CToolInsertEdgeFinder::Build(const TOOL_INFO& record, double) {
    const double radius = record.T_D * 0.5;
    const double d = radius / 10;
    std::vector<SurfaceVertexList> rings;
    // The lowest ring stays a tenth above the sphere's bottom, open over the
    // probe stem; the sphere's top touches the tip.
    double y = record.T_L - 2 * radius + d;
    double e = radius - d;  // the ring's distance from the centre
    for (int i = 0; i < 10; ++i) {
        rings.push_back(Ring(RootOrZero(radius * radius - e * e), y));
        y += d;
        e -= d;
    }
    e = d;
    for (int i = 0; i < 10; ++i) {
        rings.push_back(Ring(RootOrZero(radius * radius - e * e), y));
        y += d;
        e += d;
    }
    rings.push_back(Ring(0.05, record.T_L));

    builder_.Loft(rings, vertexCount_, faceCount_);
    builder_.SetColor(0.9f, 0.9f, 0.2f, 1.0f);
}
