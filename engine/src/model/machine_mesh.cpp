/*
 * Holds an animated frame tree with optional skinning, and moves, draws and switches animations on
 * it. Load builds the tree and prepares the skinning buffers. FrameMove then makes each new pose
 * by advancing the controller, refreshing the combined matrices and writing the skinned vertices,
 * which Render afterwards only reads. Animation changes fade between two controller tracks and are
 * timed by m_currentTime, which is advanced by the same amounts as the controller's clock.
 */
#include <engine/animation_controller.h>
#include <engine/d3dx_math.h>
#include <engine/machine_mesh.h>
#include <engine/machine_model.h>
#include <engine/mesh.h>
#include <engine/mesh_operations.h>
#include <engine/render_device.h>
#include <engine/skin_info.h>

#include <algorithm>
#include <cstring>

CMachineMesh::CMachineMesh(RenderDevice* device) : m_d3dDevice(device) {
    D3DXMatrixIdentity(&m_projection);
    D3DXMatrixIdentity(&m_view);
    D3DXMatrixIdentity(&m_world);
}

CMachineMesh::~CMachineMesh() {
    if (m_animController) m_animController->Release();
    // Destroying uses no device, so a default-constructed allocator is enough here, and a null
    // root is accepted.
    CMeshHierarchy hierarchy;
    D3DXFrameDestroy(m_pFrameRoot, &hierarchy);
    delete[] m_boneMatrices;
}

bool CMachineMesh::Load(const wchar_t* path) {
    CMeshHierarchy hierarchy(m_d3dDevice);
    D3DXFRAME* root = nullptr;
    AnimationController* controller = nullptr;
    if (D3DXLoadMeshHierarchyFromXW(path, D3DXMESH_MANAGED, m_d3dDevice, &hierarchy, nullptr, &root, &controller) !=
        S_OK) {
        // The members are assigned only after this point, so a failed load leaves them as they
        // were.
        return false;
    }
    m_pFrameRoot = root;
    m_animController = controller;
    if (m_animController) m_numAnimationSets = m_animController->GetMaxNumAnimationSets();
    // A file without frames still counts as loaded; there is just nothing to skin or measure.
    if (!m_pFrameRoot) return true;
    SetupBoneMatrices(static_cast<D3DXFRAME_EXTENDED*>(m_pFrameRoot), nullptr);
    // SetupBoneMatrices has to run first, as it finds the largest bone count. Containers with 12
    // and 30 bones give 30 matrices, which the containers use in turn. The minimum of 1 keeps the
    // array from being empty when nothing is skinned.
    m_boneMatrices = new D3DXMATRIX[std::max<DWORD>(m_maxBones, 1)];
    std::memset(static_cast<void*>(m_boneMatrices), 0, sizeof(D3DXMATRIX) * std::max<DWORD>(m_maxBones, 1));
    D3DXFrameCalculateBoundingSphere(m_pFrameRoot, &m_sphereCentre, &m_sphereRadius);
    return true;
}

void CMachineMesh::SetupBoneMatrices(D3DXFRAME_EXTENDED* frame, D3DXMATRIX* parent) {
    frame->LocalTransformationMatrix = frame->TransformationMatrix;
    auto* container = static_cast<D3DXMESHCONTAINER_EXTENDED*>(frame->pMeshContainer);
    if (container) {
        if (!m_firstMesh) m_firstMesh = container;
        if (container->pSkinInfo && container->MeshData.pMesh && !container->SkinnedMesh) {
            Mesh* mesh = container->MeshData.pMesh;
            // The clone receives the skinned vertices while the original mesh keeps the unposed
            // ones as the source. The 32-bit option is carried over so that large vertex indices
            // still fit.
            CloneMeshToLayout(mesh, D3DXMESH_MANAGED | (mesh->GetOptions() & D3DXMESH_32BIT), mesh->GetLayout(),
                              &container->SkinnedMesh);
            const DWORD bones = container->pSkinInfo->GetNumBones();
            m_maxBones = std::max(m_maxBones, bones);
            for (DWORD b = 0; b < bones; ++b) {
                // The search starts at the root because a bone may lie outside this container's
                // branch. Storing the address of its combined matrix lets later updates reach the
                // skinning without another search by name.
                D3DXFRAME* boneFrame = D3DXFrameFind(m_pFrameRoot, container->pSkinInfo->GetBoneName(b));
                // A bone naming no frame follows nothing: its pointer stays null and it stays put.
                container->BoneMatrixPtrs[b] =
                    boneFrame ? &static_cast<D3DXFRAME_EXTENDED*>(boneFrame)->CombinedTransformationMatrix : nullptr;
            }
        }
    }
    if (frame->pFrameSibling) SetupBoneMatrices(static_cast<D3DXFRAME_EXTENDED*>(frame->pFrameSibling), parent);
    if (frame->pFrameFirstChild) {
        SetupBoneMatrices(static_cast<D3DXFRAME_EXTENDED*>(frame->pFrameFirstChild),
                          &frame->CombinedTransformationMatrix);
    }
}

