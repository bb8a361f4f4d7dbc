// Frames found by name, and the frame-level helpers of the hierarchy.
#include <engine/d3dx_math.h>
#include <engine/mesh.h>
#include <engine/mesh_hierarchy.h>
#include <engine/render_device.h>

#include <platform/codec.h>

#include "model/name_compare.h"

#include <cstring>
#include <cwctype>
#include <string>

namespace {

constexpr size_t kLongestName = 255;

// A frame without a name never matches, and neither does one whose decoded name is longer than the
// limit.
bool matches(const D3DXFRAME* frame, const wchar_t* name) {
    if (!frame->Name) return false;
    const std::wstring decoded = platform::decodeAnsiText(frame->Name);
    return decoded.size() <= kLongestName && engine::model::SameNameIgnoringCase(decoded, name);
}

}  // namespace

// The first match wins. Since siblings are tried before children, a frame on the starting level is
// found ahead of a nested one with the same name.
D3DXFRAME* SearchMesh(const D3DXFRAME* frame, const wchar_t* name) {
    if (!frame || !name) return nullptr;
    if (matches(frame, name)) return const_cast<D3DXFRAME*>(frame);
    // The rest of the sibling chain (with the subtrees below it) comes before the children.
    if (D3DXFRAME* found = SearchMesh(frame->pFrameSibling, name)) return found;
    return SearchMesh(frame->pFrameFirstChild, name);
}

D3DXFRAME* ShowMesh(const D3DXFRAME* frame, const wchar_t* name, const bool& show) {
    D3DXFRAME* found = SearchMesh(frame, name);
    // The cast relies on frames having been created as D3DXFRAME_EXTENDED, as CMeshHierarchy does.
    // Only this frame's flag changes; those below keep theirs.
    if (found) static_cast<D3DXFRAME_EXTENDED*>(found)->Visible = show;
    return found;
}

BOUNDINGBOX GetBoundingBox(Mesh* mesh) {
    BOUNDINGBOX box;
    if (!mesh) return box;
    void* data = nullptr;
    if (mesh->LockVertexBuffer(D3DLOCK_READONLY, &data) != S_OK) return box;
    D3DXVECTOR3 minimum, maximum;
    // Positions are read from the start of each vertex, with the stride worked out from the FVF.
    // If this or the lock fails, the box is returned as constructed.
    if (D3DXComputeBoundingBox(static_cast<const D3DXVECTOR3*>(data), mesh->GetNumVertices(),
                               D3DXGetFVFVertexSize(mesh->GetFVF()), &minimum, &maximum) == S_OK) {
        box.minimum = minimum;
        box.maximum = maximum;
    }
    mesh->UnlockVertexBuffer();
    return box;
}

D3DXFRAME_EXTENDED::D3DXFRAME_EXTENDED() {
    D3DXMatrixIdentity(&TransformationMatrix);
    D3DXMatrixIdentity(&CombinedTransformationMatrix);
    D3DXMatrixIdentity(&LocalTransformationMatrix);
}

bool D3DXFRAME_EXTENDED::GetBBox(D3DXVECTOR3& first, D3DXVECTOR3& second) const {
    if (!pMeshContainer || !pMeshContainer->MeshData.pMesh) return false;
    const BOUNDINGBOX box = GetBoundingBox(pMeshContainer->MeshData.pMesh);
    // The maximum corner goes out first and the minimum second.
    first = box.maximum;
    second = box.minimum;
    return true;
}

void D3DXFRAME_EXTENDED::DrawMesh(RenderDevice* const& device, const D3DXMATRIX& world) const {
    const auto* container = static_cast<const D3DXMESHCONTAINER_EXTENDED*>(pMeshContainer);
    if (!device || !container || !container->MeshData.pMesh) return;
    D3DXMATRIX placed;
    // Only the frame's local matrix and the given world are used, so parent frames do not affect
    // the placement.
    D3DXMatrixMultiply(&placed, &LocalTransformationMatrix, &world);
    device->SetTransform(D3DTS_WORLD, &placed);
    // Just the first material and subset 0 are drawn, whatever else the container holds.
    if (container->Materials) device->SetMaterial(&container->Materials[0]);
    device->DrawMeshSubset(container->MeshData.pMesh, 0);
}
