// The controller's side of the tool library: creating it, reading, deleting
// and changing its tools while the magazine and the spindle follow.
#include "controller/engine_lock.h"
#include "controller/machine_controllor.h"
#include "controller/services/refusal.h"
#include "controller/system_controller.h"
#include "controller/tool_mag.h"
#include "controller/tool_mag_create.h"

#include <controllor/con.h>
#include <controllor/machine_turret.h>

// The new library is built before the lock is taken, so only the swap holds up the engine. A
// failed build returns early and leaves the present library in place. The swap destroys the old
// library, so a pointer returned by an earlier call must not be used afterwards.
CToolMag* CMachineControllor::CreateToolMag(std::wstring_view fileName)
{
    const CSystemController* system = conSysGetSysController();
    if (!system)
        return nullptr;
    std::unique_ptr<CToolMag> library = CreateUserToolMag(*system, fileName);
    if (!library)
        return nullptr;
    EngineLock lock;
    toolMag_ = std::move(library);
    return toolMag_.get();
}

bool CMachineControllor::GetLibraryTool(int index, TOOL_INFO& out) const
{
    EngineLock lock;
    return toolMag_ && index >= 0 && toolMag_->GetToolInfo(index, &out);
}

bool CMachineControllor::DeleteLibraryTool(int index)
{
    // Copied before the delete, because the magazine is searched by tool number and the library no
    // longer has the record by then.
    TOOL_INFO record;
    if (IsProgramRunning() || toolChanging_ || !GetLibraryTool(index, record))
        return ShowRefusal(L"DLL_DELTOOL_WARNING");
    // The library first: a delete it cannot write keeps the tool mounted too.
    if (!toolMag_->DelTool(index))
        return false;
    if (magazine_) {
        EngineLock lock;
        magazine_->RemoveToolByNumber(record.T_TN);
        RefreshSpindleTool();
        UpdateCutter();
    }
    return true;
}

bool CMachineControllor::ModifyLibraryTool(int index, const TOOL_INFO& record)
{
    if (index < 0)
        return ShowRefusal(L"DLL_TOOLMODIFY");
    // Keeps the number from before the change: when tool 5 is renumbered to 7, the magazine still
    // knows it as 5.
    TOOL_INFO old;
    if (!GetLibraryTool(index, old) || !toolMag_->ModifyTool(index, record))
        return false;
    // Read back so that the magazine gets what the library now holds, not the caller's record.
    TOOL_INFO stored;
    if (!GetLibraryTool(index, stored))
        return false;
    if (magazine_) {
        EngineLock lock;
        magazine_->UpdateMountedTool(stored, old.T_TN);
        if (stored.T_SN == CMachineTurret::kSpindleNumber) {
            RefreshSpindleTool();
            UpdateCutter();
        }
    }
    return true;
}
