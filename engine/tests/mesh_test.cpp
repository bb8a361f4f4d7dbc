// The CPU mesh: layouts, locks, versions, references and ray casts.
#include "test_meshes.h"

#include <engine/d3dx_math.h>

#include <gtest/gtest.h>

#include <cstring>

namespace {

using engine_test::MakeCube;
using engine_test::MeshRef;

TEST(VertexLayout, OffsetsFollowTheFormatOrder) {
    // Parts follow each other without gaps: position 12 bytes, normal 12, colour 4 and 8 for each
    // texture set. That puts the sets at 28 and 36 and the end at 44.
    const auto full = VertexLayout::fromFVF(D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_DIFFUSE | D3DFVF_TEX2);
    ASSERT_TRUE(full);
    EXPECT_EQ(full->normalOffset(), 12u);
    EXPECT_EQ(full->diffuseOffset(), 24u);
    EXPECT_EQ(full->texCoordOffset(0), 28u);
    EXPECT_EQ(full->texCoordOffset(1), 36u);
    EXPECT_EQ(full->stride(), 44u);
    // Turning the layout back into a format has to give the same flags, including the number of
    // texture sets.
    EXPECT_EQ(full->toFVF(), D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_DIFFUSE | D3DFVF_TEX2);

    const auto textured = VertexLayout::fromFVF(D3DFVF_XYZ | D3DFVF_TEX1);
    ASSERT_TRUE(textured);
    // Offsets depend on which parts are present: with no normal or colour the texture coordinates
    // move up to 12.
    EXPECT_EQ(textured->texCoordOffset(0), 12u);
    EXPECT_EQ(D3DXGetFVFVertexSize(D3DFVF_XYZ | D3DFVF_NORMAL), 24u);
}

TEST(VertexLayout, FormatsALayoutCannotHoldAreRefused) {
    const DWORD refused[] = {
        0x004,                        // pre-transformed positions
        D3DFVF_NORMAL,                // no position
        D3DFVF_XYZ | 0x080,           // specular colour
        D3DFVF_XYZ | 0x020,           // point size
        0x006,                        // blend weights
        D3DFVF_XYZ | (9u << 8),       // more texture sets than exist
    };
    // The layout, the size function and mesh creation have to agree on each format; a size of 0 is
    // how the size function says no.
    for (DWORD fvf : refused) {
        EXPECT_FALSE(VertexLayout::fromFVF(fvf)) << std::hex << fvf;
        EXPECT_EQ(D3DXGetFVFVertexSize(fvf), 0u) << std::hex << fvf;
        // Not null beforehand, so the check below shows that a failed creation resets the caller's
        // pointer.
        Mesh* mesh = reinterpret_cast<Mesh*>(1);
        EXPECT_EQ(D3DXCreateMeshFVF(1, 3, 0, fvf, nullptr, &mesh), D3DERR_INVALIDCALL);
        EXPECT_EQ(mesh, nullptr);
    }
}

TEST(Mesh, CreationChecksSizesAndIndexWidth) {
    Mesh* mesh = nullptr;
    const VertexLayout layout{};
    EXPECT_EQ(Mesh::Create(0, 3, 0, layout, &mesh), D3DERR_INVALIDCALL);
    EXPECT_EQ(Mesh::Create(1, 0, 0, layout, &mesh), D3DERR_INVALIDCALL);
    // A 16-bit index can name 65536 vertices at most, so 70000 are refused until the 32-bit flag
    // is given.
    EXPECT_EQ(Mesh::Create(1, 70000, 0, layout, &mesh), D3DERR_INVALIDCALL);
    ASSERT_EQ(Mesh::Create(1, 70000, D3DXMESH_32BIT, layout, &mesh), S_OK);
    MeshRef wide{mesh};
    EXPECT_TRUE(wide->Has32BitIndices());
    void* data = nullptr;
    ASSERT_EQ(wide->LockIndexBuffer(0, &data), S_OK);
    // Two of these need more than 16 bits. Cut down to 16 they would read back as 4463 and 0, so
    // the checks below catch any narrowing.
    const std::uint32_t indices[3] = {0, 69999, 65536};
    std::memcpy(data, indices, sizeof(indices));
    wide->UnlockIndexBuffer();
    EXPECT_EQ(wide->GetIndex(1), 69999u);
    EXPECT_EQ(wide->GetIndex(2), 65536u);
}

TEST(Mesh, WritingLocksBumpTheVersionOnceReadOnlyLocksNever) {
    MeshRef cube{MakeCube()};
    ASSERT_TRUE(cube.mesh);
    EXPECT_EQ(cube->GetNumFaces(), 12u);
    EXPECT_EQ(cube->GetNumVertices(), 8u);
    EXPECT_EQ(cube->GetFVF(), D3DFVF_XYZ | D3DFVF_NORMAL);
    EXPECT_EQ(cube->GetNumBytesPerVertex(), 24u);

    // Later checks are relative to this value, so changes made while building the cube do not
    // matter.
    const auto before = cube->GetVersion();
    void* data = nullptr;
    cube->LockVertexBuffer(D3DLOCK_READONLY, &data);
    cube->UnlockVertexBuffer();
    EXPECT_EQ(cube->GetVersion(), before);

    // Nested locks count as one change when the outer one ends.
    cube->LockVertexBuffer(0, &data);
    cube->LockVertexBuffer(D3DLOCK_READONLY, &data);
    cube->UnlockVertexBuffer();
    // The inner lock was read-only and the outer one is still open, so no change may be counted
    // yet. The write intent of the outer lock has to survive the inner unlock and count once at
    // the end.
    EXPECT_EQ(cube->GetVersion(), before);
    cube->UnlockVertexBuffer();
    EXPECT_EQ(cube->GetVersion(), before + 1);

    DWORD* attributes = nullptr;
    cube->LockAttributeBuffer(0, &attributes);
    // Entry 11 is the last of the 12 faces, since attributes are held per face and not per vertex.
    attributes[11] = 7;
    cube->UnlockAttributeBuffer();
    EXPECT_EQ(cube->GetVersion(), before + 2);
    EXPECT_EQ(cube->AttributeData()[11], 7u);

    EXPECT_EQ(cube->UnlockIndexBuffer(), D3DERR_INVALIDCALL);  // not locked
    EXPECT_EQ(cube->GetPosition(6), D3DXVECTOR3(0.5f, 0.5f, 0.5f));
}

TEST(Mesh, TheLastReleaseDeletes) {
    Mesh* mesh = MakeCube();
    ASSERT_TRUE(mesh);
    // A new mesh starts with one reference, held by whoever created it, so AddRef returns 2. Both
    // calls report the count after the change.
    EXPECT_EQ(mesh->AddRef(), 2u);
    EXPECT_EQ(mesh->Release(), 1u);
    EXPECT_EQ(mesh->Release(), 0u);  // the sanitizer reports a leak or a double free otherwise
}

TEST(MeshIntersect, NearestHitAmongAllHits) {
    MeshRef cube{MakeCube(2.0f)};
    // The ray avoids the diagonals of the square faces, where x and y have equal size. On such an
    // edge two triangles could both report the hit and spoil the count of 2.
    const D3DXVECTOR3 origin(0.2f, 0.3f, -10), direction(0, 0, 1);
    BOOL hit = 0;
    DWORD face = 99, count = 0;
    float u = -1, v = -1, distance = -1;
    std::vector<D3DXINTERSECTINFO> all;
    ASSERT_EQ(D3DXIntersect(cube.mesh, &origin, &direction, &hit, &face, &u, &v, &distance, &all, &count), S_OK);
    EXPECT_TRUE(hit);
    EXPECT_EQ(count, 2u);
    ASSERT_EQ(all.size(), 2u);
    // The cube spans -1 to 1, so from z = -10 the front is 9 away and the back 11. The single
    // result has to be the nearer one, whatever order the faces are tested in.
    EXPECT_NEAR(distance, 9.0f, 1e-5f);
    EXPECT_LT(face, 2u);  // the front face (z = -1) is faces 0 and 1
    // The reported barycentrics rebuild the hit point on that face.
    const DWORD i0 = cube->GetIndex(face * 3), i1 = cube->GetIndex(face * 3 + 1), i2 = cube->GetIndex(face * 3 + 2);
    const D3DXVECTOR3 p0 = cube->GetPosition(i0), p1 = cube->GetPosition(i1), p2 = cube->GetPosition(i2);
    // u weighs the second corner and v the third, with the first taking the rest. Mixing them up
    // would give another point on the same face.
    const D3DXVECTOR3 point = p0 + (p1 - p0) * u + (p2 - p0) * v;
    EXPECT_NEAR(point.x, 0.2f, 1e-5f);
    EXPECT_NEAR(point.y, 0.3f, 1e-5f);
    EXPECT_NEAR(point.z, -1.0f, 1e-5f);
    // The list is not assumed to be sorted, so the far hit is found by taking the larger distance.
    EXPECT_NEAR(std::max(all[0].Dist, all[1].Dist), 11.0f, 1e-5f);
}

TEST(MeshIntersect, AMissAndUnusableArguments) {
    MeshRef cube{MakeCube()};
    const D3DXVECTOR3 origin(5, 5, -10), direction(0, 0, 1);
    // These start with values a miss must replace: hit becomes false, count and distance become 0.
    // A miss still returns S_OK, so callers have to look at hit and not at the result code.
    BOOL hit = 1;
    DWORD count = 9;
    float distance = -1;
    ASSERT_EQ(D3DXIntersect(cube.mesh, &origin, &direction, &hit, nullptr, nullptr, nullptr, &distance, nullptr,
                            &count),
              S_OK);
    EXPECT_FALSE(hit);
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(distance, 0.0f);
    EXPECT_EQ(D3DXIntersect(nullptr, &origin, &direction, &hit, nullptr, nullptr, nullptr, &distance, nullptr,
                            &count),
              D3DERR_INVALIDCALL);
}

TEST(MeshIntersect, FacesWithIndicesPastTheVerticesAreSkipped) {
    Mesh* raw = nullptr;
    ASSERT_EQ(Mesh::Create(1, 3, 0, VertexLayout{}, &raw), S_OK);
    MeshRef mesh{raw};
    void* data = nullptr;
    mesh->LockIndexBuffer(0, &data);
    // Index 500 lies far past the three vertices. The ray cast has to leave the face out before
    // reading its corners, and one bad face does not make the call fail.
    const std::uint16_t indices[3] = {0, 1, 500};
    std::memcpy(data, indices, sizeof(indices));
    mesh->UnlockIndexBuffer();
    const D3DXVECTOR3 origin(0, 0, -1), direction(0, 0, 1);
    BOOL hit = 1;
    // Only the hit flag is asked for; the other outputs are optional and may be null.
    EXPECT_EQ(D3DXIntersect(mesh.mesh, &origin, &direction, &hit, nullptr, nullptr, nullptr, nullptr, nullptr,
                            nullptr),
              S_OK);
    EXPECT_FALSE(hit);
}

}  // namespace
