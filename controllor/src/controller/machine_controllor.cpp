/*
 * Sets up and tears down the machine controller and answers basic state queries about its drives,
 * their reference state and the alarm text to show. Construction leaves the drive list empty, so
 * the queries must cope with having no axes. Worker threads are joined before the objects they use
 * are destroyed.
 */
#include "controller/machine_controllor.h"

#include "controller/host_links.h"
#include "controller/services/magazine_links.h"
#include "controller/system_controller.h"
#include "controller/tool_mag.h"

#include <controllor/machine_measure.h>
#include <controllor/machine_turret.h>
#include <controllor/machine_workpiece.h>
#include <engine/d3dx_math.h>

#include <cwchar>

CMachineControllor::CMachineControllor(std::shared_ptr<platform::MotionClock> clock, MotionModel* motionModel,
                                       WorkerJobs jobs)
    : jobs_(jobs),
      clock_(clock ? std::move(clock) : std::make_shared<platform::SteadyMotionClock>()),
      model_(motionModel ? motionModel : &ownModel_)
{
    const CSystemController* system = conSysGetSysController();
    state_.SetAlarmCount(system ? system->AlarmTextCount() : 0);
    D3DXMatrixIdentity(&toSpindlePivot_);
    D3DXMatrixIdentity(&fromSpindlePivot_);
    ForgetHostWindows();
    SetRunDialogHost(nullptr);
}

CMachineControllor::~CMachineControllor()
{
    // A thread still running would use what is destroyed below.
    EndThreads();
    drives_.clear();
    measure_.reset();
    stock_.reset();
    magazine_.reset();
}

void CMachineControllor::ForgetHostWindows()
{
    spindleHolder_ = nullptr;
    spindleTool_ = nullptr;
    HostLinks().systemWindow = nullptr;
    HostLinks().controlWindow = nullptr;
}

CDriver* CMachineControllor::Drive(int axis) const
{
    // The sign is tested before the cast, since -1 as std::size_t would become a huge index.
    if (axis < 0 || static_cast<std::size_t>(axis) >= drives_.size())
        return nullptr;
    return drives_[static_cast<std::size_t>(axis)].get();
}

void CMachineControllor::SetSpindlePlacements(D3DXMATRIX* holder, D3DXMATRIX* tool)
{
    spindleHolder_ = holder;
    spindleTool_ = tool;
}

void CMachineControllor::SetSpindleTool(double radius, float length)
{
    toolRadius_ = radius;
    toolLength_ = length;
}

bool CMachineControllor::HasAxisAlarm() const
{
    for (const auto& drive : drives_)
        if (drive->HasAlarmCode())
            return true;
    return false;
}

bool CMachineControllor::AllReferenced() const
{
    // Guards the fixed indices below; without three drives the machine counts as not referenced.
    if (drives_.size() < 3)
        return false;
    if (params_.machineType == 1)
        return drives_[0]->IsReferenced() && drives_[1]->IsReferenced() && drives_[2]->IsReferenced();
    if (params_.machineType == 0)
        return drives_[0]->IsReferenced() && drives_[2]->IsReferenced();
    return false;
}

void CMachineControllor::GetAlarmInfo(wchar_t* buffer, int capacity) const
{
    if (!buffer || capacity <= 0)
        return;
    const wchar_t* text = nullptr;
    // Codes share texts by range: code 8 gives text 6 and code 15 gives text 13. A drive whose
    // code fits no range leaves text null, and the next drive is asked.
    for (const auto& drive : drives_) {
        const int code = drive->GetAlarmCode();
        if (code >= 0 && code <= 5)
            text = AlarmTextAt(code);
        else if (code >= 6 && code <= 11)
            text = AlarmTextAt(6);
        else if (code == 12)
            text = AlarmTextAt(7);
        else if (code >= 13 && code <= 18)
            text = AlarmTextAt(13);
        else if (code == 19)
            text = AlarmTextAt(19);
        if (text)
            break;
    }
    const std::int32_t mode = state_.GetMode();
    // Checked last so that in MEM or MDI an open door replaces any axis text.
    if ((mode == kModeMem || mode == kModeMdi) && IsDoorOpen())
        text = AlarmText(kAlarmCycleStartDoorOpen);
    // With nothing to report the buffer keeps its earlier contents.
    if (!text)
        return;
    // wcsncpy adds no terminator when the text fills the space; with capacity 8, at most 7
    // characters are copied and the last slot is set to zero.
    std::wcsncpy(buffer, text, static_cast<std::size_t>(capacity) - 1);
    buffer[capacity - 1] = L'\0';
}
