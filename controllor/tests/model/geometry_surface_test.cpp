// Surfaces: fans, cones, face normals, triangulated caps and the sweep of one
// outline into a top and side quads.
#include <controllor/surface.h>
#include <controllor/surface_triangulation.h>

#include <gtest/gtest.h>

#include "vector_expect.h"

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

using Face = std::array<int, 3>;

// Keeps both the order of the faces and the order of corners within each, so comparisons catch a
// changed winding as well as a wrong vertex.
std::vector<Face> FacesOf(const CSurface& surface) {
    std::vector<Face> faces;
    for (const auto& face : surface.GetFaces()) faces.push_back({face->i, face->j, face->k});
    return faces;
}

SurfaceVertexList Polygon(int n, double radius = 10.0, double y = 0.0) {
    SurfaceVertexList outline;
    for (int m = 0; m < n; ++m) {
        const double a = 2 * std::numbers::pi * m / n;
        outline.emplace_back(radius * std::cos(a), y, radius * std::sin(a));
    }
    return outline;
}

// Corners run along +x and then +z. This order decides the sign of the normals in the tests below.
SurfaceVertexList Square(double side, double y = 0.0) {
    return {{0, y, 0}, {side, y, 0}, {side, y, side}, {0, y, side}};
}


// Four vertices have an order of their own: the second triangle is 2, 3, 0 and not 0, 2, 3 as in
// the general fan. Flipping reverses the corners inside each triangle but not the sequence of
// triangles. Fewer than three vertices give no faces.
TEST(geometry_Surface, FanOrders) {
    struct Case {
        int n;
        bool flip;
        std::vector<Face> faces;
    };
    const Case cases[] = {
        {4, false, {{0, 1, 2}, {2, 3, 0}}},
        {4, true, {{2, 1, 0}, {0, 3, 2}}},
        {5, false, {{0, 1, 2}, {0, 2, 3}, {0, 3, 4}}},
        {5, true, {{2, 1, 0}, {3, 2, 0}, {4, 3, 0}}},
        {3, false, {{0, 1, 2}}},
        {3, true, {{2, 1, 0}}},
        {2, false, {}},
        {0, true, {}},
    };
    for (const Case& c : cases) {
        CSurface surface(Polygon(c.n));
        surface.Triangulate(VECTOR3D(), c.flip);
        EXPECT_EQ(FacesOf(surface), c.faces) << c.n << " vertices, flip " << c.flip;
        EXPECT_EQ(surface.FaceCount(), static_cast<int>(c.faces.size()));
        // The fan shares the outline's vertices and adds none.
        EXPECT_EQ(surface.VertexCount(), c.n);
    }
}

TEST(geometry_Surface, FaceNormalsFollowTheWinding) {
    // Counter-clockwise seen from +y in the x-z plane: (P2 - P1) x (P3 - P2)
    // points down for this ordering; the flipped fan points up.
    for (const bool flip : {false, true}) {
        // For the unflipped fan the first edges are (10, 0, 0) and (0, 0, 10); their cross product
        // is (0, -100, 0), which normalises to -1 in y.
        CSurface surface(Square(10));
        surface.Triangulate(VECTOR3D(), flip);
        for (const SurfaceVertex& vertex : surface.GetVertices())
            ExpectNear(vertex.Normal(), {0, flip ? 1.0 : -1.0, 0});
    }
}

TEST(geometry_Surface, CollinearFaceHasAZeroNormal) {
    // The edges (1, 1, 1) and (2, 2, 2) are parallel, so the cross product has no length. Dividing
    // by that length would give NaN, which fails the comparisons with 0 below.
    CSurface surface({{0, 0, 0}, {1, 1, 1}, {3, 3, 3}});
    ASSERT_TRUE(surface.AddFace(0, 1, 2, true));
    for (const SurfaceVertex& vertex : surface.GetVertices()) {
        EXPECT_EQ(vertex.Normal().x, 0.0);
        EXPECT_EQ(vertex.Normal().y, 0.0);
        EXPECT_EQ(vertex.Normal().z, 0.0);
    }
}

