/*
 * Covers an outline with triangles from the Triangulation library, working on x and z alone. The
 * outline stays untouched in the base class, where the sides of an extrusion are taken from it,
 * while the triangles get a vertex list of their own. Triangulate stores the normal first, because
 * AddFace hands it to the new corners.
 */
#include <controllor/surface_triangulation.h>

#include <Triangulation.h>

#include <vector>

CSurfaceTriangulation::~CSurfaceTriangulation() { triangulated_.clear(); }

bool CSurfaceTriangulation::AddFace(int i, int j, int k, bool normals) {
    SurfaceFace* face = MakeFace(triangulated_, i, j, k);
    if (!face) return false;
    AppendFace(face);
    if (normals)
        for (SurfaceVertex* vertex : face->vertices) vertex->SetNormal(normal_);
    return true;
}

void CSurfaceTriangulation::Triangulate(const VECTOR3D& normal, bool /*flip*/) {
    normal_ = normal;
    const SurfaceVertexList& outline = GetOutline();
    std::vector<TPoint2D<double>> points;
    points.reserve(outline.size());
    for (const SurfaceVertex& vertex : outline) points.push_back({vertex.x(), vertex.z()});
    // The polygon only borrows the points, so they must live through the call below.
    const TPolygon2D<double> polygon{points.data(), static_cast<std::int32_t>(points.size())};

    TTriangles2D<double>* triangles = nullptr;
    // A failed triangulation (too few points, or the library gave up) leaves
    // the cap without faces; its result is then neither read nor released.
    if (Triangulation(&polygon, 0, &triangles) != 0 || !triangles) return;

    // Every corner gets the first point's height, so the outline should be level in y.
    const double y0 = outline.front().y();
    for (std::int32_t t = 0; t < triangles->count; ++t) {
        const TTriangle2D<double>& triangle = triangles->triangles[t];
        const int first = VertexCount();
        for (const TPoint2D<double>& corner : {triangle.a, triangle.b, triangle.c})
            triangulated_.emplace_back(corner.x, y0, corner.y);
        AddFace(first, first + 1, first + 2, true);
    }
    ReleaseTriangulation(triangles);
}

SurfaceList& CSurfaceTriangulation::Extrude(SurfaceList& out, const VECTOR3D& direction, double distance,
                                            bool flip) {
    SurfaceVertexList moved = MovedOutline(direction * distance);
    auto top = std::make_unique<CSurfaceTriangulation>(moved);
    // Lit along direction, whereas CSurfaceMesh::Extrude gives the bottom the opposite normal.
    top->Triangulate(direction, flip);
    out.push_back(std::move(top));
    AppendSides(out, moved, flip);
    return out;
}
