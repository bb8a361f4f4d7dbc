// The tool magazine under the mouse: the pocket or the spindle the mouse is
// on gives the tool tip of its holder; the context menu's removal of that
// holder's tool; the open magazine dialog kept up to date.
#include "scene/derived_machine_model.h"

#include "controller/controller_link.h"
#include "magazine/dlg_tool_magazine.h"

#include <controllor/tool_info.h>
#include <engine/mesh_hierarchy.h>
#include <engine/picking.h>
#include <platform/message_format.h>

#include <cfloat>

namespace {

constexpr unsigned char kSpindleHolder = 24;
constexpr unsigned char kNoHolder = 255;
// The engine's picked-name text holds 259 characters and the terminator.
constexpr std::size_t kToolTipLength = 259;

struct ToolTypeName {
    unsigned char type;
    const wchar_t* key;
};

constexpr ToolTypeName kToolTypeNames[] = {
    {4, L"APP_LOAD_DRILL"}, {10, L"APP_LOAD_TAPPING"}, {14, L"APP_LOAD_ENDMILL"},     {15, L"APP_LOAD_BORING"},
    {16, L"APP_LOAD_BALL"}, {17, L"APP_LOAD_FLAT"},    {18, L"APP_LOAD_EDGEFINER"},
};

}  // namespace

bool CDerivedMachineModel::OnDisplayFrameName(float, float& outDistance, POINT point) {
    if (Controller().IsMeasureMode() || !Controller().HasTurret()) return false;
    const _CAMERA& camera = GetCamera(0);
    const int width = static_cast<int>(m_d3dpp.BackBufferWidth);
    const int height = static_cast<int>(m_d3dpp.BackBufferHeight);
    const bool onSpindle = spindleFrame && spindleFrame->pMeshContainer &&
                           Pick(spindleFrame->pMeshContainer->MeshData.pMesh, spindleFrame->CombinedTransformationMatrix,
                                camera.view, camera.projection, point, width, height, outDistance) != 0;
    const bool onPocket = !onSpindle && Controller().TurretPickTool(point, camera.view, camera.projection, width, height);
    if (onPocket) {
        // The spindle lit by an earlier move would stay green beside the pocket's tip.
        if (spindleFrame) SharedHighLight(spindleFrame, alarmGreen, false);
        BuildToolTip(Controller().TurretGetNearestHolderIndex());
        Controller().TurretSetNearestHighlightTool();
        Controller().TurretSetMouseOnPocket(true);
        mouseOnPocket = true;
        return true;
    }
    if (onSpindle) {
        Controller().TurretSetNearestHolderIndex(kSpindleHolder);
        BuildToolTip(kSpindleHolder);
        SharedHighLight(spindleFrame, alarmGreen, true);
        mouseOnPocket = true;
        return true;
    }
    Controller().TurretSetMouseOnPocket(false);
    Controller().TurretSetNearestHolderIndex(kNoHolder);
    if (spindleFrame) SharedHighLight(spindleFrame, alarmGreen, false);
    outDistance = FLT_EPSILON;  // read by the engine as no hit
    mouseOnPocket = false;
    return false;
}

void CDerivedMachineModel::BuildToolTip(unsigned char holder) {
    TOOL_INFO record;
    Controller().TurretGetToolInfo2(holder, record);
    std::wstring tip = toolNoLabel + L" " + std::to_wstring(record.T_TN) + L" \n" + toolSnLabel + L" " +
                       std::to_wstring(record.T_SN) + L" \n";
    // The format is a translator's text: it is filled only where its
    // conversions fit the three values, and shown as written otherwise.
    const std::wstring typeName = GetToolTypeName(record.T_TYPE);
    tip += platform::FormatMessageText(Controller().LanguageText(L"APP_TOOLBAR"), {typeName, record.T_D, record.T_L},
                                       kToolTipLength);
    if (tip.size() > kToolTipLength) tip.resize(kToolTipLength);
    SetText(tip.c_str());
}

std::wstring CDerivedMachineModel::GetToolTypeName(unsigned char type) {
    for (const ToolTypeName& name : kToolTypeNames)
        if (name.type == type) return Controller().LanguageText(name.key);
    return std::wstring();
}

bool CDerivedMachineModel::RemovePickedTool(bool all) {
    // Only the check that matches: removing one tool never warns about all.
    const bool ready = all ? Controller().TurretIfReadyForRemoveAllTools() : Controller().TurretIfReadyForRemoveTool();
    if (!ready) return false;
    const unsigned char holder = Controller().TurretGetNearestHolderIndex();
    const bool removed = Controller().RemoveTool(holder, all);
    if (removed && magazineDialog) {
        if (all)
            magazineDialog->RefreshAllHolders();
        else
            magazineDialog->RefreshHolder(holder, false);
    }
    return removed;
}

void CDerivedMachineModel::RefreshMagazineDialog() {
    if (magazineDialog && magazineDialog->isVisible()) magazineDialog->ReloadLists(false);
}
