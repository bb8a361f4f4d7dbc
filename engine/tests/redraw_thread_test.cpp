// The redraw thread on the recording device: one thread at a time, a clean
// stop, frames that wait for the engine mutex and no longer, elapsed times
// that include the wait, and recovery from a lost device on its own.
#include "machine_scene_fixture.h"

#include <engine/engine_thread.h>
#include <engine/machine_model.h>
#include <platform/worker_thread.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <thread>

namespace {

using namespace std::chrono_literals;
using engine_test::MachineScene;

class CountingModel : public CMachineModel {
public:
    void OnFrameMove(float seconds) override {
        threads.insert(std::this_thread::get_id());
        if (seconds > longest) longest = seconds;
        ++frames;
        // The recording device keeps every call; an uncapped loop would pile them up.
        if (GetDevice()) static_cast<RecordingDevice*>(GetDevice())->ClearCalls();
    }
    void OnResetDevice() override { ++resets; }

    std::atomic<long> frames{0};
    std::atomic<int> resets{0};
    std::set<std::thread::id> threads;  // under the engine mutex
    float longest = 0.0f;               // under the engine mutex
};

// Polls until the condition holds; false after a generous limit.
template <class Condition>
bool eventually(Condition condition) {
    const auto limit = std::chrono::steady_clock::now() + 10s;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > limit) return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

class RedrawThread : public ::testing::Test {
protected:
    RedrawThread() { EXPECT_TRUE(scene.created); }
    ~RedrawThread() override { model().QuitEngine(); }
    CountingModel& model() { return *scene.model; }
    platform::RecursiveMutex& mutex() { return *model().GetMutex(); }
    bool framesPass(long count) {
        const long from = model().frames.load();
        return eventually([&] { return model().frames.load() >= from + count; });
    }

    MachineScene<CountingModel> scene;
};

TEST_F(RedrawThread, TheMutexIsOneForTheProcess) {
    platform::RecursiveMutex* const first = model().GetMutex();
    ASSERT_NE(first, nullptr);
    CountingModel second;
    EXPECT_EQ(second.GetMutex(), first);
    EXPECT_EQ(&model().GetMutex(), &CEngineThread::Mutex());
}

TEST_F(RedrawThread, StartingTwiceRunsOneThreadAndQuittingStopsIt) {
    model().StartEngine();
    ASSERT_TRUE(framesPass(3));
    model().StartEngine();
    ASSERT_TRUE(framesPass(3));
    model().QuitEngine();
    EXPECT_FALSE(CEngineThread::IsRunning());
    const long stoppedAt = model().frames.load();
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(model().frames.load(), stoppedAt);
    std::lock_guard lock(mutex());
    EXPECT_EQ(model().threads.size(), 1u);
}

TEST_F(RedrawThread, QuitWithoutAThreadReturnsAndStartAfterQuitRunsAgain) {
    model().QuitEngine();
    EXPECT_FALSE(CEngineThread::IsRunning());
    model().StartEngine();
    ASSERT_TRUE(framesPass(2));
    model().QuitEngine();
    model().StartEngine();
    EXPECT_TRUE(CEngineThread::IsRunning());
    EXPECT_TRUE(framesPass(2));
}

TEST_F(RedrawThread, AFrameWaitingForTheMutexGetsTheWaitInItsElapsedTime) {
    model().StartEngine();
    ASSERT_TRUE(framesPass(2));
    {
        std::lock_guard lock(mutex());
        model().longest = 0.0f;
        std::this_thread::sleep_for(100ms);
    }
    ASSERT_TRUE(framesPass(2));
    std::lock_guard lock(mutex());
    // The frame's clock starts at the previous frame's stamp, which a busy
    // machine can take a little after the lock above: allow a margin well
    // above a plain frame's time.
    EXPECT_GE(model().longest, 0.08f);
}

TEST_F(RedrawThread, AnotherThreadNeverWaitsThroughMoreThanTwoFrames) {
    model().StartEngine();
    ASSERT_TRUE(framesPass(2));
    long longestWait = 0;
    std::thread worker([&] {
        for (int i = 0; i < 1000; ++i) {
            const long before = model().frames.load();
            std::lock_guard lock(mutex());
            longestWait = std::max(longestWait, model().frames.load() - before);
            model().SetBkColor(static_cast<DWORD>(i));  // a change to the scene
        }
    });
    worker.join();
    EXPECT_LE(longestWait, 2);
}

TEST_F(RedrawThread, ALostDeviceRecoversWithinAFewFramesOnItsOwn) {
    scene.device()->ScriptCooperativeLevel({D3DERR_DEVICELOST, D3DERR_DEVICENOTRESET});
    scene.device()->ScriptPresent({S_OK, D3DERR_DEVICELOST});
    model().StartEngine();
    ASSERT_TRUE(eventually([&] { return model().resets.load() == 1; }));
    ASSERT_TRUE(framesPass(3));
    std::lock_guard lock(mutex());
    EXPECT_FALSE(model().IsDeviceLost());
}

TEST_F(RedrawThread, TheRecoveryTaskProbesOnceAndClosesItself) {
    scene.device()->ScriptPresent({D3DERR_DEVICELOST});
    model().FrameMove(0.0f);
    model().Render();
    ASSERT_TRUE(model().IsDeviceLost());
    scene.device()->ScriptCooperativeLevel({D3DERR_DEVICENOTRESET});
    CDeviceLostTask lost;
    lost.model = &model();
    CWorkerThread task(&CEngineThread::Thread_DeviceLost, &lost);
    lost.thread = &task;
    task.Start();
    ASSERT_TRUE(eventually([&] { return !task.HasThread(); }));
    task.Close();
    EXPECT_FALSE(model().IsDeviceLost());
    EXPECT_EQ(model().resets.load(), 1);
}

}  // namespace
