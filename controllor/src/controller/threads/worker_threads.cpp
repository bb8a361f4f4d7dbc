// The five worker threads: one job each, started on demand, ended by the
// quit flag and joined at shut-down.
#include "controller/controller_config.h"
#include "controller/engine_lock.h"
#include "controller/machine_controllor.h"
#include "controller/threads/quit_flag.h"

#include <controllor/con.h>
#include <lomdrak/Lomdrak.h>

#include <cmath>

namespace {

constexpr double kEpsilon = 2.220446e-16;

// The door moves per frame: its thread never starts.
void EndAtOnce(CMachineControllor&) {}

}  // namespace

// The travel key's job: the jog axis in the jog direction, at jog speed times
// the feed override (rapid: rapid override times 60000 per minute), until the
// end of travel, an alarm, the key's release or quit. Modes other than JOG
// do not travel here.
void ManualMotion(CMachineControllor& controller)
{
    CControlState& state = controller.State();
    const unsigned char axis = controller.jogAxis_;
    const unsigned char direction = controller.jogDirection_;
    if (state.IsMachineLock() || (state.IsZLock() && axis == 2) || axis > 2)
        return;
    CDriver* drive = controller.Drive(axis);
    if (!drive || state.GetMode() != kModeJog)
        return;
    const double rest = drive->DistanceToEnd(direction == kDriveMinus);
    const double feed = state.IsRapid() ? state.RapidOverride() * 60000.0
                                        : conGetMachineParams()->jogSpeed * state.FeedOverride();
    if (!state.IsRapid() && state.FeedOverride() == 0.0)
        return;
    if (direction == kDriveMinus && rest > kEpsilon)
        state.PostRefLamp(axis, 0);
    drive->ClearLimitCode(direction);
    drive->ClearMotionCode();
    drive->Travel(direction, rest + 5.0, feed);
}

WorkerJobs DefaultWorkerJobs() { return {SpindleSpinThread, MagazineThread, EndAtOnce, ManualMotion, AutoRunJob}; }

DWORD CMachineControllor::WorkerProcedure(CWorkerThread* task)
{
    auto* controller = static_cast<CMachineControllor*>(task->Argument());
    for (std::size_t i = 0; i < controller->threads_.size(); ++i)
        if (controller->threads_[i].get() == task)
            controller->jobs_[i](*controller);
    // The task forgets its thread, so the job may be started again; the
    // thread itself is joined by whoever touches the task next.
    task->Close();
    return 0;
}

void CMachineControllor::StartWorkerThread(int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= threads_.size())
        return;
    threads_[static_cast<std::size_t>(index)]->Start();
}

bool CMachineControllor::IsWorkerThreadRunning(int index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= threads_.size())
        return false;
    return threads_[static_cast<std::size_t>(index)]->HasThread();
}

void CMachineControllor::StartTravel(unsigned char axis, unsigned char direction)
{
    if (!state_.IsPowered() || state_.IsEStop())
        return;
    manualStop_ = 0;
    if (IsWorkerThreadRunning(kThreadManualMotion))
        return;  // one travel at a time; the running one keeps its axis
    jogAxis_ = axis;
    jogDirection_ = direction;
    StartWorkerThread(kThreadManualMotion);
}

void CMachineControllor::EndThreads()
{
    interpolation_.Stop();
    manualStop_ = 1;
    SetQuitFlag();
    clock_->wake();
    for (auto& thread : threads_)
        thread->Close();
}

void CMachineControllor::QuitThreads()
{
    EndThreads();
    ForgetHostWindows();
    {
        EngineLock lock;
        trace_.Clear();
    }
    Code_Uninitialize();
}
