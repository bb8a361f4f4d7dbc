// The handwheel pendant: its node below the machine, hung on the rack.
#include "scene/derived_machine_model.h"

#include "controller/controller_link.h"
#include "scene/node_transforms.h"

#include <engine/d3dx_math.h>
#include <engine/mesh_hierarchy.h>

namespace {

// The axis knob starts at "off", the increment knob at 0.01 mm.
constexpr float kAxisKnobOff = D3DX_PI / 4;
constexpr float kIncrementKnobStart = 0.0f;
// The knob and its pointer are separate frames, so both get the same turn to stay in line.
constexpr const wchar_t* kAxisKnobFrames[] = {L"switch1", L"point1"};

}  // namespace

bool CDerivedMachineModel::LoadPendant(const wchar_t* pendantFile, LoadProgress&) {
    pendantNode = InsertChildMesh(machineNode, pendantFile, L"wheelhandle", false, true);
    // A node without a mesh counts as a failed load. Clearing the pointer makes the placement
    // methods and CheckSubObject treat the pendant as absent.
    if (!pendantNode || !pendantNode->pMesh) {
        pendantNode = nullptr;
        return false;
    }
    PlacePendantOnRack();
    if (D3DXFRAME* frames = GetMeshData(L"wheelhandle")) {
        for (const wchar_t* name : kAxisKnobFrames) {
            if (auto* frame = static_cast<D3DXFRAME_EXTENDED*>(SearchMesh(frames, name))) {
                D3DXMATRIX turn;
                D3DXMatrixRotationX(&turn, kAxisKnobOff);
                // With row vectors the turn on the left acts before the frame's own matrix, so the
                // knob turns about its own origin and keeps its place on the pendant.
                D3DXMatrixMultiply(&frame->LocalTransformationMatrix, &turn, &frame->LocalTransformationMatrix);
            }
        }
    }
    axisKnobAngle = kAxisKnobOff;
    incrementKnobAngle = kIncrementKnobStart;
    // Reporting both start angles gives the controller the same knob positions as the ones shown,
    // before the mouse has moved either.
    Controller().OnSelAxis(axisKnobAngle);
    Controller().OnSelIncRate(incrementKnobAngle);
    return true;
}

namespace {

// The pendant's offset from the rack frame's origin.
bool RackOffset(D3DXFRAME* machineFrames, D3DXMATRIX& offset) {
    auto* rack = machineFrames ? static_cast<D3DXFRAME_EXTENDED*>(SearchMesh(machineFrames, L"HandleRack")) : nullptr;
    if (!rack) return false;
    const D3DXMATRIX& local = rack->LocalTransformationMatrix;
    // A rack frame at (100, 20, 5) gives the offset (40, 50, 5).
    D3DXMatrixTranslation(&offset, local._41 - 60, local._42 + 30, local._43);
    return true;
}

}  // namespace

// Multiplies the rack offset onto the transforms the node was loaded with. Without a pendant or a
// rack frame it leaves them as they are.
void CDerivedMachineModel::PlacePendantOnRack() {
    D3DXMATRIX t;
    if (!pendantNode || !RackOffset(GetMeshData(0), t)) return;
    CMeshInfo& node = *pendantNode;
    D3DXMatrixMultiply(&NodeTransform(node, 0), &NodeTransform(node, 0), &t);
    D3DXMatrixMultiply(&NodeTransform(node, 1), &NodeTransform(node, 1), &NodeTransform(node, 2));
    D3DXMatrixMultiply(&NodeTransform(node, 3), &NodeTransform(node, 3), &t);
    // Uses the translation updated on the line before, so these two steps cannot change places.
    D3DXMatrixMultiply(&NodeTransform(node, 4), &NodeTransform(node, 4), &NodeTransform(node, 3));
}

// Unlike PlacePendantOnRack, this rebuilds the world matrix from translation and rotation and
// overwrites the two kept copies instead of multiplying onto them. The copies come last so that
// they hold the new translation.
void CDerivedMachineModel::ResetPendantPlacement() {
    D3DXMATRIX t;
    if (!pendantNode || !RackOffset(GetMeshData(0), t)) return;
    CMeshInfo& node = *pendantNode;
    D3DXMatrixMultiply(&NodeTransform(node, 3), &NodeTransform(node, 3), &t);
    D3DXMatrixMultiply(&NodeTransform(node, 4), &NodeTransform(node, 3), &NodeTransform(node, 2));
    NodeTransform(node, 0) = NodeTransform(node, 3);
    NodeTransform(node, 1) = NodeTransform(node, 2);
}