void CMachineMesh::FrameMove(float seconds, const D3DXMATRIX* world, const D3DXMATRIX& projection,
                             const D3DXMATRIX& view) {
    // The adjustment is a divisor: 2.0 plays at half speed and 0.5 at double speed.
    const float elapsed = seconds / m_speedAdjust;
    if (m_animController) m_animController->AdvanceTime(elapsed, nullptr);
    m_currentTime += elapsed;
    // Passing null keeps the world matrix of the previous call.
    if (world) m_world = *world;
    m_projection = projection;
    m_view = view;
    // Skinning reads the combined matrices, so they are refreshed after the animation step and
    // before SkinContainers.
    UpdateFrameMatrices(m_pFrameRoot, &m_world);
    SkinContainers(m_pFrameRoot);
}

// A frame is finished before its children, because their matrices are built on its combined one.
void CMachineMesh::UpdateFrameMatrices(const D3DXFRAME* base, const D3DXMATRIX* parent) {
    for (const D3DXFRAME* f = base; f; f = f->pFrameSibling) {
        auto* frame = static_cast<D3DXFRAME_EXTENDED*>(const_cast<D3DXFRAME*>(f));
        if (parent)
            D3DXMatrixMultiply(&frame->CombinedTransformationMatrix, &frame->LocalTransformationMatrix, parent);
        else
            frame->CombinedTransformationMatrix = frame->LocalTransformationMatrix;
        UpdateFrameMatrices(frame->pFrameFirstChild, &frame->CombinedTransformationMatrix);
    }
}

// Every skinned container follows its bones, not only the first one met.
void CMachineMesh::SkinContainers(const D3DXFRAME* frame) {
    for (; frame; frame = frame->pFrameSibling) {
        auto* container = static_cast<D3DXMESHCONTAINER_EXTENDED*>(frame->pMeshContainer);
        if (container && container->pSkinInfo && container->SkinnedMesh && m_boneMatrices) {
            const DWORD bones = container->pSkinInfo->GetNumBones();
            for (DWORD b = 0; b < bones; ++b) {
                if (container->BoneMatrixPtrs[b]) {
                    // The bone's offset is applied first, then the bone frame's current placement.
                    // The array is overwritten for each container, so its skinning has to be done
                    // before the walk moves on.
                    D3DXMatrixMultiply(&m_boneMatrices[b], &container->BoneOffsets[b], container->BoneMatrixPtrs[b]);
                } else {
                    D3DXMatrixIdentity(&m_boneMatrices[b]);
                }
            }
            void* source = nullptr;
            void* target = nullptr;
            // Each pass starts again from the unposed vertices, so deformations do not add up over
            // time.
            container->MeshData.pMesh->LockVertexBuffer(D3DLOCK_READONLY, &source);
            container->SkinnedMesh->LockVertexBuffer(0, &target);
            container->pSkinInfo->UpdateSkinnedMesh(m_boneMatrices, nullptr, source, target);
            container->SkinnedMesh->UnlockVertexBuffer();
            container->MeshData.pMesh->UnlockVertexBuffer();
        }
        SkinContainers(frame->pFrameFirstChild);
    }
}

void CMachineMesh::Render(const bool& shadowPass) const {
    if (m_pFrameRoot) DrawFrame(m_pFrameRoot, shadowPass);
}

void CMachineMesh::DrawFrame(D3DXFRAME* frame, const bool& shadowPass) const {
    for (; frame; frame = frame->pFrameSibling) {
        for (D3DXMESHCONTAINER* c = frame->pMeshContainer; c; c = c->pNextMeshContainer) {
            if (CMachineModel::IsShadowPathActive())
                DrawMeshContainerWithShadowVolume(c, frame, shadowPass);
            else
                DrawMeshContainer(c, frame);
        }
        DrawFrame(frame->pFrameFirstChild, shadowPass);
    }
}

