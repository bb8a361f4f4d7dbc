// The vise in the scene: its node, its registration with the controller's
// vise, and the clamp dialog's placement and file change.
#include "scene/derived_machine_model.h"

#include "controller/controller_link.h"
#include "scene/node_transforms.h"
#include "scene/vise.h"

#include <engine/d3dx_math.h>
#include <engine/mesh_hierarchy.h>
#include <platform/log.h>

#include <mutex>

namespace {

// LoadViseAtStart and ReloadClamp insert the vise under this name, and RegisterClamp and
// DeleteMesh find it by the same name.
constexpr const wchar_t* kClampNode = L"clamp";

}  // namespace

void CDerivedMachineModel::LoadViseAtStart(const ClampSettings& clamp) {
    // Only a file of the res folder: a name with a folder in it could load
    // any file of the machine.
    if (!IsPlainFileName(clamp.file)) {
        platform::debugLog(L"vise: [CLAMP] clamp is not a plain file name: " + clamp.file);
        return;
    }
    InsertChildMesh(machineNode, DataPath((L"/res/" + clamp.file).c_str()).c_str(), kClampNode, false, false);
}

// Passes on the entries in the order WalkVise gives them. An entry without a frame has a null
// transform.
void CDerivedMachineModel::RegisterClamp() {
    ControllerLink& controller = Controller();
    for (const ViseRegistration& entry : WalkVise(GetMeshData(kClampNode))) {
        D3DXMATRIX* transform = entry.frame ? &entry.frame->LocalTransformationMatrix : nullptr;
        switch (entry.call) {
            case ViseRegistration::Call::Base:
                controller.AddClampBase(transform, entry.kind, entry.maximum, entry.minimum, 0);
                break;
            case ViseRegistration::Call::Jaw: controller.AddClampPart(entry.jaw, 0.0f); break;
            case ViseRegistration::Call::Package:
                controller.AddClampPackage(entry.jaw, transform, entry.kind, entry.maximum, entry.minimum,
                                           entry.noLift);
                break;
        }
    }
}

void CDerivedMachineModel::PlaceClamp(int axis, const float& value) { Controller().ClampPlace(axis, value); }

// Swaps the vise for another file: the old node and its registrations go, the new node takes over
// the old placement, and then its frames are registered.
void CDerivedMachineModel::ReloadClamp(const wchar_t* fileName) {
    // A std::wstring must not be built from a null pointer, so null becomes an empty name.
    const std::wstring name = fileName ? fileName : L"";
    if (!IsPlainFileName(name)) {
        platform::debugLog(L"vise: refused to load a clamp that is not a plain file name: " + name);
        return;
    }
    // Held to the end, so the redraw thread cannot draw a frame between the removal and the new
    // registration.
    std::unique_lock lock(*GetMutex());
    CMeshInfo old;
    // old receives the removed node's data, which the placement is copied from below.
    DeleteMesh(kClampNode, old);
    ControllerLink& controller = Controller();
    // The old registrations carry addresses of matrices in the removed frames, so they are cleared
    // before new ones are added.
    controller.ClampClear();
    CMeshInfo* node =
        InsertChildMesh(machineNode, DataPath((L"/res/" + name).c_str()).c_str(), kClampNode, false, false);
    if (node) {
        // Four transforms and both rotations are carried over, so the new vise stands where the
        // old one stood.
        for (int index : {1, 0, 5, 6}) NodeTransform(*node, index) = NodeTransform(old, index);
        node->qRotationAtPress = old.qRotationAtPress;
        node->qCurrentRotation = old.qCurrentRotation;
    }
    if (D3DXFRAME_EXTENDED* table = MachineFrame(L"worktable")) {
        const D3DXMATRIX placement = table->LocalTransformationMatrix;
        RegisterClamp();
        // y and z are swapped, as in BuildMachine.
        controller.ClampTrans(placement._41, placement._43, placement._42);
    }
    // Reached even when the new file did not load.
    controller.ClampLoad();
}
