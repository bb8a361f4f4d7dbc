// The motion loop on the real clock: a 2 s move (X 20 mm at F600) on the
// automatic-run thread while a probe samples the engine mutex every 100 µs.
// Figures:
//   cpu_share    CPU time of the run thread / wall time of the move (goal <= 0.05)
//   mutex_share  share of the probe's samples that found the engine mutex
//                held, i.e. the share of wall time the run thread holds it
//                (goal <= 0.05)
//   seconds      wall time of the move
// build/bin/ctrl_motion_bench
#include "controller/host_links.h"
#include "controller/machine_controllor.h"

#include <controllor/con.h>
#include <controllor/machine_part.h>
#include <engine/d3dx_math.h>
#include <platform/sync.h>

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <ctime>
#include <thread>

namespace {

double ThreadCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

std::atomic<double> runCpuSeconds{0.0};

void TimedMove(CMachineControllor& controller)
{
    const double start = ThreadCpuSeconds();
    controller.MoveTo(-20.0, 0.0, 0.0, 600.0);
    runCpuSeconds = ThreadCpuSeconds() - start;
}

D3DXMATRIX Placed(float x, float y, float z)
{
    D3DXMATRIX m;
    D3DXMatrixTranslation(&m, x, y, z);
    return m;
}

void BM_MotionLoopRealClock(benchmark::State& state)
{
    platform::RecursiveMutex engineMutex;
    platform::RecursiveMutex* handle = &engineMutex;
    conSetMutex(&handle);
    D3DXMATRIX spindle = Placed(0.0f, 300.0f, 0.0f);
    D3DXMATRIX table = Placed(0.0f, 0.0f, 0.0f);
    D3DXMATRIX carrier = Placed(0.0f, 0.0f, 0.0f);
    const D3DXVECTOR3 a(-10.0f, -10.0f, -10.0f);
    const D3DXVECTOR3 b(10.0f, 10.0f, 10.0f);

    for (auto _ : state) {
        WorkerJobs jobs = DefaultWorkerJobs();
        jobs[kThreadAutoRun] = TimedMove;
        CMachineControllor controller(nullptr, nullptr, jobs);
        controller.Parts().GetAssembly(kAssemblyZHead).AddPart(CMachinePart(&spindle, 0, a, b, true));
        controller.Parts().GetAssembly(kAssemblyYCarrier).AddPart(CMachinePart(&table, 0, a, b, true));
        controller.Parts().GetAssembly(kAssemblyXCarrier).AddPart(CMachinePart(&carrier, 0, a, b, true));
        controller.InitCtrlData(nullptr, {}, {}, D3DXVECTOR3(20.0f, 100.0f, 20.0f), D3DXVECTOR3(-20.0f, 0.0f, -20.0f));
        controller.State().SetPowered(true);
        controller.Interpolation().SetRunning(1);
        controller.Interpolation().SetCycle(1);

        std::atomic<bool> probing{true};
        long samples = 0;
        long held = 0;
        std::thread probe([&] {
            while (probing) {
                if (engineMutex.try_lock())
                    engineMutex.unlock();
                else
                    ++held;
                ++samples;
                std::this_thread::sleep_for(std::chrono::microseconds(100));
            }
        });
        const auto start = std::chrono::steady_clock::now();
        controller.StartWorkerThread(kThreadAutoRun);
        while (controller.IsWorkerThreadRunning(kThreadAutoRun))
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        probing = false;
        probe.join();
        controller.QuitThreads();

        state.counters["cpu_share"] = runCpuSeconds / wall;
        state.counters["mutex_share"] = samples ? static_cast<double>(held) / static_cast<double>(samples) : 0.0;
        state.counters["seconds"] = wall;
    }
    HostLinks().Clear();
}

}  // namespace

BENCHMARK(BM_MotionLoopRealClock)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
