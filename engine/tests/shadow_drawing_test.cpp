// The machine mesh on the shadow-volume path, on the recording device: the
// shadow pass draws each visible container's shadow mesh once per pass with
// the shadow declaration, the scene passes draw every material through the
// effect with the white texture, hidden frames draw nothing and a mesh
// marked for plain drawing keeps the fixed-function path.
#include "machine_scene_fixture.h"

#include <engine/effect.h>
#include <engine/machine_mesh.h>
#include <engine/machine_model.h>
#include <engine/mesh_hierarchy.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using engine_test::MachineScene;
using engine_test::XFixture;

// The numbers the call log is compared with: the shadow pass draws once for each container, the
// scene pass once for each material.
struct Counts {
    std::size_t containers = 0;
    std::size_t materials = 0;
};

// Containers and materials of the frames visible now.
void CountVisible(const D3DXFRAME* frame, Counts& counts) {
    // Siblings are followed by this loop and children by the recursion; a null frame ends both.
    for (; frame; frame = frame->pFrameSibling) {
        // The cast holds only for hierarchies whose frames were allocated as the extended type.
        if (static_cast<const D3DXFRAME_EXTENDED*>(frame)->Visible) {
            for (const D3DXMESHCONTAINER* c = frame->pMeshContainer; c; c = c->pNextMeshContainer) {
                ++counts.containers;
                counts.materials += c->NumMaterials;
            }
        }
        // Children are visited even below a hidden frame, because each frame's flag counts for
        // itself alone.
        CountVisible(frame->pFrameFirstChild, counts);
    }
}

class ShadowDrawing : public ::testing::Test {
protected:
    // Loads the mesh and then the effect before turning shadows on, so tests start with the shadow
    // path active.
    ShadowDrawing() {
        EXPECT_TRUE(scene.created);
        node = model().InsertChildMesh(nullptr, XFixture("hierarchy.x").wstring().c_str(), L"machine", true, false);
        model().InitializeEffect(
            (std::filesystem::path(NCSIM_SOURCE_DIR) / "engine/tests/effects/shadow_volume.fx").wstring().c_str());
        model().ShowShadowVolume(true);
    }
    // The state is read through static members of the model class, so leaving it on could reach
    // later tests.
    ~ShadowDrawing() override { model().ShowShadowVolume(false); }

    CMachineModel& model() { return *scene.model; }
    RecordingDevice& device() { return *scene.device(); }
    // The cast relies on the recording device making recording effects, and on the effect having
    // loaded.
    RecordingEffect& effect() { return *static_cast<RecordingEffect*>(model().GetEffect()); }
    // Counts from the last ClearCalls on the device.
    std::size_t draws() { return device().CallsNamed("DrawMeshSubset").size(); }

    MachineScene<CMachineModel> scene;
    CMeshInfo* node = nullptr;
};

TEST_F(ShadowDrawing, TheShadowPassDrawsEachVisibleShadowMeshAndTheScenePassesEachMaterial) {
    ASSERT_NE(node, nullptr);
    ASSERT_NE(node->pMesh, nullptr);
    ASSERT_TRUE(CMachineModel::IsShadowPathActive());
    // With one frame hidden, a renderer that ignored visibility would draw more than the counted
    // number.
    ShowMesh(node->pMesh->GetFrame(), L"door", false);
    model().ShadowMeshGen();
    Counts visible;
    CountVisible(node->pMesh->GetFrame(), visible);
    ASSERT_GT(visible.containers, 0u);

    ASSERT_EQ(effect().SetTechnique("RenderShadowVolume"), S_OK);
    device().ClearCalls();
    node->pMesh->Render(true);
    EXPECT_EQ(draws(), visible.containers);
    // A shadow mesh is drawn whole as subset 0, whatever number of materials its container has.
    for (const auto& call : device().CallsNamed("DrawMeshSubset")) EXPECT_EQ(call.arguments, "object, 0");
    EXPECT_EQ(device().CallsNamed("SetVertexDeclaration").size(), visible.containers);
    EXPECT_EQ(device().CallsNamed("SetMaterial").size(), 0u);

    ASSERT_EQ(effect().SetTechnique("RenderScene"), S_OK);
    device().ClearCalls();
    // Clearing the device's log leaves the effect's own log alone, so its length is noted and only
    // later entries are counted.
    const std::size_t effectCallsBefore = effect().Calls().size();
    node->pMesh->Render(false);
    EXPECT_EQ(draws(), visible.materials);
    std::size_t textures = 0, colours = 0;
    const auto calls = effect().Calls();
    for (std::size_t i = effectCallsBefore; i < calls.size(); ++i) {
        // Each comparison adds 1 or 0, so these are counts of matching calls.
        textures += calls[i].name == "SetTexture";
        colours += calls[i].name == "SetVector" && calls[i].arguments.rfind("g_vMatColor", 0) == 0;
    }
    EXPECT_EQ(textures, visible.materials);
    EXPECT_EQ(colours, visible.materials);
    Texture* white = effect().GetTexture("g_txScene");
    EXPECT_EQ(white, CMachineModel::GetSceneTexture());
    // Every effect pass was ended: nothing stays begun for the next container.
    EXPECT_EQ(device().ActiveEffect(), nullptr);
}

TEST_F(ShadowDrawing, AMeshMarkedForPlainDrawingKeepsTheFixedFunctionPathAndGetsNoShadowMesh) {
    ASSERT_NE(node, nullptr);
    // Set before ShadowMeshGen, which then skips the containers; that is why the cabinet has no
    // shadow mesh.
    model().SetRenderNormalWhenNotShadow(true);
    model().ShadowMeshGen();
    auto* cabinet = static_cast<D3DXMESHCONTAINER_EXTENDED*>(
        SearchMesh(node->pMesh->GetFrame(), L"Cabinet")->pMeshContainer);
    EXPECT_EQ(cabinet->ShadowMesh, nullptr);
    Counts visible;
    CountVisible(node->pMesh->GetFrame(), visible);
    device().ClearCalls();
    // Even when the shadow pass is asked for, each material is set and drawn once in the plain
    // way.
    node->pMesh->Render(true);
    EXPECT_EQ(device().CallsNamed("SetMaterial").size(), visible.materials);
    EXPECT_EQ(draws(), visible.materials);
}

}  // namespace
