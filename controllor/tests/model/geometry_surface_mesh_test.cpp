// The sweep builder: what Extrude and Loft collect, the mesh Build makes from
// it, and how Render hands it to a draw sink.
#include <controllor/surface_mesh.h>
#include <controllor/surface_triangulation.h>
#include <testing/recording_draw_sink.h>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

using testing_support::RecordingDrawSink;

// Points run from +x towards +z at equal angles, and the first is not repeated at the end; the
// loft closes the ring itself.
SurfaceVertexList Ring(int n, double radius, double y) {
    SurfaceVertexList ring;
    for (int m = 0; m < n; ++m) {
        const double a = 2 * std::numbers::pi * m / n;
        ring.emplace_back(radius * std::cos(a), y, radius * std::sin(a));
    }
    return ring;
}

SurfaceVertexList Square(double side) { return {{0, 0, 0}, {side, 0, 0}, {side, 0, side}, {0, 0, side}}; }

// Every mesh triangle must be the surface face it came from, corner by corner.
void ExpectMeshMatchesSurfaces(const CSurfaceMesh& builder) {
    // Walks surfaces, faces and corners in stored order with one running index, which fixes the
    // order in which Build must write the index buffer. Positions and normals are compared
    // exactly, since both sides come from the same conversion to float.
    const ModelMesh* mesh = builder.GetMesh();
    ASSERT_NE(mesh, nullptr);
    std::size_t index = 0;
    for (const auto& surface : builder.GetSurfaces()) {
        for (const auto& face : surface->GetFaces()) {
            for (const SurfaceVertex* corner : face->vertices) {
                ASSERT_LT(mesh->indices[index], mesh->vertices.size());
                const ModelVertex& drawn = mesh->vertices[mesh->indices[index]];
                EXPECT_EQ(drawn.position, corner->PositionAsFloat()) << "index " << index;
                EXPECT_EQ(drawn.normal, corner->NormalAsFloat()) << "index " << index;
                ++index;
            }
        }
    }
    // Catches indices left over after the last face, which the loop alone would not notice.
    EXPECT_EQ(index, mesh->indices.size());
}

TEST(geometry_SurfaceMesh, ExtrudeCounts) {
    struct Case {
        bool useTriangulation;
        int vertices;
        int faces;
    };
    // Plain: six surfaces of 4 vertices give 24. Triangulated: each cap holds 2 triangles with 3
    // vertices of their own, so 2 x 6 plus four sides of 4 gives 28. The face count stays at 6 x 2
    // = 12 either way.
    for (const Case c : {Case{false, 24, 12}, Case{true, 28, 12}}) {
        CSurfaceMesh builder;
        int vertices = 0;
        int faces = 0;
        ASSERT_EQ(builder.Extrude(Square(10), {0, 1, 0}, 5.0, vertices, faces, c.useTriangulation), S_OK);
        EXPECT_EQ(builder.GetSurfaces().size(), 6u);
        EXPECT_EQ(vertices, c.vertices);
        EXPECT_EQ(faces, c.faces);
        EXPECT_EQ(builder.GetVertexCount(), c.vertices);
        EXPECT_EQ(builder.GetFaceCount(), c.faces);
        EXPECT_EQ(builder.GetIndexCount(), 3 * c.faces);
        ASSERT_NE(builder.GetMesh(), nullptr);
        EXPECT_EQ(builder.GetMesh()->vertices.size(), static_cast<std::size_t>(c.vertices));
        EXPECT_EQ(builder.GetMesh()->indices.size(), static_cast<std::size_t>(3 * c.faces));
        ExpectMeshMatchesSurfaces(builder);
    }
}

TEST(geometry_SurfaceMesh, TriangulatedBottomFacesAgainstTheDirection) {
    CSurfaceMesh builder;
    int vertices = 0;
    int faces = 0;
    builder.Extrude(Square(10), {0, 1, 0}, 5.0, vertices, faces, true);
    // Surface 0 is the starting outline and surface 1 its moved copy. The cast also proves that
    // the flag chose the triangulated kind of cap.
    const auto* bottom = dynamic_cast<const CSurfaceTriangulation*>(builder.GetSurfaces()[0].get());
    ASSERT_NE(bottom, nullptr);
    for (const SurfaceVertex& vertex : bottom->GetVertices()) {
        EXPECT_EQ(vertex.y(), 0.0);
        EXPECT_EQ(vertex.Normal().y, -1.0);
    }
}

