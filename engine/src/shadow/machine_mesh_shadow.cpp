// The machine mesh on the shadow-volume path: its shadow meshes, and the
// drawing of its containers through the machine model's effect.
#include <engine/d3dx_math.h>
#include <engine/effect.h>
#include <engine/machine_mesh.h>
#include <engine/machine_model.h>
#include <engine/mesh.h>
#include <engine/render_device.h>
#include <engine/shadow_volume.h>

void CMachineMesh::GenShadowMeshes() {
    if (m_pFrameRoot) GenShadowMeshes(m_pFrameRoot);
}

// A hidden frame loses only its own containers; its siblings and children are still visited.
void CMachineMesh::GenShadowMeshes(D3DXFRAME* frame) {
    if (static_cast<D3DXFRAME_EXTENDED*>(frame)->Visible) {
        for (D3DXMESHCONTAINER* c = frame->pMeshContainer; c; c = c->pNextMeshContainer) {
            auto* container = static_cast<D3DXMESHCONTAINER_EXTENDED*>(c);
            // A second generation without a release in between must not leak the first.
            if (container->ShadowMesh) container->ShadowMesh->Release();
            container->ShadowMesh = nullptr;
            // The result can be ignored: after a failure ShadowMesh is either null, which
            // RenderShadowMeshes skips, or the generator's 32-bit working mesh, which draws as
            // well. The container owns the mesh and releases it in ReleaseShadowMeshes.
            BuildShadowVolumeMesh(m_d3dDevice, container->MeshData.pMesh, &container->ShadowMesh);
        }
    }
    if (frame->pFrameSibling) GenShadowMeshes(frame->pFrameSibling);
    if (frame->pFrameFirstChild) GenShadowMeshes(frame->pFrameFirstChild);
}

void CMachineMesh::ReleaseShadowMeshes() const {
    if (m_pFrameRoot) ReleaseShadowMeshes(m_pFrameRoot);
}

// Visibility is not checked here, unlike in generation, so a frame hidden after its meshes were
// built still gives them up. The loop handles siblings and the recursion handles children; a null
// frame ends either. Clearing each pointer makes a second call harmless.
void CMachineMesh::ReleaseShadowMeshes(D3DXFRAME* frame) const {
    for (; frame; frame = frame->pFrameSibling) {
        for (D3DXMESHCONTAINER* c = frame->pMeshContainer; c; c = c->pNextMeshContainer) {
            auto* container = static_cast<D3DXMESHCONTAINER_EXTENDED*>(c);
            if (container->ShadowMesh) container->ShadowMesh->Release();
            container->ShadowMesh = nullptr;
        }
        ReleaseShadowMeshes(frame->pFrameFirstChild);
    }
}

// m_bRenderNormal takes precedence over the pass: the container is then drawn the ordinary way
// even when shadowPass is set.
void CMachineMesh::DrawMeshContainerWithShadowVolume(D3DXMESHCONTAINER* container, D3DXFRAME* frame,
                                                     const bool& shadowPass) const {
    if (!static_cast<D3DXFRAME_EXTENDED*>(frame)->Visible) return;
    if (m_bRenderNormal)
        DrawMeshContainer(container, frame);
    else if (shadowPass)
        RenderShadowMeshes(container, frame);
    else
        RenderObject(container, frame);
}

namespace {

// The two matrices every pass of the effect reads; false when the effect refuses them.
bool setMatrices(Effect& effect, const D3DXMATRIX& combined, const D3DXMATRIX& view, const D3DXMATRIX& projection) {
    D3DXMATRIX worldView, worldViewProjection;
    // D3DX uses row vectors, so the product runs from left to right: frame, then view, then
    // projection. The intermediate world-view matrix is kept because the effect needs it
    // separately.
    D3DXMatrixMultiply(&worldView, &combined, &view);
    D3DXMatrixMultiply(&worldViewProjection, &worldView, &projection);
    return SUCCEEDED(effect.SetMatrix("g_mWorldViewProjection", &worldViewProjection)) &&
           SUCCEEDED(effect.SetMatrix("g_mWorldView", &worldView));
}

}  // namespace