TEST(geometry_Surface, SharedVertexKeepsTheLastFacesNormal) {
    // Two faces at a right angle share vertices 0 and 2.
    CSurface surface({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {0, 1, 0}});
    // The faces are added with false and the normals are computed in one pass afterwards. The
    // first face points to (0, -1, 0) and the second to (-1, 0, 0); vertices 0 and 2 end with the
    // second, not with an average.
    surface.AddFace(0, 1, 2, false);
    surface.AddFace(0, 2, 3, false);
    surface.RecomputeNormals();
    const VECTOR3D second = CSurface::FaceNormal(*surface.GetFaces()[1]);
    ExpectNear(surface.GetVertices()[0].Normal(), second);
    ExpectNear(surface.GetVertices()[2].Normal(), second);
    ExpectNear(surface.GetVertices()[1].Normal(), CSurface::FaceNormal(*surface.GetFaces()[0]));
    EXPECT_EQ(surface.GetVertices()[0].Faces().size(), 2u);

    // A surface made from these vertices starts with none of those faces.
    const CSurface copy(surface.GetVertices());
    // Each vertex records the faces that use it, and a copy that kept those records would refer to
    // faces of another surface.
    EXPECT_TRUE(copy.GetVertices()[0].Faces().empty());
}

TEST(geometry_Surface, FaceOutsideTheVerticesIsRefused) {
    CSurface surface(Square(1));
    // Four vertices allow indices 0 to 3, so 4 is the first one out of range.
    EXPECT_FALSE(surface.AddFace(0, 1, 4, true));
    EXPECT_FALSE(surface.AddFace(-1, 1, 2, true));
    EXPECT_EQ(surface.FaceCount(), 0);
    CSurfaceTriangulation cap(Square(1));  // nothing drawn before triangulating
    // The cap keeps its outline apart from its drawn vertices, so before triangulating even index
    // 0 is out of range.
    EXPECT_FALSE(cap.AddFace(0, 1, 2, true));
}

TEST(geometry_Surface, ConeRingAndFaces) {
    const double r = 3.0;
    for (const bool flip : {false, true}) {
        CSurface cone;
        // Vertex 0 is the tip at x = 7, y = 1, and the ring lies at x = 2. Four steps of a quarter
        // turn go from +y towards -z, and the last face joins vertex 4 back to vertex 1.
        cone.MakeCone(4, std::numbers::pi / 2, 7.0, 1.0, 2.0, r, flip);
        ASSERT_EQ(cone.VertexCount(), 5);
        const auto& v = cone.GetVertices();
        ExpectNear(v[0].Position(), {7, 1, 0});
        ExpectNear(v[1].Position(), {2, r, 0});
        ExpectNear(v[2].Position(), {2, 0, -r});
        ExpectNear(v[3].Position(), {2, -r, 0});
        ExpectNear(v[4].Position(), {2, 0, r});
        // The flag works the other way round from Triangulate: here true gives the ascending order
        // and false the reversed one.
        const std::vector<Face> expected = flip
            ? std::vector<Face>{{0, 1, 2}, {0, 2, 3}, {0, 3, 4}, {0, 4, 1}}
            : std::vector<Face>{{2, 1, 0}, {3, 2, 0}, {4, 3, 0}, {1, 4, 0}};
        EXPECT_EQ(FacesOf(cone), expected) << "flip " << flip;
    }
}

TEST(geometry_Surface, FlatDiscNormalsAlongTheAxis) {
    CSurface disc;
    // Tip and ring share x = 5, so the cone is flat. The sign of the normal depends on the
    // winding, hence the absolute value.
    disc.MakeCone(8, std::numbers::pi / 4, 5.0, 0.0, 5.0, 2.0, true);
    for (const auto& face : disc.GetFaces()) {
        const VECTOR3D n = CSurface::FaceNormal(*face);
        EXPECT_NEAR(std::fabs(n.x), 1.0, 1e-12);
    }
}

TEST(geometry_Triangulation, CapOfASquare) {
    CSurfaceTriangulation cap(Square(10, 4.0));
    cap.Triangulate({0, -1, 0}, true);
    ASSERT_EQ(cap.FaceCount(), 2);
    // Two triangles with 3 vertices each. Nothing is shared, so the indices simply count upwards
    // and each vertex can carry the given normal.
    ASSERT_EQ(cap.VertexCount(), 6);
    EXPECT_EQ(FacesOf(cap), (std::vector<Face>{{0, 1, 2}, {3, 4, 5}}));
    ExpectNear(cap.GetNormal(), {0, -1, 0});
    for (const SurfaceVertex& vertex : cap.GetVertices()) {
        EXPECT_EQ(vertex.y(), 4.0);
        ExpectNear(vertex.Normal(), {0, -1, 0});
    }
    EXPECT_EQ(cap.GetOutline().size(), 4u);  // the outline stays, undrawn
}