TEST(geometry_SurfaceMesh, LoftCounts) {
    CSurfaceMesh builder;
    int vertices = 0;
    int faces = 0;
    ASSERT_EQ(builder.Loft({Ring(8, 10, 0), Ring(8, 8, 5), Ring(8, 4, 9)}, vertices, faces), S_OK);
    EXPECT_EQ(vertices, 82);  // 16 quads of 4, a cap of 6 triangles of 3
    // Three rings make two bands of 8 quads, so 16 x 2 faces plus the 8 - 2 = 6 of the cap.
    EXPECT_EQ(faces, 38);
    EXPECT_EQ(builder.GetSurfaces().size(), 17u);
    // Only the last ring is capped, at its height, facing up.
    const CSurface& cap = *builder.GetSurfaces().back();
    EXPECT_EQ(cap.FaceCount(), 6);
    for (const SurfaceVertex& vertex : cap.GetVertices()) {
        EXPECT_EQ(vertex.y(), 9.0);
        EXPECT_EQ(vertex.Normal().y, 1.0);
    }
    ExpectMeshMatchesSurfaces(builder);
}

// The counters are passed by reference and added to, so they must start at zero for a new builder
// and be handed on unchanged between calls. Build compares them with everything collected so far.
TEST(geometry_SurfaceMesh, CallsAccumulateWithTheRunningCounts) {
    CSurfaceMesh builder;
    int vertices = 0;
    int faces = 0;
    builder.Loft({Ring(8, 10, 0), Ring(8, 10, 5)}, vertices, faces);
    const std::uint64_t id = builder.GetMesh()->id();
    const std::uint64_t generation = builder.GetMesh()->generation();
    ASSERT_EQ(builder.Extrude(Square(10), {0, -1, 0}, 2.0, vertices, faces, false), S_OK);
    // 32 for the quads, 18 for the cap and 24 for the box make 74 vertices; the faces are 16 + 6 +
    // 12 = 34.
    EXPECT_EQ(vertices, 8 * 4 + 6 * 3 + 24);
    EXPECT_EQ(faces, 8 * 2 + 6 + 12);
    // The same mesh, rebuilt: the engine sees a new generation, not a new mesh.
    EXPECT_EQ(builder.GetMesh()->id(), id);
    EXPECT_GT(builder.GetMesh()->generation(), generation);
    ExpectMeshMatchesSurfaces(builder);
}

TEST(geometry_SurfaceMesh, IndicesBeyondSixteenBits) {
    // 176 rings of 100: 175 x 100 quads of 4 vertices, plus a cap of 98 x 3.
    std::vector<SurfaceVertexList> rings;
    for (int r = 0; r < 176; ++r) rings.push_back(Ring(100, 10, r));
    CSurfaceMesh builder;
    int vertices = 0;
    int faces = 0;
    ASSERT_EQ(builder.Loft(rings, vertices, faces), S_OK);
    EXPECT_EQ(vertices, 70000 + 294);
    ASSERT_NE(builder.GetMesh(), nullptr);
    // The last index is 70293. Held in 16 bits it would wrap to 4757 and draw a wrong vertex
    // without any error, so the full value is checked.
    EXPECT_EQ(builder.GetMesh()->indices.back(), static_cast<std::uint32_t>(vertices - 1));
    ExpectMeshMatchesSurfaces(builder);
}

