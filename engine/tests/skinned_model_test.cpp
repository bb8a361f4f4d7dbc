// Skinned containers follow their bones; animation sets cross-fade over two
// tracks; the speed divisor's bounds.
#include "model_fixtures.h"

#include <engine/animation_controller.h>
#include <engine/d3dx_math.h>
#include <engine/machine_mesh.h>
#include <engine/mesh.h>
#include <engine/skin_info.h>

#include <gtest/gtest.h>

namespace {

using engine_test::RecordingDeviceRef;
using engine_test::XFixture;

// Passes a null frame through as null, so the result of a search that found nothing can be given
// to it directly.
D3DXMESHCONTAINER_EXTENDED* ContainerOf(D3DXFRAME* frame) {
    return frame ? static_cast<D3DXMESHCONTAINER_EXTENDED*>(frame->pMeshContainer) : nullptr;
}

// Advances the model by the given time with identity for all the matrices, so that the frames' own
// transforms alone decide where vertices end up.
void Move(CMachineMesh& model, float seconds) {
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    model.FrameMove(seconds, &identity, identity, identity);
}

TEST(SkinnedModel, VerticesFollowTheirBoneInEverySkinnedMesh) {
    for (const char* file : {"skinned.x", "two_skins.x"}) {
        SCOPED_TRACE(file);
        RecordingDeviceRef device;
        CMachineMesh model(device.device);
        ASSERT_TRUE(model.Load(XFixture(file).wstring().c_str()));
        auto* bone = static_cast<D3DXFRAME_EXTENDED*>(SearchMesh(model.GetFrame(), L"bone"));
        ASSERT_NE(bone, nullptr);
        std::vector<D3DXMESHCONTAINER_EXTENDED*> skinned;
        // A file need not contain both names: a frame that is not found, or has no container, is
        // skipped, and the checks below run on what was collected.
        for (const wchar_t* name : {L"Body", L"Arm"}) {
            auto* container = ContainerOf(SearchMesh(model.GetFrame(), name));
            if (container) skinned.push_back(container);
        }
        for (auto* container : skinned) {
            ASSERT_NE(container->pSkinInfo, nullptr);
            ASSERT_NE(container->SkinnedMesh, nullptr);
            EXPECT_STREQ(container->pSkinInfo->GetBoneName(0), "Bone");
            // The container points at the frame's own matrix and holds no copy, so what FrameMove
            // computes for the bone reaches the skinning without another step.
            EXPECT_EQ(container->BoneMatrixPtrs[0], &bone->CombinedTransformationMatrix);
        }
        D3DXMatrixTranslation(&bone->LocalTransformationMatrix, 0, 5, 0);
        // A step of zero seconds still has to recompute the combined matrices and the skinned
        // copies from the changed local matrix.
        Move(model, 0.0f);
        for (auto* container : skinned) {
            const Mesh* source = container->MeshData.pMesh;
            const Mesh* moved = container->SkinnedMesh;
            for (DWORD v = 0; v < source->GetNumVertices(); ++v) {
                // The source mesh stays as loaded and only the copy moves, so each vertex can be
                // compared with its original position plus the bone's shift of 5 along y.
                const D3DXVECTOR3 expected = source->GetPosition(v) + D3DXVECTOR3(0, 5, 0);
                EXPECT_EQ(moved->GetPosition(v), expected) << v;
            }
        }
        // Skinned containers are drawn from their skinned copy.
        device->ClearCalls();
        model.Render(false);
        EXPECT_EQ(device->CallsNamed("DrawMeshSubset").size(), skinned.size());
    }
}

TEST(SkinInfo, ABoneNamingNoFrameLeavesItsVerticesInPlace) {
    VertexLayout layout;
    // Two vertices and one bone, which holds vertex 0 with full weight. Vertex 1 has no influence
    // at all, and both must come out unchanged.
    SkinInfo* skin = SkinInfo::Create(2, layout, {{"Nowhere", D3DXMATRIX(), {0}, {1.0f}}});
    ASSERT_NE(skin, nullptr);
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    const float source[6] = {1, 2, 3, 4, 5, 6};
    float target[6] = {};
    ASSERT_EQ(skin->UpdateSkinnedMesh(&identity, nullptr, source, target), S_OK);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(target[i], source[i]);
    // With two vertices the valid indices are 0 and 1, so an influence on vertex 2 makes Create
    // return null.
    EXPECT_EQ(SkinInfo::Create(2, layout, {{"Bad", D3DXMATRIX(), {2}, {1.0f}}}), nullptr);
    skin->Release();
}

TEST(Animation, SetsAreNamedFromTheFile) {
    RecordingDeviceRef device;
    CMachineMesh model(device.device);
    ASSERT_TRUE(model.Load(XFixture("skinned.x").wstring().c_str()));
    ASSERT_EQ(model.GetNumAnimationSets(), 2u);
    EXPECT_EQ(model.GetAnimationSetName(0), "Wave");
    EXPECT_EQ(model.GetAnimationSetName(1), "Rest");
    // Two sets mean indices 0 and 1. One past the end gives this text instead of failing, and so
    // does a model without animation, whose controller is null.
    EXPECT_EQ(model.GetAnimationSetName(2), "Error: No set exists");

    CMachineMesh still(device.device);
    ASSERT_TRUE(still.Load(XFixture("hierarchy.x").wstring().c_str()));
    EXPECT_EQ(still.GetAnimationSetName(0), "Error: No set exists");
    EXPECT_EQ(still.GetAnimationController(), nullptr);
}

TEST(Animation, ChangingTheSetCrossFadesOverAQuarterSecond) {
    RecordingDeviceRef device;
    CMachineMesh model(device.device);
    ASSERT_TRUE(model.Load(XFixture("skinned.x").wstring().c_str()));
    AnimationController* controller = model.GetAnimationController();
    ASSERT_NE(controller, nullptr);
    Move(model, 0.5f);
    model.SetAnimationSet(1);
    EXPECT_EQ(model.GetCurrentAnimationSet(), 1u);
    // Half of the quarter second: 0.125 / 0.25 = 0.5, so both tracks have weight 0.5, and the old
    // one has slowed from 1 to 0.5 while still enabled.
    Move(model, 0.125f);
    D3DXTRACK_DESC old, next;
    controller->GetTrackDesc(0, &old);
    controller->GetTrackDesc(1, &next);
    EXPECT_FLOAT_EQ(old.Weight, 0.5f);
    EXPECT_FLOAT_EQ(next.Weight, 0.5f);
    EXPECT_FLOAT_EQ(old.Speed, 0.5f);
    EXPECT_TRUE(old.Enable);
    EXPECT_TRUE(next.Enable);
    // The total is now 0.125 + 0.13 = 0.255 seconds, just past the end of the fade, so the old
    // track must be off and the new one at full weight and speed.
    Move(model, 0.13f);
    controller->GetTrackDesc(0, &old);
    controller->GetTrackDesc(1, &next);
    EXPECT_FALSE(old.Enable);
    EXPECT_TRUE(next.Enable);
    EXPECT_FLOAT_EQ(next.Weight, 1.0f);
    EXPECT_FLOAT_EQ(next.Speed, 1.0f);

    // The same set again changes nothing; the next one wraps to the first.
    model.SetAnimationSet(1);
    EXPECT_EQ(model.GetCurrentAnimationSet(), 1u);
    // With two sets, the one after index 1 is index 0.
    model.NextAnimation();
    EXPECT_EQ(model.GetCurrentAnimationSet(), 0u);
    // An index beyond the sets falls back to the first set.
    model.SetAnimationSet(7);
    EXPECT_EQ(model.GetCurrentAnimationSet(), 0u);
}

TEST(Animation, SpeedDivisorStopsAboveZeroButGrowsWithoutBound) {
    RecordingDeviceRef device;
    CMachineMesh model(device.device);
    EXPECT_FLOAT_EQ(model.GetSpeedDivisor(), 1.0f);
    // Nine steps of 0.1 bring 1.0 down to about 0.1. The hundred steps back up then add 10, which
    // gives about 10.1, just over the limit tested.
    for (int i = 0; i < 9; ++i) model.AnimateFaster();
    EXPECT_GT(model.GetSpeedDivisor(), 0.0f);
    for (int i = 0; i < 100; ++i) model.AnimateSlower();
    EXPECT_GT(model.GetSpeedDivisor(), 10.0f);

    // Steps of 0.1 while above 0.1: from 1.0 it ends just above zero and stays.
    CMachineMesh other(device.device);
    for (int i = 0; i < 20; ++i) other.AnimateFaster();
    const float floor = other.GetSpeedDivisor();
    EXPECT_GT(floor, 0.0f);
    // Repeated float subtraction can leave the value slightly above or below 0.1, which decides
    // whether one more step is taken. The test therefore checks a range, and then only that the
    // value no longer changes.
    EXPECT_LE(floor, 0.1f + 1e-6f);
    other.AnimateFaster();
    EXPECT_EQ(other.GetSpeedDivisor(), floor);
}

}  // namespace
