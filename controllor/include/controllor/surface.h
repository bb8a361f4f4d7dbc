#pragma once
// CSurface: a polygon of vertices and triangular faces, the piece that the
// model's swept solids (tools, inserts, shanks) are built from. The outline
// given at construction is also the drawn vertex list; faces index into it.
// Not thread-safe: its owner is used under the engine mutex.
#include <controllor/surface_vertex.h>
#include <controllor/vector3d.h>

#include <memory>
#include <vector>

class CSurface;
using SurfaceList = std::vector<std::unique_ptr<CSurface>>;

class CSurface {
public:
    CSurface() = default;
    explicit CSurface(SurfaceVertexList outline);
    CSurface(const CSurface&) = delete;
    CSurface& operator=(const CSurface&) = delete;
    virtual ~CSurface();

    // A cone (or, with tipX equal to ringX, a flat disc) about the x axis:
    // the tip (tipX, tipY, 0), then n ring points (ringX, R cos(m step),
    // -R sin(m step)), fanned from the tip. flip chooses the winding.
    virtual void MakeCone(int n, double step, double tipX, double tipY, double ringX, double radius, bool flip);
    // Fans the outline from its first vertex; normal is not used here.
    virtual void Triangulate(const VECTOR3D& normal, bool flip);
    virtual const SurfaceVertexList& GetVertices() const { return vertices_; }
    virtual int VertexCount() const { return static_cast<int>(vertices_.size()); }
    const std::vector<std::unique_ptr<SurfaceFace>>& GetFaces() const { return faces_; }
    int FaceCount() const { return static_cast<int>(faces_.size()); }
    // Adds the face (i, j, k) of the drawn vertices. With normals, the face
    // normal is written into its three vertices. An index outside the drawn
    // list adds nothing and answers false.
    virtual bool AddFace(int i, int j, int k, bool normals);
    // Sweeps the outline by direction * distance: appends the far-end copy
    // (the top), then one side quad per outline edge, to out. This surface
    // is the bottom and is not appended.
    virtual SurfaceList& Extrude(SurfaceList& out, const VECTOR3D& direction, double distance, bool flip);
    const SurfaceVertexList& GetOutline() const { return vertices_; }

    // Writes every face's normal into its vertices, faces in list order, so
    // a shared vertex keeps the normal of the last face that uses it.
    void RecomputeNormals();
    const VECTOR3D& GetNormal() const { return normal_; }
    void AppendVertex(const SurfaceVertex& vertex);

    // (P2 - P1) x (P3 - P2) normalised; the zero vector for collinear corners.
    static VECTOR3D FaceNormal(const SurfaceFace& face);

protected:
    // Makes the face over the given drawn list and records it on its vertices;
    // false when an index is outside the list.
    SurfaceFace* MakeFace(SurfaceVertexList& drawn, int i, int j, int k);
    void AppendFace(SurfaceFace* face) { faces_.emplace_back(face); }
    // The side quads of a sweep from the outline to its moved copy.
    void AppendSides(SurfaceList& out, const SurfaceVertexList& moved, bool flip) const;
    SurfaceVertexList MovedOutline(const VECTOR3D& offset) const;

    SurfaceVertexList vertices_;
    std::vector<std::unique_ptr<SurfaceFace>> faces_;
    VECTOR3D normal_;
};