// Draws the container's volume once for each pass of the technique currently set on the effect;
// choosing that technique is left to the caller. Without an effect or a device nothing happens.
void CMachineMesh::RenderShadowMeshes(D3DXMESHCONTAINER* base, D3DXFRAME* frame) const {
    Effect* effect = CMachineModel::GetEffect();
    auto* container = static_cast<D3DXMESHCONTAINER_EXTENDED*>(base);
    if (!effect || !m_d3dDevice) return;
    if (!setMatrices(*effect, static_cast<D3DXFRAME_EXTENDED*>(frame)->CombinedTransformationMatrix, m_view,
                     m_projection))
        return;
    // The volume's vertices carry only position and normal, so they need their own declaration
    // instead of the scene one used by RenderObject.
    m_d3dDevice->SetVertexDeclaration(CMachineModel::GetShadowDeclaration());
    UINT passes = 0;
    if (FAILED(effect->Begin(&passes, 0))) return;
    for (UINT pass = 0; pass < passes; ++pass) {
        if (FAILED(effect->BeginPass(pass)) || FAILED(effect->CommitChanges())) break;
        // The generator assigns no attributes to its faces, so the volume is drawn as a single
        // subset, number 0. A container without a volume still runs through its passes.
        if (container->ShadowMesh) m_d3dDevice->DrawMeshSubset(container->ShadowMesh, 0);
        if (FAILED(effect->EndPass())) break;
    }
    // Also after a failure: a begun effect would refuse every later container.
    effect->End();
}

// Draws the visible surface of the container with material colours. Like RenderShadowMeshes, it
// uses the technique already selected on the effect.
void CMachineMesh::RenderObject(D3DXMESHCONTAINER* base, D3DXFRAME* frame) const {
    Effect* effect = CMachineModel::GetEffect();
    auto* container = static_cast<D3DXMESHCONTAINER_EXTENDED*>(base);
    if (!effect || !m_d3dDevice) return;
    m_d3dDevice->SetVertexDeclaration(CMachineModel::GetSceneDeclaration());
    if (!setMatrices(*effect, static_cast<D3DXFRAME_EXTENDED*>(frame)->CombinedTransformationMatrix, m_view,
                     m_projection))
        return;
    // A skinned container is drawn from its deformed mesh; one with skin data but no SkinnedMesh
    // falls back to the mesh as loaded.
    const Mesh* mesh = container->pSkinInfo && container->SkinnedMesh ? container->SkinnedMesh
                                                                      : container->MeshData.pMesh;
    UINT passes = 0;
    if (FAILED(effect->Begin(&passes, 0))) return;
    auto drawPass = [&](UINT pass) {
        if (FAILED(effect->BeginPass(pass))) return false;
        // Material i belongs to mesh subset i, so each subset gets its colour just before its
        // draw. The values change inside an open pass, and D3DX passes them to the device only on
        // CommitChanges; without it the subset would be drawn with the previous material's colour.
        for (DWORD i = 0; i < container->NumMaterials; ++i) {
            const D3DCOLORVALUE& diffuse = container->Materials[i].Diffuse;
            const D3DXVECTOR4 colour(diffuse.r, diffuse.g, diffuse.b, diffuse.a);
            // The material's own texture is not used on this path.
            if (FAILED(effect->SetVector("g_vMatColor", &colour)) ||
                FAILED(effect->SetTexture("g_txScene", CMachineModel::GetSceneTexture())) ||
                FAILED(effect->CommitChanges()))
                return false;
            if (mesh) m_d3dDevice->DrawMeshSubset(mesh, i);
        }
        return SUCCEEDED(effect->EndPass());
    };
    // The work sits in the condition: drawPass returns false on the first failure, which ends the
    // loop without trying the remaining passes.
    for (UINT pass = 0; pass < passes && drawPass(pass); ++pass) {
    }
    // Also after a failure: a begun effect would refuse every later container.
    effect->End();
}
