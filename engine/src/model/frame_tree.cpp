// Loading, freeing, finding and measuring whole frame hierarchies.
#include "model/x_scene.h"

#include <engine/d3dx_math.h>
#include <engine/mesh.h>
#include <engine/mesh_hierarchy.h>

#include <cmath>
#include <cstring>
#include <vector>

// The options, device and user data are ignored. Both factories are locals passed by address, so
// their pointers are valid only until this call returns.
HRESULT D3DXLoadMeshHierarchyFromXW(const wchar_t* path, DWORD /*options*/, RenderDevice* /*device*/,
                                    ID3DXAllocateHierarchy* allocator, void* /*userDataLoader*/, D3DXFRAME** root,
                                    AnimationController** controller) {
    const engine::model::SkinFactory skins = engine::model::MakeSkinInfo;
    const engine::model::AnimationFactory animations = engine::model::MakeAnimationController;
    return engine::model::LoadXScene(path, allocator, &skins, root, &animations, controller);
}

// Frees the frame, its later siblings and everything below them, recursing for children and
// looping over siblings. A null frame succeeds with nothing to do. The allocator must suit the one
// that built the frames, because it decides how their memory is released.
HRESULT D3DXFrameDestroy(D3DXFRAME* frame, ID3DXAllocateHierarchy* allocator) {
    if (!allocator) return D3DERR_INVALIDCALL;
    while (frame) {
        D3DXFrameDestroy(frame->pFrameFirstChild, allocator);
        for (D3DXMESHCONTAINER* container = frame->pMeshContainer; container;) {
            // The link lives inside the container, so it is read before the container goes. The
            // sibling pointer below is saved for the same reason.
            D3DXMESHCONTAINER* next = container->pNextMeshContainer;
            allocator->DestroyMeshContainer(container);
            container = next;
        }
        D3DXFRAME* sibling = frame->pFrameSibling;
        allocator->DestroyFrame(frame);
        frame = sibling;
    }
    return S_OK;
}

// Names must match exactly, including case. Each subtree is searched before the next sibling, so
// with duplicate names the result can differ from that of SearchMesh.
D3DXFRAME* D3DXFrameFind(const D3DXFRAME* root, const char* name) {
    for (const D3DXFRAME* frame = root; frame && name; frame = frame->pFrameSibling) {
        if (frame->Name && std::strcmp(frame->Name, name) == 0) return const_cast<D3DXFRAME*>(frame);
        if (D3DXFRAME* found = D3DXFrameFind(frame->pFrameFirstChild, name)) return found;
    }
    return nullptr;
}

namespace {

// Siblings share the parent's matrix, while children receive the product that includes this frame.
// The result is every vertex in the space of the matrix first passed in.
void collectPositions(const D3DXFRAME* frame, const D3DXMATRIX& parent, std::vector<D3DXVECTOR3>& out) {
    for (; frame; frame = frame->pFrameSibling) {
        D3DXMATRIX placed;
        D3DXMatrixMultiply(&placed, &frame->TransformationMatrix, &parent);
        for (const D3DXMESHCONTAINER* c = frame->pMeshContainer; c; c = c->pNextMeshContainer) {
            const Mesh* mesh = c->MeshData.pMesh;
            if (!mesh) continue;
            for (DWORD v = 0; v < mesh->GetNumVertices(); ++v) {
                const D3DXVECTOR3 p = mesh->GetPosition(v);
                D3DXVECTOR3 moved;
                D3DXVec3TransformCoord(&moved, &p, &placed);
                out.push_back(moved);
            }
        }
        collectPositions(frame->pFrameFirstChild, placed, out);
    }
}

}  // namespace

HRESULT D3DXFrameCalculateBoundingSphere(const D3DXFRAME* root, D3DXVECTOR3* centre, float* radius) {
    if (!root || !centre || !radius) return D3DERR_INVALIDCALL;
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    std::vector<D3DXVECTOR3> positions;
    collectPositions(root, identity, positions);
    *centre = D3DXVECTOR3(0, 0, 0);
    *radius = 0.0f;
    // A tree without vertices still succeeds, with a zero radius at the origin.
    if (positions.empty()) return S_OK;
    D3DXVECTOR3 minimum, maximum;
    D3DXComputeBoundingBox(positions.data(), static_cast<DWORD>(positions.size()), sizeof(D3DXVECTOR3), &minimum,
                           &maximum);
    *centre = (minimum + maximum) * 0.5f;
    // The centre comes from the box, so the sphere need not be the smallest one. Points (0,0,0),
    // (4,0,0) and (2,1,0) give the centre (2, 0.5, 0) and a radius of about 2.06.
    for (const D3DXVECTOR3& p : positions) {
        const D3DXVECTOR3 offset = p - *centre;
        *radius = std::max(*radius, D3DXVec3Length(&offset));
    }
    return S_OK;
}