TEST(geometry_Triangulation, NonConvexCapCoversItsArea) {
    // An L of area 400 - 100 = 300 in the x-z plane, at height 2.
    CSurfaceTriangulation cap({{0, 2, 0}, {20, 2, 0}, {20, 2, 10}, {10, 2, 10}, {10, 2, 20}, {0, 2, 20}});
    cap.Triangulate({0, 1, 0}, false);
    ASSERT_EQ(cap.FaceCount(), 4);
    double area = 0;
    for (const auto& face : cap.GetFaces()) {
        const VECTOR3D& a = face->vertices[0]->Position();
        const VECTOR3D& b = face->vertices[1]->Position();
        const VECTOR3D& c = face->vertices[2]->Position();
        // Half the cross product in x and z, taken without sign so that winding does not matter.
        // Overlapping triangles would push the sum above 300 and a gap would leave it below.
        area += std::fabs((b.x - a.x) * (c.z - a.z) - (c.x - a.x) * (b.z - a.z)) / 2;
    }
    EXPECT_NEAR(area, 300.0, 1e-9);
}

TEST(geometry_Triangulation, FailedTriangulationLeavesTheCapEmpty) {
    // An empty outline and one of two points have no area to fill. The normal is still stored, so
    // only the faces and vertices stay empty.
    for (const auto& outline : {SurfaceVertexList{}, SurfaceVertexList{{0, 0, 0}, {1, 0, 1}}}) {
        CSurfaceTriangulation cap(outline);
        cap.Triangulate({0, 1, 0}, false);
        EXPECT_EQ(cap.FaceCount(), 0);
        EXPECT_EQ(cap.VertexCount(), 0);
        ExpectNear(cap.GetNormal(), {0, 1, 0});
    }
}

TEST(geometry_Surface, ExtrudeMakesTopAndSides) {
    CSurface bottom(Square(10));
    SurfaceList swept;
    bottom.Extrude(swept, {0, 1, 0}, 5.0, false);
    ASSERT_EQ(swept.size(), 5u);  // the top, then four sides; not the bottom
    const CSurface& top = *swept[0];
    ASSERT_EQ(top.VertexCount(), 4);
    for (const SurfaceVertex& vertex : top.GetVertices()) EXPECT_EQ(vertex.y(), 5.0);
    // The top winds opposite to the bottom, so its normals face the other way.
    EXPECT_EQ(FacesOf(top), (std::vector<Face>{{2, 1, 0}, {0, 3, 2}}));
    ExpectNear(top.GetVertices()[0].Normal(), {0, 1, 0});

    // Side m: top m, top m + 1, bottom m + 1, bottom m; the last closes the ring.
    const CSurface& last = *swept[4];
    // This is side 3, whose next corner m + 1 wraps from 4 to 0. Without the wrap the box would
    // stay open on its last side.
    ExpectNear(last.GetVertices()[0].Position(), {0, 5, 10});
    ExpectNear(last.GetVertices()[1].Position(), {0, 5, 0});
    ExpectNear(last.GetVertices()[2].Position(), {0, 0, 0});
    ExpectNear(last.GetVertices()[3].Position(), {0, 0, 10});
    for (std::size_t s = 1; s < swept.size(); ++s) {
        EXPECT_EQ(swept[s]->FaceCount(), 2);
        EXPECT_NEAR(std::fabs(swept[s]->GetVertices()[0].Normal().y), 0.0, 1e-12);  // sides stand upright
    }
}

TEST(geometry_Triangulation, ExtrudedCapCarriesTheDirection) {
    CSurfaceTriangulation bottom(Square(10));
    SurfaceList swept;
    // The direction has unit length, so a sweep of 10 lifts the top by 0.6 x 10 = 6 and moves it
    // by 8 in z.
    bottom.Extrude(swept, {0, 0.6, 0.8}, 10.0, false);
    ASSERT_EQ(swept.size(), 5u);
    const CSurface& top = *swept[0];
    // The top is of the same kind as the surface it was swept from. Its normals are the sweep
    // direction and not the upright normal of its flat face, which would be along y.
    ASSERT_NE(dynamic_cast<const CSurfaceTriangulation*>(&top), nullptr);
    EXPECT_EQ(top.VertexCount(), 6);
    for (const SurfaceVertex& vertex : top.GetVertices()) {
        EXPECT_NEAR(vertex.y(), 6.0, 1e-12);
        ExpectNear(vertex.Normal(), {0, 0.6, 0.8});
    }
}

}  // namespace
