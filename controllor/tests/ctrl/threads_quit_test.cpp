// Shut-down returns whatever the threads are doing (each test runs under a
// short ctest time-out, so a hang fails it).
#include "controller/threads/quit_flag.h"
#include "motion_fixture.h"

namespace {

// Starts automatic runs and manual travels on worker threads, brings each to a chosen state and
// then checks that QuitThreads gets them to end. Observers on the test clock create that state, by
// holding the feed or by blocking at 0.5 on the clock, and WaitUntil keeps the test from quitting
// before it is reached. Observers that capture locals by reference are removed before those locals
// go out of scope.
void LongMove(CMachineControllor& controller) { controller.MoveTo(-400.0, -300.0, 0.0, 600.0); }

// The last argument, the feed, is zero, so the move raises the feed alarm and has to be ended from
// outside.
void FeedlessMove(CMachineControllor& controller) { controller.MoveTo(-10.0, 0.0, 0.0, 0.0); }

// Replaces only the automatic run's job; the other threads keep their defaults.
WorkerJobs WithAutoRun(WorkerJob job)
{
    WorkerJobs jobs = DefaultWorkerJobs();
    jobs[kThreadAutoRun] = job;
    return jobs;
}

using ThreadsQuitTest = MotionFixture;

TEST_F(ThreadsQuitTest, QuittingWithNoThreadEverStartedReturns)
{
    controller->QuitThreads();
    // The flag is set even when there was no thread to stop.
    EXPECT_TRUE(IsQuitFlagSet());
    for (int i = 0; i < kWorkerThreadCount; ++i)
        EXPECT_FALSE(controller->IsWorkerThreadRunning(i));
    CMachineControllor unbound(clock, &model);  // no threads created at all
    unbound.QuitThreads();
}

TEST_F(ThreadsQuitTest, QuittingDuringAFeedHoldEndsTheAutomaticRun)
{
    Bind(WithAutoRun(LongMove));
    clock->setObserver([this](double now) {
        // The check on the hold keeps later clock steps from requesting it again.
        if (now >= 0.5 && !controller->IsFeedHold())
            controller->FeedHold();
    });
    StartCycle();
    controller->StartWorkerThread(kThreadAutoRun);
    ASSERT_TRUE(WaitUntil([&] { return controller->IsFeedHold(); }));
    // Read only once the hold is in force, so an exact comparison after quitting is possible.
    const double heldAt = Position(0);
    controller->QuitThreads();
    clock->setObserver(nullptr);
    EXPECT_FALSE(controller->IsWorkerThreadRunning(kThreadAutoRun));
    EXPECT_EQ(Position(0), heldAt);  // released by quitting, not resumed
}

TEST_F(ThreadsQuitTest, QuittingDuringATravelEndsIt)
{
    std::atomic<bool> travelling{false};
    // Blocks at 0.5 until the quit flag is set, so the travel cannot reach its end before
    // QuitThreads is called.
    clock->setObserver([&](double now) {
        if (now < 0.5)
            return;
        travelling = true;
        while (!IsQuitFlagSet())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    controller->StartTravel(0, kDriveMinus);
    ASSERT_TRUE(WaitUntil([&] { return travelling.load(); }));
    EXPECT_TRUE(controller->IsWorkerThreadRunning(kThreadManualMotion));
    controller->QuitThreads();
    clock->setObserver(nullptr);
    EXPECT_FALSE(controller->IsWorkerThreadRunning(kThreadManualMotion));
    // Strictly between the start and the end of travel: the axis had moved, and quitting cut it
    // short.
    EXPECT_LT(Position(0), 0.0);
    EXPECT_GT(Position(0), -controller->Drive(0)->GetTravel());
}

TEST_F(ThreadsQuitTest, ASecondTravelKeyWhileOneRunsStartsNothing)
{
    std::atomic<bool> travelling{false};
    std::atomic<bool> release{false};
    clock->setObserver([&](double now) {
        if (now < 0.5 || release)
            return;
        travelling = true;
        // The quit flag also ends this wait, so a shut-down before release is set cannot hang
        // here.
        while (!release && !IsQuitFlagSet())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    controller->StartTravel(0, kDriveMinus);
    ASSERT_TRUE(WaitUntil([&] { return travelling.load(); }));
    controller->StartTravel(1, kDriveMinus);
    // The refused key must not even change the chosen axis, which stays 0 for X.
    EXPECT_EQ(controller->JogAxis(), 0);
    release = true;
    ASSERT_TRUE(WaitUntil([&] { return !controller->IsWorkerThreadRunning(kThreadManualMotion); }));
    clock->setObserver(nullptr);
    // X ran to its end of travel; Y never moved.
    EXPECT_EQ(Position(0), -controller->Drive(0)->GetTravel());
    EXPECT_EQ(controller->Drive(0)->GetAlarmCode(), 3);
    EXPECT_EQ(Position(1), 0.0);
    // Once it has ended, the key starts a travel again.
    controller->StartTravel(1, kDriveMinus);
    ASSERT_TRUE(WaitUntil([&] { return !controller->IsWorkerThreadRunning(kThreadManualMotion); }));
    EXPECT_EQ(Position(1), -controller->Drive(1)->GetTravel());
}

TEST_F(ThreadsQuitTest, QuittingDuringAFeedlessMoveEndsIt)
{
    Bind(WithAutoRun(FeedlessMove));
    StartCycle();
    controller->StartWorkerThread(kThreadAutoRun);
    // Waiting for the alarm proves the move is already stuck without feed when the quit comes.
    ASSERT_TRUE(WaitUntil([&] { return controller->State().IsAlarm(kAlarmFeedZero); }));
    controller->QuitThreads();
    EXPECT_FALSE(controller->IsWorkerThreadRunning(kThreadAutoRun));
}

}  // namespace
