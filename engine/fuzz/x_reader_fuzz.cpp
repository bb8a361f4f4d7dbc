// A .x file as the models read it: refused files leave nothing behind;
// accepted ones hold only meshes whose indices lie inside their vertices
// and whose subsets each have a material.
#include "model/x_scene.h"

#include <engine/animation_controller.h>
#include <engine/mesh.h>
#include <engine/mesh_hierarchy.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Feeds arbitrary bytes to the .x loader and aborts, which the fuzzer reports as a crash, when the
// outcome breaks a promise. A refusal must leave root and controller null and give a reason; an
// accepted scene is walked frame by frame and then freed. The walk keeps its own stack, so deep
// nesting cannot exhaust the call stack, and skips the null links it pushes.
void CheckHierarchy(const D3DXFRAME* root) {
    std::vector<const D3DXFRAME*> pending{root};
    while (!pending.empty()) {
        const D3DXFRAME* frame = pending.back();
        pending.pop_back();
        if (!frame) continue;
        for (const D3DXMESHCONTAINER* c = frame->pMeshContainer; c; c = c->pNextMeshContainer) {
            const Mesh* mesh = c->MeshData.pMesh;
            if (!mesh || c->NumMaterials == 0) std::abort();
            for (DWORD i = 0; i < mesh->GetNumFaces() * 3; ++i)
                if (mesh->GetIndex(i) >= mesh->GetNumVertices()) std::abort();
            for (DWORD f = 0; f < mesh->GetNumFaces(); ++f)
                if (mesh->AttributeData()[f] >= c->NumMaterials) std::abort();
        }
        pending.push_back(frame->pFrameSibling);
        pending.push_back(frame->pFrameFirstChild);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const engine::model::SkinFactory skins = engine::model::MakeSkinInfo;
    const engine::model::AnimationFactory animations = engine::model::MakeAnimationController;
    // Passed to both the loader and D3DXFrameDestroy, so it has to outlive the frames.
    CMeshHierarchy hierarchy;
    D3DXFRAME* root = nullptr;
    AnimationController* controller = nullptr;
    std::string reason;
    // No folder: texture names find nothing.
    const HRESULT result = engine::model::LoadXSceneFromBytes(bytes, "/nonexistent-model-folder", &hierarchy, &skins,
                                                              &root, &animations, &controller, &reason);
    // Any code other than S_OK counts as a refusal, other success codes included.
    if (result != S_OK) {
        if (root || controller || reason.empty()) std::abort();
        return 0;
    }
    CheckHierarchy(root);
    // A controller's outputs hold plain pointers to matrices, so it is released before the frames
    // are destroyed.
    if (controller) controller->Release();
    D3DXFrameDestroy(root, &hierarchy);
    return 0;
}
