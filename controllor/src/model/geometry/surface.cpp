/*
 * Holds an outline of vertices and the triangles drawn over it, and sweeps that outline into a
 * solid's remaining surfaces. Triangulate and MakeCone both add triangles through AddFace, which
 * builds them with MakeFace and stores them with AppendFace. Extrude makes a moved copy of the
 * outline, lays a top over it and joins it to the original with four-cornered sides. Faces point
 * into the vertex list, so the vertices come first and must outlast them.
 */
#include <controllor/geometry.h>
#include <controllor/surface.h>

#include <cmath>

CSurface::CSurface(SurfaceVertexList outline) : vertices_(std::move(outline)) {
    // A copied vertex may still carry links to faces of the surface it came from.
    for (SurfaceVertex& vertex : vertices_) vertex.ForgetFaces();
}

void CSurface::AppendVertex(const SurfaceVertex& vertex) {
    vertices_.push_back(vertex);
    vertices_.back().ForgetFaces();
}

CSurface::~CSurface() {
    faces_.clear();
    vertices_.clear();
}

VECTOR3D CSurface::FaceNormal(const SurfaceFace& face) {
    const VECTOR3D& p1 = face.vertices[0]->Position();
    const VECTOR3D& p2 = face.vertices[1]->Position();
    const VECTOR3D& p3 = face.vertices[2]->Position();
    // The cross product of edges p1p2 and p2p3: corners (0,0,0), (1,0,0), (1,1,0) give (0,0,1),
    // and the reverse order gives (0,0,-1).
    VECTOR3D n((p2.y - p1.y) * (p3.z - p2.z) - (p2.z - p1.z) * (p3.y - p2.y),
               (p2.z - p1.z) * (p3.x - p2.x) - (p3.z - p2.z) * (p2.x - p1.x),
               (p3.y - p2.y) * (p2.x - p1.x) - (p2.y - p1.y) * (p3.x - p2.x));
    const double length = n.Length();
    // Collinear corners span no plane: give them no direction rather than NaN.
    if (length == 0.0) return {};
    return n * (1.0 / length);
}

SurfaceFace* CSurface::MakeFace(SurfaceVertexList& drawn, int i, int j, int k) {
    const auto size = static_cast<long long>(drawn.size());
    // All three indices are checked before anything is allocated or linked, so a refused face
    // leaves no trace.
    for (const int index : {i, j, k})
        if (index < 0 || index >= size) return nullptr;
    auto* face = new SurfaceFace{i, j, k, {&drawn[i], &drawn[j], &drawn[k]}};
    for (SurfaceVertex* vertex : face->vertices) vertex->AddFace(face);
    return face;
}

bool CSurface::AddFace(int i, int j, int k, bool normals) {
    SurfaceFace* face = MakeFace(vertices_, i, j, k);
    if (!face) return false;
    AppendFace(face);
    if (normals) {
        const VECTOR3D n = FaceNormal(*face);
        for (SurfaceVertex* vertex : face->vertices) vertex->SetNormal(n);
    }
    return true;
}

void CSurface::RecomputeNormals() {
    for (const auto& face : faces_) {
        const VECTOR3D n = FaceNormal(*face);
        for (SurfaceVertex* vertex : face->vertices) vertex->SetNormal(n);
    }
}

void CSurface::Triangulate(const VECTOR3D& /*normal*/, bool flip) {
    const int n = static_cast<int>(vertices_.size());
    if (n < 3) return;
    if (n == 3) {
        flip ? AddFace(2, 1, 0, true) : AddFace(0, 1, 2, true);
        return;
    }
    if (n == 4) {
        if (flip) {
            AddFace(2, 1, 0, true);
            AddFace(0, 3, 2, true);
        } else {
            AddFace(0, 1, 2, true);
            AddFace(2, 3, 0, true);
        }
        return;
    }
    // A fan around vertex 0, which suits convex outlines: five vertices give (0,1,2), (0,2,3) and
    // (0,3,4).
    for (int m = 0; m <= n - 3; ++m) flip ? AddFace(m + 2, m + 1, 0, true) : AddFace(0, m + 1, m + 2, true);
}

void CSurface::MakeCone(int n, double step, double tipX, double tipY, double ringX, double radius, bool flip) {
    const CGeometry<double> geometry;
    const int tip = VertexCount();
    vertices_.emplace_back(tipX, tipY, 0.0);
    for (int m = 0; m < n; ++m) {
        double x = 0.0;
        double y = 0.0;
        geometry.Rotate2D(0.0, radius, m * step, x, y);
        vertices_.emplace_back(ringX, y, x);
    }
    if (n < 2) return;  // no ring to fan
    const int ring = tip + 1;
    for (int m = 0; m <= n - 2; ++m) {
        if (flip)
            AddFace(tip, ring + m, ring + m + 1, true);
        else
            AddFace(ring + m + 1, ring + m, tip, true);
    }
    // Joins the last ring vertex back to the first; with n 4 on an empty surface and flip set,
    // this is (0,4,1).
    flip ? AddFace(tip, ring + n - 1, ring, true) : AddFace(ring, ring + n - 1, tip, true);
}

SurfaceVertexList CSurface::MovedOutline(const VECTOR3D& offset) const {
    SurfaceVertexList moved = GetOutline();
    for (SurfaceVertex& vertex : moved) vertex.Translate(offset);
    return moved;
}

void CSurface::AppendSides(SurfaceList& out, const SurfaceVertexList& moved, bool flip) const {
    const SurfaceVertexList& outline = GetOutline();
    const std::size_t n = outline.size();
    if (n < 2) return;
    for (std::size_t m = 0; m < n; ++m) {
        const std::size_t next = (m + 1) % n;  // the last side closes the ring
        auto side = std::make_unique<CSurface>(SurfaceVertexList{moved[m], moved[next], outline[next], outline[m]});
        side->Triangulate(VECTOR3D(), flip);
        side->RecomputeNormals();
        out.push_back(std::move(side));
    }
}

SurfaceList& CSurface::Extrude(SurfaceList& out, const VECTOR3D& direction, double distance, bool flip) {
    // The offset is the product, so distance is a true length only for a unit direction: (0,2,0)
    // with 5 moves by 10.
    SurfaceVertexList moved = MovedOutline(direction * distance);
    auto top = std::make_unique<CSurface>(moved);
    // The opposite flip turns the top's winding against that of a bottom triangulated with flip.
    top->Triangulate(direction, !flip);
    top->RecomputeNormals();
    out.push_back(std::move(top));
    AppendSides(out, moved, flip);
    return out;
}
