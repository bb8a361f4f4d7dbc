#pragma once
// The vertices and triangular faces that the model's surfaces are made of,
// and the two operations on whole outlines. Coordinates are the mesh's own,
// y up.
#include <controllor/vector3d.h>
#include <engine/d3dx_types.h>

#include <cstdint>
#include <deque>
#include <vector>

struct SurfaceFace;

class SurfaceVertex {
public:
    SurfaceVertex() = default;
    SurfaceVertex(double x, double y, double z) : position_(x, y, z) {}
    explicit SurfaceVertex(const VECTOR3D& position) : position_(position) {}

    // A vertex at the point's (x, y) turned about z by angle (taken as a
    // float), z unchanged.
    static SurfaceVertex TurnedAboutZ(const VECTOR3D& point, double angle);

    const VECTOR3D& Position() const { return position_; }
    const VECTOR3D& Normal() const { return normal_; }
    double x() const { return position_.x; }
    double y() const { return position_.y; }
    double z() const { return position_.z; }
    void SetNormal(const VECTOR3D& normal) { normal_ = normal; }

    // The faces of its surface that use this vertex. A copy carries the list
    // along; a surface that takes a vertex in clears it, so that the list
    // never names another surface's faces.
    void AddFace(SurfaceFace* face) { faces_.push_back(face); }
    const std::vector<SurfaceFace*>& Faces() const { return faces_; }
    void ForgetFaces() { faces_.clear(); }

    // Moves the position by offset and turns the normal round: the copy of
    // an outline moved to the far end of a sweep faces the other way.
    void Translate(const VECTOR3D& offset);
    // Turns (x, z) by angle radians about the y axis.
    void RotateY(double angle);

    D3DXVECTOR3 PositionAsFloat() const;
    D3DXVECTOR3 NormalAsFloat() const;

private:
    VECTOR3D position_;
    VECTOR3D normal_;
    std::vector<SurfaceFace*> faces_;
};

// One triangle of a surface: indices into its drawn vertex list, in winding
// order, and the vertices they name.
struct SurfaceFace {
    std::int32_t i = 0;
    std::int32_t j = 0;
    std::int32_t k = 0;
    SurfaceVertex* vertices[3] = {nullptr, nullptr, nullptr};
};

// A surface's vertices. A deque, so that the faces' vertex pointers stay
// valid while vertices are appended.
using SurfaceVertexList = std::deque<SurfaceVertex>;

// Reverses the order of the vertices in place.
void ReverseOutline(SurfaceVertexList& outline);
// RotateY on every vertex.
void RotateOutlineY(SurfaceVertexList& outline, double angle);