void CMachineMesh::DrawMeshContainer(D3DXMESHCONTAINER* base, D3DXFRAME* baseFrame) const {
    auto* frame = static_cast<D3DXFRAME_EXTENDED*>(baseFrame);
    auto* container = static_cast<D3DXMESHCONTAINER_EXTENDED*>(base);
    // A hidden frame skips only its own container here; DrawFrame still goes on to its children.
    if (!m_d3dDevice || !frame->Visible) return;
    m_d3dDevice->SetTransform(D3DTS_WORLD, &frame->CombinedTransformationMatrix);
    const Mesh* mesh = container->pSkinInfo && container->SkinnedMesh ? container->SkinnedMesh
                                                                      : container->MeshData.pMesh;
    for (DWORD i = 0; i < container->NumMaterials; ++i) {
        m_d3dDevice->SetMaterial(&container->Materials[i]);
        m_d3dDevice->SetTexture(0, container->Textures[i]);
        // Subsets and materials share their numbering, so subset i is drawn with material and
        // texture i.
        if (mesh) m_d3dDevice->DrawMeshSubset(mesh, i);
    }
}

// Stands three radii back along negative z at the height of the sphere's centre: a centre y of 2
// and a radius of 5 give (0, 2, -15).
D3DXVECTOR3 CMachineMesh::GetInitialCameraPosition() const {
    return {0.0f, m_sphereCentre.y, -3.0f * m_sphereRadius};
}

// Asking for the current set does nothing, so a fade under way is not restarted. An index past the
// end selects set 0.
void CMachineMesh::SetAnimationSet(unsigned index) {
    if (index == m_currentAnimationSet) return;
    m_currentAnimationSet = index < m_numAnimationSets ? index : 0;
    if (!m_animController) return;
    AnimationSet* set = nullptr;
    if (m_animController->GetAnimationSet(m_currentAnimationSet, &set) != S_OK) return;
    // The two tracks take turns: from 0 the next is 1, and from 1 it is 0.
    const unsigned next = 1 - m_currentTrack;
    m_animController->SetTrackAnimationSet(next, set);
    // The track has taken its own reference, so the one from GetAnimationSet is given back.
    set->Release();
    // Events left over from an unfinished fade would otherwise go on changing the tracks during
    // the new one.
    m_animController->UnkeyAllTrackEvents(m_currentTrack);
    m_animController->UnkeyAllTrackEvents(next);
    // Cross-fade over a quarter second from the old track to the new one.
    constexpr double kFade = 0.25;
    // For a switch at time 10 with weights 1 and 0, both weights are 0.5 at 10.125, and the old
    // track is turned off at 10.25. The ramps start from the tracks' current weights and speeds,
    // so those do not jump when a fade is interrupted.
    m_animController->KeyTrackEnable(m_currentTrack, 0, m_currentTime + kFade);
    m_animController->KeyTrackSpeed(m_currentTrack, 0.0f, m_currentTime, kFade, D3DXTRANSITION_LINEAR);
    m_animController->KeyTrackWeight(m_currentTrack, 0.0f, m_currentTime, kFade, D3DXTRANSITION_LINEAR);
    m_animController->SetTrackEnable(next, 1);
    m_animController->KeyTrackSpeed(next, 1.0f, m_currentTime, kFade, D3DXTRANSITION_LINEAR);
    m_animController->KeyTrackWeight(next, 1.0f, m_currentTime, kFade, D3DXTRANSITION_LINEAR);
    m_currentTrack = next;
}

// Wraps after the last set: with three sets the order is 0, 1, 2, 0.
void CMachineMesh::NextAnimation() {
    unsigned next = m_currentAnimationSet + 1;
    if (next >= m_numAnimationSets) next = 0;
    SetAnimationSet(next);
}

// Failure is reported as ordinary text in place of a name, so a caller that must know should check
// the index itself.
std::string CMachineMesh::GetAnimationSetName(unsigned index) {
    if (index >= m_numAnimationSets || !m_animController) return "Error: No set exists";
    AnimationSet* set = nullptr;
    if (m_animController->GetAnimationSet(index, &set) != S_OK) return "Error: No set exists";
    // The name is copied before the release, which may end the set's life.
    std::string name = set->GetName();
    set->Release();
    return name;
}

// Raising the divisor slows playback: going from 1.0 to 1.1 gives about 91 percent of the speed.
void CMachineMesh::AnimateSlower() { m_speedAdjust += 0.1f; }

void CMachineMesh::AnimateFaster() {
    // Lowering stops once the divisor is at 0.1 or below, because FrameMove divides by it.
    if (m_speedAdjust > 0.1f) m_speedAdjust -= 0.1f;
}
