#pragma once
// Reading the figures of built tool parts back: the sections a loft joined,
// radii about the tool axis, and a mesh's extent.
#include <controllor/surface_mesh.h>
#include <controllor/tool_info.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace tool_figures {

// A record of that type and size, numbered 1.
inline TOOL_INFO Record(unsigned char type, double length, double diameter, double shankLength = 0.0) {
    TOOL_INFO r;
    r.T_TN = 1;
    r.T_TYPE = type;
    r.T_L = length;
    r.T_D = diameter;
    r.ShankLength = shankLength;
    return r;
}

inline double Radius(const SurfaceVertex& v) { return std::hypot(v.x(), v.z()); }
inline double Radius(const D3DXVECTOR3& v) { return std::hypot(double(v.x), double(v.z)); }
inline double Angle(const SurfaceVertex& v) { return std::atan2(v.z(), v.x()); }

// The rings a loft joined, read from its quads (ring r, point m is the first
// corner of quad r * n + m; the last ring the fourth corner of the last row).
// first skips the surfaces added before the loft.
inline std::vector<SurfaceVertexList> LoftSections(const CSurfaceMesh& builder, std::size_t pointsPerRing,
                                                   std::size_t first = 0) {
    const auto& surfaces = builder.GetSurfaces();
    const std::size_t quads = surfaces.size() - first - 1;  // the cap closes the loft
    const std::size_t rows = quads / pointsPerRing;
    std::vector<SurfaceVertexList> rings(rows + 1);
    for (std::size_t r = 0; r < rows; ++r)
        for (std::size_t m = 0; m < pointsPerRing; ++m) {
            const SurfaceVertexList& quad = surfaces[first + r * pointsPerRing + m]->GetOutline();
            rings[r].push_back(quad[0]);
            if (r + 1 == rows) rings[r + 1].push_back(quad[3]);
        }
    return rings;
}

struct Extent {
    double minY = std::numeric_limits<double>::max();
    double maxY = std::numeric_limits<double>::lowest();
    double maxRadius = 0.0;
};

inline Extent MeshExtent(const ModelMesh& mesh) {
    Extent e;
    for (const ModelVertex& v : mesh.vertices) {
        e.minY = std::min(e.minY, double(v.position.y));
        e.maxY = std::max(e.maxY, double(v.position.y));
        e.maxRadius = std::max(e.maxRadius, Radius(v.position));
    }
    return e;
}

}  // namespace tool_figures
