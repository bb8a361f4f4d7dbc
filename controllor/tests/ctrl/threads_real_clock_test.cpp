// The controller's threads on the real clock, for the thread sanitizer: a
// stand-in redraw thread takes the engine mutex every 16 ms and reads what
// the motion writes, while the operator holds, resumes, stops and quits.
#include "motion_fixture.h"

#include <controllor/machine_params.h>

namespace {

void ShortMove(CMachineControllor& controller) { controller.MoveTo(-30.0, -20.0, -5.0, 1200.0); }

using ThreadsRealClockTest = MotionFixture;

TEST_F(ThreadsRealClockTest, HoldResumeStopAndQuitWhileTheRedrawThreadDraws)
{
    WorkerJobs jobs = DefaultWorkerJobs();
    jobs[kThreadAutoRun] = ShortMove;
    Bind(jobs, std::make_shared<platform::SteadyMotionClock>());
    CMachineControllor& c = *controller;

    std::atomic<bool> drawing{true};
    std::atomic<int> frames{0};
    double lastX = 0.0;
    std::thread redraw([&] {
        while (drawing) {
            {
                std::lock_guard lock(engineMutex);
                // What a frame reads: the drives and the frames they move.
                lastX = c.Drive(0)->GetMachinePosition();
                EXPECT_NEAR(carrierFrame._41, -lastX, 0.05);
                EXPECT_NEAR(tableFrame._43, -c.Drive(1)->GetMachinePosition(), 0.05);
            }
            ++frames;
            std::this_thread::sleep_for(std::chrono::milliseconds(16));
        }
    });

    auto sleep = [](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); };
    StartCycle();
    c.StartWorkerThread(kThreadAutoRun);
    sleep(100);
    c.FeedHold();
    sleep(60);
    c.ReleaseHold();
    sleep(60);
    c.StopCycle();
    EXPECT_TRUE(WaitUntil([&] { return !c.IsWorkerThreadRunning(kThreadAutoRun); }));
    StartCycle();
    c.StartWorkerThread(kThreadAutoRun);
    c.StartTravel(2, kDriveMinus);  // a travel on its own thread meanwhile
    sleep(50);
    c.QuitThreads();
    drawing = false;
    redraw.join();

    EXPECT_GT(frames.load(), 0);
    for (int i = 0; i < kWorkerThreadCount; ++i)
        EXPECT_FALSE(c.IsWorkerThreadRunning(i));
}

}  // namespace
