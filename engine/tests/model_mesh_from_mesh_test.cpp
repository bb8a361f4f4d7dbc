// A scene mesh copied into a CPU mesh for the draw sink.
#include "test_meshes.h"

#include <engine/model_mesh_from_mesh.h>

#include <gtest/gtest.h>

#include <cstring>

namespace {

using engine_test::MeshRef;

TEST(ModelMeshFromMesh, CopiesPositionsNormalsAndEveryIndex) {
    MeshRef cube{engine_test::MakeCube(2.0f)};
    ASSERT_NE(cube.mesh, nullptr);
    const ModelMesh copy = ModelMeshFromMesh(*cube.mesh);
    ASSERT_EQ(copy.vertices.size(), 8u);
    ASSERT_EQ(copy.indices.size(), 36u);
    for (DWORD i = 0; i < 8; ++i) {
        const D3DXVECTOR3 position = cube->GetPosition(i);
        EXPECT_EQ(copy.vertices[i].position.x, position.x);
        EXPECT_EQ(copy.vertices[i].position.y, position.y);
        EXPECT_EQ(copy.vertices[i].position.z, position.z);
        // The cube's normals are its corners.
        EXPECT_EQ(copy.vertices[i].normal.x, position.x);
        EXPECT_EQ(copy.vertices[i].normal.z, position.z);
    }
    for (DWORD i = 0; i < 36; ++i) EXPECT_EQ(copy.indices[i], cube->GetIndex(i));
}

// Another vertex size and 32-bit indices: positions are read at the right
// stride, the missing normals are zero and 32-bit indices are read as such.
TEST(ModelMeshFromMesh, MeshWithoutNormalsAnd32BitIndices) {
    Mesh* raw = nullptr;
    ASSERT_EQ(D3DXCreateMeshFVF(1, 3, D3DXMESH_32BIT, D3DFVF_XYZ | D3DFVF_DIFFUSE, nullptr, &raw), S_OK);
    MeshRef mesh{raw};
    ASSERT_EQ(mesh->GetNumBytesPerVertex(), 16u);
    void* data = nullptr;
    mesh->LockVertexBuffer(0, &data);
    for (int i = 0; i < 3; ++i) {
        const float position[3] = {float(i), float(10 * i), float(100 * i)};
        const std::uint32_t colour = 0xFFFFFFFFu;
        auto* vertex = static_cast<unsigned char*>(data) + i * 16;
        std::memcpy(vertex, position, sizeof position);
        std::memcpy(vertex + 12, &colour, sizeof colour);
    }
    mesh->UnlockVertexBuffer();
    mesh->LockIndexBuffer(0, &data);
    const std::uint32_t indices[3] = {2, 1, 0};
    std::memcpy(data, indices, sizeof indices);
    mesh->UnlockIndexBuffer();

    const ModelMesh copy = ModelMeshFromMesh(*mesh.mesh);
    ASSERT_EQ(copy.vertices.size(), 3u);
    EXPECT_EQ(copy.vertices[2].position.y, 20.0f);
    EXPECT_EQ(copy.vertices[2].position.z, 200.0f);
    EXPECT_EQ(copy.vertices[1].normal.x, 0.0f);
    EXPECT_EQ(copy.vertices[1].normal.y, 0.0f);
    EXPECT_EQ(copy.vertices[1].normal.z, 0.0f);
    EXPECT_EQ(copy.indices, (std::vector<std::uint32_t>{2, 1, 0}));
}

}  // namespace
