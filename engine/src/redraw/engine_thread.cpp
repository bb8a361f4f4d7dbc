/*
 * Draws a machine model again and again on one worker thread, sharing the model with other threads
 * through a recursive mutex. Init has to run before the thread starts, because the loop
 * dereferences the mutex pointer it sets. RunRedrawThread passes the model in, and
 * Motor_ExitThread raises the flag that the loop checks on each turn and while sleeping.
 */
#include <engine/engine_thread.h>
#include <engine/gl_device.h>
#include <engine/machine_model.h>

#include <platform/worker_thread.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <optional>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kLostProbeInterval = std::chrono::milliseconds(50);

std::atomic<bool> g_exit{false};
platform::RecursiveMutex* g_mutex = nullptr;

CWorkerThread& redrawTask() {
    static CWorkerThread task(&CEngineThread::RedrawThread, nullptr);
    return task;
}

// Sleeps up to duration, waking early once the thread is told to stop.
void sleepUnlessExit(std::chrono::nanoseconds duration) {
    const auto until = Clock::now() + duration;
    constexpr auto kSlice = std::chrono::milliseconds(5);
    // Short slices let a stop request through within about 5 ms, even in a long wait.
    while (!g_exit.load() && Clock::now() < until)
        std::this_thread::sleep_for(std::min<std::chrono::nanoseconds>(kSlice, until - Clock::now()));
}

}  // namespace

void CEngineThread::Init() {
    static platform::RecursiveMutex mutex;
    g_mutex = &mutex;
}

platform::RecursiveMutex* const& CEngineThread::Mutex() { return g_mutex; }

void CEngineThread::RunRedrawThread(void* model) {
    // While a thread exists the call does nothing, and the new model is not taken up.
    if (redrawTask().HasThread()) return;
    // Must be cleared before the start, or a thread started after an earlier stop would return at
    // once.
    g_exit = false;
    redrawTask().Start(model);
}

bool CEngineThread::IsRunning() { return redrawTask().HasThread(); }

bool CEngineThread::CheckIfExit() { return g_exit.load(); }

void CEngineThread::Motor_ExitThread() {
    g_exit = true;
    redrawTask().Close();
}

DWORD CEngineThread::RedrawThread(CWorkerThread* task) {
    auto* model = static_cast<CMachineModel*>(task->Argument());
    RenderDevice* device = model->GetDevice();
    // The GL device draws only on the thread that holds its scope, for the thread's whole life.
    std::optional<RenderThreadScope> scope;
    if (auto* gl = dynamic_cast<GlDevice*>(device)) scope.emplace(*gl);
    platform::RecursiveMutex& mutex = *g_mutex;

    auto previous = Clock::now();
    for (;;) {
        const auto now = Clock::now();
        const double elapsed = std::chrono::duration<double>(now - previous).count();
        if (CheckIfExit()) return 0;
        bool drawn = false;
        {
            std::lock_guard lock(mutex);
            if (model->IsDeviceLost()) model->ProcessDeviceLost();
            // Asked again because ProcessDeviceLost may just have brought the device back.
            if (device && !model->IsDeviceLost()) {
                model->FrameMove(static_cast<float>(elapsed));
                model->Render();
                drawn = !model->IsDeviceLost();
            }
        }
        // Moves on even when nothing was drawn, so the first frame after a loss does not step the
        // model by the whole outage.
        previous = now;
        if (!drawn) {
            sleepUnlessExit(kLostProbeInterval);
            continue;
        }
        // Swapping and waiting happen outside the lock, which gives other threads their chance at
        // the mutex.
        sleepUnlessExit(device->SwapBuffers());
    }
}

DWORD CEngineThread::Thread_DeviceLost(CWorkerThread* task) {
    auto* lost = static_cast<CDeviceLostTask*>(task->Argument());
    if (lost && lost->model && g_mutex) {
        std::lock_guard lock(*g_mutex);
        lost->model->ProcessDeviceLost();
    }
    task->Close();
    return 0;
}
