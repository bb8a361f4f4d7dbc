// The machine and the pendant as plain model nodes. The assembly, its
// registration with the controller, the tool panel and the vise come with the
// machine assembly; the steps they make are counted here already, so that
// the loading dialog ends at its total.
#include "scene/derived_machine_model.h"

namespace {

// The tool panel's share of the load.
constexpr int kToolPanelSteps = 13;

}  // namespace

bool CDerivedMachineModel::BuildMachine(const wchar_t* machineFile, LoadProgress& progress) {
    machineNode = InsertChildMesh(nullptr, machineFile, L"machine", true, false);
    if (!machineNode || !machineNode->pMesh) return false;
    StepText(L"APP_LOAD_CREATEMODLE", progress);
    progress.Advance(kToolPanelSteps);
    StepText(L"APP_LOAD_CREATETM", progress);
    StepText(L"APP_LOAD_SETTM", progress);
    StepText(L"APP_LOAD_SETCTRL", progress);
    StepText(L"APP_LOAD_READPAR", progress);
    StepText(L"APP_LOAD_CREATEWP", progress);
    StepText(L"APP_LOAD_INICOOL", progress);
    StepText(L"APP_LOAD_READFILE", progress);
    StepText(L"APP_LOAD_READFILE", progress, 2);
    progress.Advance();
    return true;
}

bool CDerivedMachineModel::LoadPendant(const wchar_t* pendantFile, LoadProgress&) {
    pendantNode = InsertChildMesh(machineNode, pendantFile, L"wheelhandle", false, true);
    if (!pendantNode || !pendantNode->pMesh) {
        pendantNode = nullptr;
        return false;
    }
    return true;
}
