// Copies into other layouts, normals, point representatives and adjacency.
#include <engine/mesh.h>
#include <engine/mesh_operations.h>

#include <gtest/gtest.h>

#include <cstring>

namespace {

// A unit quad in the z = 0 plane as two clockwise faces seen from -z, each
// with its own corners (as loaded files give them).
Mesh* MakeQuad(DWORD fvf) {
    // The caller owns the returned mesh and has to release it. The index lock further down writes
    // 16-bit values, which holds because no 32-bit flag is passed here.
    Mesh* mesh = nullptr;
    EXPECT_EQ(D3DXCreateMeshFVF(2, 6, D3DXMESH_MANAGED, fvf, nullptr, &mesh), S_OK);
    // Corners 0 and 3 coincide, and so do 2 and 4. This diagonal is the edge the two faces share
    // by position but not by index, which the point representative and adjacency tests depend on.
    const D3DXVECTOR3 corners[6] = {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {0, 0, 0}, {1, 1, 0}, {1, 0, 0}};
    unsigned char* data = nullptr;
    mesh->LockVertexBuffer(0, reinterpret_cast<void**>(&data));
    // Only the 12 position bytes are written and the step is the mesh's own vertex size. The
    // helper therefore works for formats that carry more after the position.
    for (int v = 0; v < 6; ++v) std::memcpy(data + v * mesh->GetNumBytesPerVertex(), &corners[v], 12);
    mesh->UnlockVertexBuffer();
    std::uint16_t* indices = nullptr;
    mesh->LockIndexBuffer(0, reinterpret_cast<void**>(&indices));
    for (std::uint16_t i = 0; i < 6; ++i) indices[i] = i;
    mesh->UnlockIndexBuffer();
    DWORD* attributes = nullptr;
    mesh->LockAttributeBuffer(0, &attributes);
    // Puts face 1 in a subset of its own, so the clone test can tell copied attributes from fresh
    // ones.
    attributes[1] = 3;
    mesh->UnlockAttributeBuffer();
    return mesh;
}

TEST(MeshOperations, CloneKeepsPositionsIndicesAndSubsetsAndZeroesNewParts) {
    Mesh* quad = MakeQuad(D3DFVF_XYZ);
    Mesh* copy = nullptr;
    // The new layout takes 12 bytes of position, 12 of normal and 8 of texture coordinates, 32 in
    // all. The indices change from 16 to 32 bits, so they have to be converted and not copied as
    // raw bytes.
    ASSERT_EQ(CloneMeshFVF(quad, D3DXMESH_32BIT, D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1, &copy), S_OK);
    EXPECT_EQ(copy->GetNumBytesPerVertex(), 32u);
    EXPECT_TRUE(copy->Has32BitIndices());
    for (DWORD v = 0; v < 6; ++v) EXPECT_EQ(copy->GetPosition(v), quad->GetPosition(v));
    for (DWORD i = 0; i < 6; ++i) EXPECT_EQ(copy->GetIndex(i), i);
    EXPECT_EQ(copy->AttributeData()[1], 3u);
    // Starts at 1 so that a zero read below must have come from the mesh.
    float normal[3] = {1, 1, 1};
    std::memcpy(normal, copy->VertexData() + 12, 12);
    EXPECT_EQ(normal[2], 0.0f);
    // A pointer that is not null going in proves that a failed clone clears it, so callers are not
    // left holding a stale value.
    Mesh* refused = reinterpret_cast<Mesh*>(1);
    EXPECT_EQ(CloneMeshFVF(quad, 0, 0x004, &refused), D3DERR_INVALIDCALL);
    EXPECT_EQ(refused, nullptr);
    copy->Release();
    quad->Release();
}

TEST(MeshOperations, NormalsOfAQuadFacingMinusZ) {
    Mesh* quad = MakeQuad(D3DFVF_XYZ | D3DFVF_NORMAL);
    const std::vector<DWORD> adjacency = GenerateAdjacency(quad, 0.0f);
    // Each face gives (0, 1, 0) x (1, 1, 0) = (0, 0, -1) or the same direction, so blending across
    // the shared edge changes nothing.
    ASSERT_EQ(D3DXComputeNormals(quad, adjacency.data()), S_OK);
    for (DWORD v = 0; v < 6; ++v) {
        float n[3];
        std::memcpy(n, quad->VertexData() + v * 24 + 12, 12);
        EXPECT_EQ(n[0], 0.0f);
        EXPECT_EQ(n[1], 0.0f);
        EXPECT_FLOAT_EQ(n[2], -1.0f);
    }
    Mesh* bare = MakeQuad(D3DFVF_XYZ);
    // The format of this mesh has no room for normals, so the call is refused.
    EXPECT_EQ(D3DXComputeNormals(bare, nullptr), D3DERR_INVALIDCALL);
    bare->Release();
    quad->Release();
}

TEST(MeshOperations, PointRepsAndAdjacencyJoinCornersWithinEpsilon) {
    Mesh* quad = MakeQuad(D3DFVF_XYZ);
    // Move one shared corner a little: joined only with a large enough epsilon.
    D3DXVECTOR3* p = nullptr;
    // Indexing the data as plain vectors works only because this format is nothing but a 12-byte
    // position.
    quad->LockVertexBuffer(0, reinterpret_cast<void**>(&p));
    p[4] = D3DXVECTOR3(1.0f, 1.001f, 0.0f);
    quad->UnlockVertexBuffer();
    // Each entry names the first vertex at the same place. Vertex 3 still equals vertex 0, but
    // vertex 4 is now 0.001 away from vertex 2 and stands for itself until epsilon reaches 0.01.
    const std::vector<DWORD> exact = GeneratePointReps(quad, 0.0f);
    EXPECT_EQ(exact, (std::vector<DWORD>{0, 1, 2, 0, 4, 5}));
    const std::vector<DWORD> loose = GeneratePointReps(quad, 0.01f);
    EXPECT_EQ(loose, (std::vector<DWORD>{0, 1, 2, 0, 2, 5}));

    const DWORD none = 0xFFFFFFFFu;
    // An edge joins only when both of its ends match. With epsilon 0 the diagonal shares just one
    // end, so neither face has a neighbour.
    EXPECT_EQ(GenerateAdjacency(quad, 0.0f), (std::vector<DWORD>(6, none)));
    // Face 0's edge from corner 2 to corner 0 is face 1's edge from corner 0 to 1.
    EXPECT_EQ(GenerateAdjacency(quad, 0.01f), (std::vector<DWORD>{none, none, 1, 0, none, none}));
    quad->Release();
}

}  // namespace
