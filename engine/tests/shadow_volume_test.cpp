// Shadow-volume meshes: counts for closed and open meshes, edges joined
// through coincident vertices, the index size limit, the edge lookup, and
// the machine mesh's generation for the frames visible at that moment.
#include "model_fixtures.h"
#include "test_meshes.h"

#include <engine/d3dx_math.h>
#include <engine/machine_mesh.h>
#include <engine/shadow_volume.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <set>
#include <vector>

namespace {

using engine_test::MakeCube;
using engine_test::MeshRef;

// A 32-bit mesh of positions with the given faces.
Mesh* MakeMesh(const std::vector<D3DXVECTOR3>& positions, const std::vector<std::uint32_t>& indices) {
    Mesh* mesh = nullptr;
    if (FAILED(Mesh::Create(static_cast<DWORD>(indices.size() / 3), static_cast<DWORD>(positions.size()),
                            D3DXMESH_32BIT, VertexLayout{}, &mesh)))
        return nullptr;
    void* data = nullptr;
    mesh->LockVertexBuffer(0, &data);
    std::memcpy(data, positions.data(), positions.size() * sizeof(D3DXVECTOR3));
    mesh->UnlockVertexBuffer();
    mesh->LockIndexBuffer(0, &data);
    std::memcpy(data, indices.data(), indices.size() * sizeof(std::uint32_t));
    mesh->UnlockIndexBuffer();
    return mesh;
}

// A closed double pyramid over a ring of n points: 2n faces. Each upper face
// is followed by the lower face across its ring edge, so that few edges wait
// in the map at any time.
Mesh* MakeBipyramid(std::uint32_t n) {
    std::vector<D3DXVECTOR3> positions;
    for (std::uint32_t i = 0; i < n; ++i) {
        const float angle = 2.0f * 3.14159265f * static_cast<float>(i) / static_cast<float>(n);
        positions.emplace_back(1000.0f * std::cos(angle), 0.0f, 1000.0f * std::sin(angle));
    }
    const std::uint32_t top = n, bottom = n + 1;
    positions.emplace_back(0.0f, 500.0f, 0.0f);
    positions.emplace_back(0.0f, -500.0f, 0.0f);
    std::vector<std::uint32_t> indices;
    for (std::uint32_t i = 0; i < n; ++i) {
        const std::uint32_t next = (i + 1) % n;
        indices.insert(indices.end(), {top, next, i});
        indices.insert(indices.end(), {bottom, i, next});
    }
    return MakeMesh(positions, indices);
}

struct Built {
    HRESULT result = E_FAIL;
    MeshRef shadow;
};

void Build(Mesh* mesh, Built& built) { built.result = BuildShadowVolumeMesh(nullptr, mesh, &built.shadow.mesh); }

D3DXVECTOR3 NormalOf(const Mesh* mesh, DWORD vertex) {
    D3DXVECTOR3 n;
    std::memcpy(&n, mesh->VertexData() + vertex * mesh->GetNumBytesPerVertex() + 12, sizeof n);
    return n;
}

TEST(ShadowVolume, AClosedCubeGetsAQuadOnEveryEdgeAndNoPatch) {
    MeshRef cube{MakeCube(2.0f)};
    Built built;
    Build(cube.mesh, built);
    ASSERT_EQ(built.result, S_OK);
    const Mesh* shadow = built.shadow.mesh;
    EXPECT_EQ(shadow->GetNumVertices(), 36u);
    EXPECT_EQ(shadow->GetNumFaces() * 3, 144u);
    EXPECT_FALSE(shadow->Has32BitIndices());
    EXPECT_EQ(shadow->GetNumBytesPerVertex(), 24u);
    EXPECT_EQ(shadow->GetLayout(), kShadowVertexLayout);
    // The face's own vertices in order, carrying its outward normal.
    for (DWORD i = 0; i < 3; ++i) {
        EXPECT_EQ(shadow->GetIndex(i), i);
        EXPECT_EQ(NormalOf(shadow, i), D3DXVECTOR3(0, 0, -1));
    }
    // The first quad closes the first edge that meets its second face.
    for (DWORD i = 36; i < 144; ++i) EXPECT_LT(shadow->GetIndex(i), 36u);
}

TEST(ShadowVolume, ASingleTriangleIsClosedByAPatchOfItsOwnCorners) {
    MeshRef triangle{MakeMesh({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}}, {0, 1, 2})};
    Built built;
    Build(triangle.mesh, built);
    ASSERT_EQ(built.result, S_OK);
    const Mesh* shadow = built.shadow.mesh;
    ASSERT_EQ(shadow->GetNumFaces() * 3, 24u);
    ASSERT_EQ(shadow->GetNumVertices(), 12u);
    std::set<DWORD> used;
    for (DWORD i = 0; i < 24; ++i) used.insert(shadow->GetIndex(i));
    EXPECT_EQ(used, (std::set<DWORD>{0, 1, 2, 3, 4, 5}));
    // The patch has the same corners in reverse order, so the opposite normal.
    EXPECT_EQ(shadow->GetPosition(3), D3DXVECTOR3(1, 0, 0));
    EXPECT_EQ(shadow->GetPosition(4), D3DXVECTOR3(0, 1, 0));
    EXPECT_EQ(shadow->GetPosition(5), D3DXVECTOR3(0, 0, 0));
    // The patch normal is the cross product of its unit edges, not scaled to 1.
    const D3DXVECTOR3 face = NormalOf(shadow, 0);
    D3DXVECTOR3 patch = NormalOf(shadow, 3);
    EXPECT_NEAR(D3DXVec3Length(&patch), std::sqrt(0.5f), 1e-5f);
    D3DXVec3Normalize(&patch, &patch);
    EXPECT_NEAR(D3DXVec3Dot(&face, &patch), -1.0f, 1e-5f);
    for (DWORD v = 6; v < 12; ++v) {
        EXPECT_EQ(shadow->GetPosition(v), D3DXVECTOR3(0, 0, 0));
        EXPECT_EQ(NormalOf(shadow, v), D3DXVECTOR3(0, 0, 0));
    }
}

