#pragma once
// CEngineThread: the redraw thread and the engine mutex, one set per process.
// The mutex is the single lock of the 3D scene; every thread that touches the
// scene (the UI thread, loaders, the controller's motion threads, the redraw
// thread) takes it. It is created once and lives as long as the process.
//
// The redraw thread draws one frame at a time: it measures the elapsed time,
// takes the mutex for the model's FrameMove and Render only, then shows the
// frame and, when the swap did not wait for the display, sleeps until the
// next refresh without the mutex. While the model's device is lost it probes
// every 50 ms, again taking the mutex for each probe only.
//
// RunRedrawThread and Motor_ExitThread are called on the host's UI thread.
#include <engine/engine_api.h>
#include <platform/sync.h>
#include <platform/wintypes.h>

class CMachineModel;
class CWorkerThread;

// What Thread_DeviceLost receives as its task's argument.
struct CDeviceLostTask {
    CWorkerThread* thread = nullptr;
    DWORD unused = 0;
    CMachineModel* model = nullptr;
};

class ENGINE_API CEngineThread {
public:
    // Creates the engine mutex the first time; later calls keep it, so that
    // threads already holding the handle stay on one lock.
    static void Init();
    // The stored mutex (null before Init).
    static platform::RecursiveMutex* const& Mutex();

    // Starts the redraw thread drawing model (a CMachineModel*) when none runs.
    void RunRedrawThread(void* model);
    // The thread's body; returns 0.
    static DWORD RedrawThread(CWorkerThread* task);
    // Tells the thread to stop and waits for it; at once when none runs.
    void Motor_ExitThread();
    static bool CheckIfExit();
    // Device recovery on a thread of its own: the task's argument is a
    // CDeviceLostTask. Probes the device once under the engine mutex, then
    // closes its own task.
    static DWORD Thread_DeviceLost(CWorkerThread* task);

    // True while a redraw thread is held.
    static bool IsRunning();
};
