#pragma once
// CSurfaceTriangulation: a flat cap of any outline in the x-z plane (at the
// height of the outline's first vertex), cut into triangles by the
// triangulation library with the even-odd rule. Every triangle gets three
// vertices of its own carrying the cap's normal; the outline itself is not
// drawn. When the library cannot triangulate the outline, the cap stays
// empty.
#include <controllor/surface.h>

class CSurfaceTriangulation : public CSurface {
public:
    CSurfaceTriangulation() = default;
    explicit CSurfaceTriangulation(SurfaceVertexList outline) : CSurface(std::move(outline)) {}
    ~CSurfaceTriangulation() override;

    // Stores normal as the cap's normal and triangulates; flip is not used:
    // the winding is the order in which the library returns the corners.
    void Triangulate(const VECTOR3D& normal, bool flip) override;
    const SurfaceVertexList& GetVertices() const override { return triangulated_; }
    int VertexCount() const override { return static_cast<int>(triangulated_.size()); }
    // With normals, each of the three vertices gets the cap's normal.
    bool AddFace(int i, int j, int k, bool normals) override;
    // As CSurface::Extrude, but the top is a cap whose corners carry direction.
    SurfaceList& Extrude(SurfaceList& out, const VECTOR3D& direction, double distance, bool flip) override;

private:
    SurfaceVertexList triangulated_;
};