TEST(ShadowVolume, FacesSharingAnEdgeThroughCoincidentVerticesAreJoined) {
    // The same square twice: once with shared corners, once with each
    // triangle's own corners (the shared edge's ends 0.00005 apart).
    MeshRef welded{MakeMesh({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}}, {0, 1, 2, 0, 2, 3})};
    MeshRef split{MakeMesh({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {0.00005f, 0, 0}, {1, 1.00005f, 0}, {1, 0, 0}},
                           {0, 1, 2, 3, 4, 5})};
    Built a, b;
    Build(welded.mesh, a);
    Build(split.mesh, b);
    ASSERT_EQ(a.result, S_OK);
    ASSERT_EQ(b.result, S_OK);
    // Two faces, one shared edge, four open edges: 3 x (2 + 4) vertices.
    EXPECT_EQ(a.shadow->GetNumVertices(), 18u);
    EXPECT_EQ(b.shadow->GetNumVertices(), 18u);
    EXPECT_EQ(b.shadow->GetNumFaces(), a.shadow->GetNumFaces());
    // The quad of the shared edge follows the two faces and joins their vertices.
    std::set<DWORD> quad;
    for (DWORD i = 6; i < 12; ++i) quad.insert(b.shadow->GetIndex(i));
    EXPECT_EQ(quad, (std::set<DWORD>{0, 2, 3, 4}));
}

