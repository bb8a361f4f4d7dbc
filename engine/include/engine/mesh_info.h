#pragma once
// CMeshInfo: one node of the model tree (model_manager.h). It owns its model
// and carries the node's transforms, drag state, flags, name and links. The
// main program reads and writes these fields directly, so their order is part
// of the interface. Read and changed under the engine mutex only.
#include <engine/d3dx_types.h>
#include <engine/engine_api.h>
#include <platform/wintypes.h>

class CMachineMesh;
struct D3DXFRAME_EXTENDED;

struct ENGINE_API CMeshInfo {
    static constexpr int kNameLength = 16;  // 15 characters and the terminator

    CMeshInfo();
    // Copies every field, links included; the mesh pointer is copied, not the mesh.
    CMeshInfo(const CMeshInfo&) = default;
    CMeshInfo& operator=(const CMeshInfo&) = default;

    CMachineMesh* pMesh = nullptr;                // owned; null for the root and a failed load
    D3DXFRAME_EXTENDED* pPickedFrame = nullptr;   // frame hit by the last successful pick
    D3DXMATRIX matReserved[2];                    // reset by the side views, copied with the node
    D3DXMATRIX matRotation;                       // GetMeshMatrix type 1
    D3DXMATRIX matTranslation;                    // type 2
    D3DXMATRIX matWorld;                          // translation x rotation; type 0
    D3DXMATRIX matDragRotation;                   // rotation of the current drag step
    D3DXMATRIX matDragTranslation;                // translation of the last drag-translation step
    D3DXMATRIX matBaseWorld;                      // world of the last view reset; type 3
    POINT ptLast{0, 0};                           // cursor at the last press or drag step
    D3DXVECTOR3 vArcballStart{0.0f, 0.0f, 0.0f};  // unit vector of the left press
    D3DXQUATERNION qRotationAtPress;
    D3DXQUATERNION qCurrentRotation;
    bool bShownInMainView = true;  // false: a sub-view object, drawn and picked by the subclass
    bool bRotatable = true;
    wchar_t szName[kNameLength] = {};
    CMeshInfo* pParent = nullptr;
    CMeshInfo* pNextSibling = nullptr;
    CMeshInfo* pFirstChild = nullptr;

    // Copies at most 15 characters of name (null: empty).
    void SetName(const wchar_t* name);
    // Case-insensitive; a null name matches nothing.
    bool HasName(const wchar_t* name) const;
};
