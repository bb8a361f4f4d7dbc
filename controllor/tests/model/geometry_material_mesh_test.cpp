// The two kinds of material mesh: a tool's own and one made from a mesh and
// its materials.
#include <controllor/material_mesh.h>
#include <engine/mesh.h>
#include <engine/vertex_layout.h>

#include <gtest/gtest.h>

namespace {

TEST(geometry_MaterialMesh, ToolMeshMaterial) {
    const CMaterialMesh mesh;
    EXPECT_EQ(mesh.mesh.GetProgressiveMesh(), nullptr);
    EXPECT_EQ(mesh.material.Diffuse.r, 0.3f);
    EXPECT_EQ(mesh.material.Diffuse.g, 1.0f);
    EXPECT_EQ(mesh.material.Diffuse.b, 0.45f);
    EXPECT_EQ(mesh.material.Diffuse.a, 1.0f);
    EXPECT_EQ(mesh.material.Emissive.g, 1.0f);
    EXPECT_EQ(mesh.material.Emissive.a, 0.0f);
    EXPECT_EQ(mesh.material.Ambient.r, 0.0f);
    EXPECT_EQ(mesh.material.Power, 0.0f);
}

TEST(geometry_MaterialMesh, FromAMeshKeepsTheMaterialsAndMeasuresIt) {
    Mesh* plain = nullptr;
    ASSERT_EQ(D3DXCreateMeshFVF(1, 3, D3DXMESH_MANAGED, D3DFVF_XYZ | D3DFVF_NORMAL, nullptr, &plain), S_OK);
    float* data = nullptr;
    ASSERT_EQ(plain->LockVertexBuffer(0, reinterpret_cast<void**>(&data)), S_OK);
    const float corners[3][6] = {{0, 0, 0, 0, 1, 0}, {4, 0, 0, 0, 1, 0}, {0, 2, 6, 0, 1, 0}};
    for (int v = 0; v < 3; ++v)
        for (int c = 0; c < 6; ++c) data[v * 6 + c] = corners[v][c];
    plain->UnlockVertexBuffer();

    D3DMATERIAL9 materials[1];
    {
        const CMaterialMesh mesh(ProgressiveMesh::Create(plain), 1, materials);
        EXPECT_EQ(mesh.mesh.GetMaterials(), materials);
        EXPECT_EQ(mesh.mesh.GetMaterialCount(), 1u);
        EXPECT_EQ(mesh.mesh.GetX(), 4.0f);
        EXPECT_EQ(mesh.mesh.GetY(), 2.0f);
        EXPECT_EQ(mesh.mesh.GetZ(), 6.0f);
        EXPECT_EQ(mesh.material.Diffuse.r, 0.0f);
        EXPECT_EQ(mesh.material.Diffuse.g, 1.0f);
        EXPECT_EQ(mesh.material.Diffuse.a, 1.0f);
        EXPECT_EQ(mesh.material.Emissive.b, 0.45f);
    }
    // The mesh reference went with the material mesh (the leak checker
    // would report it otherwise); the material array is still ours.
}

}  // namespace