TEST(ShadowVolume, IndicesStay16BitUpTo65535Vertices) {
    const struct {
        std::uint32_t ring;
        bool wide;
    } cases[] = {{10922, false}, {10923, true}};  // 21844 and 21846 faces
    for (const auto& c : cases) {
        MeshRef solid{MakeBipyramid(c.ring)};
        Built built;
        Build(solid.mesh, built);
        ASSERT_EQ(built.result, S_OK) << c.ring;
        EXPECT_EQ(built.shadow->GetNumVertices(), 3 * 2 * c.ring);
        EXPECT_EQ(built.shadow->GetNumFaces() * 3, 12 * 2 * c.ring);
        EXPECT_EQ(built.shadow->Has32BitIndices(), c.wide) << c.ring;
        // The last quad reaches the high vertices: nothing was cut to 16 bits.
        DWORD highest = 0;
        for (DWORD i = 0; i < built.shadow->GetNumFaces() * 3; ++i)
            highest = std::max(highest, built.shadow->GetIndex(i));
        EXPECT_EQ(highest, built.shadow->GetNumVertices() - 1);
    }
}

TEST(ShadowVolume, RefusesANullOutOrMesh) {
    MeshRef cube{MakeCube()};
    EXPECT_EQ(BuildShadowVolumeMesh(nullptr, cube.mesh, nullptr), E_INVALIDARG);
    Mesh* out = reinterpret_cast<Mesh*>(0x1);
    EXPECT_EQ(BuildShadowVolumeMesh(nullptr, nullptr, &out), E_INVALIDARG);
    EXPECT_EQ(out, nullptr);
}

TEST(ShadowVolume, TheEdgeLookupFindsTheReverseEdgeOrTheFirstEmptyEntry) {
    EdgeMapEntry map[3];
    map[0].m_anOldEdge[0] = 4, map[0].m_anOldEdge[1] = 7;
    map[1].m_anOldEdge[0] = 7, map[1].m_anOldEdge[1] = 9;
    const struct {
        int a, b, count, expected;
    } cases[] = {
        {7, 4, 3, 0},   // met from the other side
        {9, 7, 3, 1},
        {4, 7, 3, 2},   // the same direction is another edge: first empty entry
        {1, 2, 3, 2},
        {1, 2, 2, -1},  // no empty entry among the count
        {7, 4, 0, -1},
    };
    for (const auto& c : cases) EXPECT_EQ(FindEdgeEntry(c.a, c.b, map, c.count), c.expected) << c.a << "," << c.b;
    // Half-empty entries are neither empty nor a match.
    map[2].m_anOldEdge[0] = 1;
    EXPECT_EQ(FindEdgeEntry(5, 6, map, 3), -1);
}

TEST(ShadowVolume, AFrameHiddenAtGenerationCastsNothingUntilTheNextGeneration) {
    engine_test::RecordingDeviceRef device;
    CMachineMesh model(device.device);
    ASSERT_TRUE(model.Load(engine_test::XFixture("hierarchy.x").wstring().c_str()));
    auto* door = static_cast<D3DXFRAME_EXTENDED*>(ShowMesh(model.GetFrame(), L"door", false));
    ASSERT_NE(door, nullptr);
    auto shadowOf = [](D3DXFRAME* frame) {
        return static_cast<D3DXMESHCONTAINER_EXTENDED*>(frame->pMeshContainer)->ShadowMesh;
    };
    D3DXFRAME* cabinet = SearchMesh(model.GetFrame(), L"Cabinet");
    model.GenShadowMeshes();
    EXPECT_NE(shadowOf(cabinet), nullptr);
    EXPECT_EQ(shadowOf(door), nullptr);
    ShowMesh(model.GetFrame(), L"door", true);
    EXPECT_EQ(shadowOf(door), nullptr);
    model.ReleaseShadowMeshes();
    EXPECT_EQ(shadowOf(cabinet), nullptr);
    model.GenShadowMeshes();
    EXPECT_NE(shadowOf(door), nullptr);
    // A second generation replaces the meshes.
    model.GenShadowMeshes();
    EXPECT_NE(shadowOf(door), nullptr);
}

}  // namespace
