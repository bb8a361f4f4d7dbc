// The generated models load as hierarchies with every named frame and the
// panel texture beside them.
#include "model_fixtures.h"

#include <engine/machine_mesh.h>
#include <engine/mesh.h>

#include <testing/temp_dir.h>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(ModelGen, GeneratedModelsLoadWithTheirFramesAndTexture) {
    testing_support::TempDir folder("modelgen");
    const std::string command = std::string(NCSIM_BIN_DIR) + "/modelgen " + folder.path().string();
    // The generator runs as a separate process and writes into the temporary folder. A status
    // other than 0 ends the test here, because the loads below need its files.
    ASSERT_EQ(std::system(command.c_str()), 0);

    // Declared before both meshes, so it is destroyed after them.
    engine_test::RecordingDeviceRef device;
    CMachineMesh machine(device.device);
    ASSERT_TRUE(machine.Load((folder.path() / "viewer_machine.x").wstring().c_str()));
    for (const wchar_t* name : {L"Machine", L"Base", L"Table", L"Column", L"SpindleHead", L"Spindle"}) {
        EXPECT_NE(SearchMesh(machine.GetFrame(), name), nullptr);
    }
    // The frame is called Table; the lowercase name finds it because the search ignores case.
    const auto* table = static_cast<D3DXMESHCONTAINER_EXTENDED*>(SearchMesh(machine.GetFrame(), L"table")->pMeshContainer);
    ASSERT_EQ(table->NumMaterials, 2u);
    // Only the second of the two materials has a texture, so the first slot has to stay null.
    EXPECT_EQ(table->Textures[0], nullptr);
    EXPECT_NE(table->Textures[1], nullptr);
    // Every face of the closed box meets three others.
    const Mesh* base = SearchMesh(machine.GetFrame(), L"Base")->pMeshContainer->MeshData.pMesh;
    EXPECT_EQ(base->GetNumFaces(), 12u);
    // 0xFFFFFFFF is the D3DX adjacency mark for an edge without a neighbour. With three entries
    // per triangle, 36 entries describe 12 triangles.
    for (DWORD i = 0; i < 36; ++i) EXPECT_NE(table->pAdjacency[i], 0xFFFFFFFFu) << i;

    CMachineMesh grid(device.device);
    ASSERT_TRUE(grid.Load((folder.path() / "bench_grid.x").wstring().c_str()));
    EXPECT_NE(SearchMesh(grid.GetFrame(), L"block_15_15"), nullptr);
}

}  // namespace