TEST(geometry_SurfaceMesh, BuildRefusesCountsThatDoNotMatch) {
    CSurfaceMesh builder;
    int vertices = 0;
    int faces = 0;
    ASSERT_EQ(builder.Extrude(Square(10), {0, 1, 0}, 5.0, vertices, faces, false), S_OK);
    // One vertex too few, one face too many, and both zero. Each refusal also drops the mesh built
    // before, so a stale one cannot be drawn.
    for (const auto& [v, f] : {std::pair{vertices - 1, faces}, std::pair{vertices, faces + 1}, std::pair{0, 0}}) {
        EXPECT_EQ(builder.Build(v, f), D3DERR_INVALIDCALL) << v << " " << f;
        EXPECT_EQ(builder.GetMesh(), nullptr);
    }
    // The collected surfaces survive the refusals, so the right counts build again without a new
    // sweep.
    EXPECT_EQ(builder.Build(vertices, faces), S_OK);
    EXPECT_NE(builder.GetMesh(), nullptr);

    CSurfaceMesh empty;
    // The counts agree here, 0 with 0, yet an empty builder is still refused.
    EXPECT_EQ(empty.Build(0, 0), D3DERR_INVALIDCALL);
    EXPECT_EQ(empty.GetMesh(), nullptr);
    vertices = faces = 0;
    // Rings of 8 and 6 points cannot be paired into quads. The refusal comes before anything is
    // collected, so the builder stays empty.
    EXPECT_EQ(empty.Loft({Ring(8, 1, 0), Ring(6, 1, 1)}, vertices, faces), D3DERR_INVALIDCALL);
    EXPECT_TRUE(empty.GetSurfaces().empty());
}

TEST(geometry_SurfaceMesh, ColourAndRender) {
    CSurfaceMesh builder;
    RecordingDrawSink sink;
    builder.Render(sink, true);
    EXPECT_TRUE(sink.records.empty());  // nothing to draw before a build

    builder.SetColor(0.5f, 0.25f, 1.0f, 0.75f);
    const D3DMATERIAL9& m = builder.GetMaterial();
    EXPECT_EQ(m.Diffuse.r, 0.5f);
    EXPECT_EQ(m.Diffuse.g, 0.25f);
    EXPECT_EQ(m.Diffuse.b, 1.0f);
    EXPECT_EQ(m.Diffuse.a, 0.75f);
    // Ambient, specular, emissive and power do not follow the chosen colour; only diffuse takes
    // the four arguments.
    EXPECT_EQ(m.Ambient.r, 0.2f);
    EXPECT_EQ(m.Ambient.a, 0.2f);
    EXPECT_EQ(m.Specular.g, 0.6f);
    EXPECT_EQ(m.Emissive.r, 0.0f);
    EXPECT_EQ(m.Emissive.a, 1.0f);
    EXPECT_EQ(m.Power, 8.0f);

    int vertices = 0;
    int faces = 0;
    builder.Extrude(Square(10), {0, 1, 0}, 5.0, vertices, faces, false);
    builder.Render(sink, true);
    // The material has to come before the mesh, because the sink draws with whatever was set last.
    // The 36 indices are 12 faces of 3.
    ASSERT_EQ(sink.records.size(), 2u);
    EXPECT_EQ(sink.records[0].call, RecordingDrawSink::Call::Material);
    EXPECT_EQ(sink.records[1].call, RecordingDrawSink::Call::Mesh);
    EXPECT_EQ(sink.records[1].object, builder.GetMesh());
    EXPECT_EQ(sink.records[1].material.Diffuse.b, 1.0f);  // drawn with the builder's material
    EXPECT_EQ(sink.records[1].indexCount, 36u);

    // Without the material: drawn with whatever the sink has.
    sink.clear();
    builder.Render(sink, false);
    ASSERT_EQ(sink.records.size(), 1u);
    EXPECT_EQ(sink.records[0].call, RecordingDrawSink::Call::Mesh);
    EXPECT_FALSE(sink.records[0].useOwnMaterial);
}

TEST(geometry_SurfaceMesh, OutlineOfASurface) {
    CSurfaceMesh builder;
    int vertices = 0;
    int faces = 0;
    builder.Extrude(Square(10), {0, 1, 0}, 5.0, vertices, faces, true);
    // The triangulated cap draws 6 vertices but keeps its 4 outline points apart from them.
    EXPECT_EQ(builder.GetOutline(0).size(), 4u);  // the cap's outline, not its triangles
    EXPECT_EQ(builder.GetOutline(1)[0].y(), 5.0);
    // Valid indices are 0 to 5; one past the end and a negative one both give an empty outline
    // instead of reading out of range.
    EXPECT_TRUE(builder.GetOutline(6).empty());
    EXPECT_TRUE(builder.GetOutline(-1).empty());
}

}  // namespace
