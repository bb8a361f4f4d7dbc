// The five worker threads: one job each, started on demand, ended by the
// quit flag and joined at shut-down.
#include "controller/engine_lock.h"
#include "controller/machine_controllor.h"
#include "controller/threads/quit_flag.h"

#include <lomdrak/Lomdrak.h>

namespace {

// The door moves per frame: its thread never starts.
void EndAtOnce(CMachineControllor&) {}

}  // namespace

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

void CMachineControllor::EndThreads()
{
    interpolation_.Stop();
    manualStop_ = 1;
    SetQuitFlag();
    clock_->wake();
    spinClock_->wake();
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
