/*
 * Checks window-style messaging on top of task dispatchers: posting, sending and waiting for a
 * result, and unregistering a receiver while messages are under way. Most tests register a handler
 * on a MessageLoop, which either runs on its own thread or is pumped by the test through run or
 * processPending; two use a dispatcher that holds its tasks back. Handlers write into locals of
 * the test, so those locals must outlive the receiver, and plain ones are read only after a join
 * or an event. Results often start at -1, so that a 0 proves that a send really came back. Waits
 * that could hang are bounded by one time limit.
 */
#include <platform/message.h>
#include <platform/sync.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <utility>
#include <vector>

using namespace platform;
using namespace std::chrono_literals;

namespace {

constexpr auto kLimit = 10s;  // generous: only a fault comes near it

// Keeps tasks until the test runs or drops them, so that a test can act while
// a send is known to be waiting.
class HeldDispatcher final : public MessageDispatcher {
public:
    // Accepts every task but runs none. The event is set after the lock is released, so a woken
    // test can take the tasks at once.
    bool dispatch(std::function<void()> task) override
    {
        {
            std::lock_guard lk(m_);
            tasks_.push_back(std::move(task));
        }
        dispatched_.set();
        return true;
    }
    // No thread counts as the receiver's own, so a send has to queue its task and wait instead of
    // calling the handler directly.
    bool isOwnThread() const override { return false; }

    bool waitDispatched() { return dispatched_.waitFor(kLimit); }
    // The tasks are moved out first and run without the lock, so a task may dispatch again without
    // blocking on itself; what it adds stays for a later call.
    void runAll()
    {
        for (auto& t : take())
            t();
    }
    // The returned vector dies here, after take has released the lock. Destroying a task can wake
    // a waiting sender, so this must not happen under m_.
    void dropAll() { take(); }

private:
    std::vector<std::function<void()>> take()
    {
        std::lock_guard lk(m_);
        return std::exchange(tasks_, {});
    }

    std::mutex m_;
    std::vector<std::function<void()>> tasks_;
    Event dispatched_{false};
};

// Runs `body` on a thread and fails the test when it does not finish in time.
// A thread stuck in a deadlock can be neither joined nor left behind, so the
// test program ends there instead of hanging the suite.
void expectFinishes(const std::function<void()>& body)
{
    Event finished(true);
    std::thread t([&] {
        body();
        finished.set();
    });
    if (!finished.waitFor(kLimit)) {
        ADD_FAILURE() << "deadlock: the operation did not finish";
        // _Exit runs no destructors and need not flush the streams, so without this the failure
        // message could be lost.
        std::fflush(nullptr);
        std::_Exit(1);
    }
    t.join();
}

// A started loop with one receiver that runs `handler`.
struct LoopWindow {
    explicit LoopWindow(MessageHandler handler)
    {
        // The handler can be called as soon as registerWindow returns, since the loop already
        // runs. What it captures must therefore be declared before the LoopWindow.
        loop.start();
        hwnd = registerWindow(loop, std::move(handler));
    }
    ~LoopWindow()
    {
        // Unregistering comes first: it waits for a handler still running, and messages left in
        // the queue then find no receiver.
        unregisterWindow(hwnd);
        loop.stop();
    }
    MessageLoop loop;
    HWND hwnd = nullptr;
};

}  // namespace

TEST(Message, PostedMessagesArriveAllAndInEachSendersOrder)
{
    constexpr int kSenders = 4;
    constexpr int kPerSender = 2000;
    // Sized up front and indexed by sender, so the handler only appends to the inner vectors. at()
    // turns a garbled sender number into an exception instead of a stray write.
    std::vector<std::vector<LPARAM>> received(kSenders);  // written on the loop's thread only
    MessageLoop loop;
    loop.start();
    const HWND hwnd = registerWindow(loop, [&](UINT, WPARAM sender, LPARAM seq) -> LRESULT {
        received.at(sender).push_back(seq);
        return 0;
    });

    std::vector<std::thread> senders;
    for (int s = 0; s < kSenders; ++s)
        senders.emplace_back([&, s] {
            for (int i = 0; i < kPerSender; ++i)
                EXPECT_TRUE(PostMessage(hwnd, WM_USER + 1, static_cast<WPARAM>(s), i));
        });
    for (auto& t : senders)
        t.join();
    // The order matters: unregistering first would discard messages still queued and the counts
    // would fall short of 2000. The join also makes it valid to read `received` here without a
    // lock.
    loop.stop();  // runs what was queued before it, then joins
    unregisterWindow(hwnd);

    for (int s = 0; s < kSenders; ++s) {
        ASSERT_EQ(received[s].size(), static_cast<size_t>(kPerSender)) << "sender " << s;
        for (int i = 0; i < kPerSender; ++i)
            ASSERT_EQ(received[s][i], i) << "sender " << s;
    }
}

TEST(Message, SendMessageReturnsTheHandlersResultAfterItRan)
{
    std::atomic<bool> handled{false};
    LoopWindow w([&](UINT msg, WPARAM wParam, LPARAM lParam) -> LRESULT {
        std::this_thread::sleep_for(20ms);  // a send that does not wait would see the flag unset
        handled = true;
        return static_cast<LRESULT>(msg) + static_cast<LRESULT>(wParam) * lParam;
    });
    // The handler gives msg + 6 * 7, so the sum is right only if all three arguments arrive
    // unchanged and in their places.
    EXPECT_EQ(SendMessage(w.hwnd, WM_USER + 5, 6, 7), static_cast<LRESULT>(WM_USER + 5 + 42));
    EXPECT_TRUE(handled);
}

TEST(Message, ConcurrentSendersEachGetTheirOwnResult)
{
    LoopWindow w([](UINT, WPARAM wParam, LPARAM lParam) -> LRESULT {
        // The index stays below 200, so each sender and index pair has its own result: sender 3
        // with index 199 gives 3199. A reply handed to the wrong sender would show.
        return static_cast<LRESULT>(wParam) * 1000 + lParam;
    });
    std::vector<std::thread> senders;
    for (int s = 0; s < 4; ++s)
        senders.emplace_back([&, s] {
            for (int i = 0; i < 200; ++i)
                ASSERT_EQ(SendMessage(w.hwnd, WM_USER, static_cast<WPARAM>(s), i), s * 1000 + i);
        });
    for (auto& t : senders)
        t.join();
}

TEST(Message, SendFromTheReceiversOwnThreadCallsTheHandlerDirectly)
{
    constexpr UINT kOuter = WM_USER + 1, kInner = WM_USER + 2;
    Event done(true);
    std::atomic<LRESULT> outerResult{-1};
    std::thread::id outerThread, innerThread;  // written on the loop's thread before done
    // Captured by reference because the handler needs its own handle, which exists only once
    // registerWindow returns. It is assigned before the first post, so the handler sees the final
    // value.
    HWND hwnd = nullptr;
    MessageLoop loop;
    loop.start();
    hwnd = registerWindow(loop, [&](UINT msg, WPARAM, LPARAM) -> LRESULT {
        if (msg == kOuter) {
            outerThread = std::this_thread::get_id();
            // Queued and waited for, this would wait for itself forever.
            outerResult = SendMessage(hwnd, kInner, 0, 0) + 1;
            // Set last, so that the waiting test sees outerResult already stored.
            done.set();
        } else {
            innerThread = std::this_thread::get_id();
        }
        return 41;
    });
    ASSERT_TRUE(PostMessage(hwnd, kOuter, 0, 0));
    const bool finished = done.waitFor(kLimit);
    if (!finished)
        unregisterWindow(hwnd);  // releases a send stuck on its own thread
    EXPECT_TRUE(finished);
    // The inner call returns 41 and the outer one adds 1. A refused send would have returned 0 and
    // left 1 here.
    EXPECT_EQ(outerResult, 42);
    unregisterWindow(hwnd);
    loop.stop();
    // Compared after stop has joined the loop's thread, because the two ids are plain variables.
    EXPECT_EQ(innerThread, outerThread);
}

TEST(Message, UnknownAndStaleHandlesAreRefused)
{
    int calls = 0;
    MessageLoop loop;
    // The loop is never started, so everything happens on this thread and a plain counter is
    // enough. The two handlers differ, so a message for the stale handle that reached either one
    // would show as a count or as 100.
    const HWND stale = registerWindow(loop, [&](UINT, WPARAM, LPARAM) -> LRESULT { return ++calls; });
    unregisterWindow(stale);
    const HWND live = registerWindow(loop, [&](UINT, WPARAM, LPARAM) -> LRESULT { return 100; });
    EXPECT_NE(live, stale) << "handles are never reused";
    EXPECT_TRUE(IsWindow(live));

    const HWND never = reinterpret_cast<HWND>(~std::uintptr_t{0});
    for (HWND h : {HWND{nullptr}, stale, never}) {
        EXPECT_FALSE(IsWindow(h));
        EXPECT_FALSE(PostMessage(h, WM_USER, 1, 2));
        EXPECT_EQ(SendMessage(h, WM_USER, 1, 2), 0);
    }
    unregisterWindow(never);  // unknown handles are ignored
    // Nothing was queued either: a refused post leaves no task behind.
    EXPECT_EQ(loop.processPending(), 0);
    EXPECT_EQ(calls, 0);
    unregisterWindow(live);
    EXPECT_FALSE(IsWindow(live));
}

TEST(Message, UnregisterReleasesAWaitingSenderWithZero)
{
    std::atomic<int> calls{0};
    HeldDispatcher dispatcher;
    const HWND hwnd = registerWindow(dispatcher, [&](UINT, WPARAM, LPARAM) -> LRESULT { return ++calls; });
    // Neither 0 nor a handler result, so the final 0 can come only from the send that returned.
    std::atomic<LRESULT> result{-1};
    Event returned(true);
    std::thread sender([&] {
        result = SendMessage(hwnd, WM_USER, 0, 0);
        returned.set();
    });
    ASSERT_TRUE(dispatcher.waitDispatched());  // the sender now waits for its task
    unregisterWindow(hwnd);
    EXPECT_TRUE(returned.waitFor(kLimit)) << "the sender still waits";
    if (!returned.isSet())
        dispatcher.dropAll();  // let it go before joining
    sender.join();
    EXPECT_EQ(result, 0);
    // The task outlives both the receiver and the send that queued it. Running it must touch
    // neither the handler nor the sender's finished wait.
    dispatcher.runAll();  // the late task finds the receiver gone
    EXPECT_EQ(calls, 0);
}

TEST(Message, DroppedSendTaskReleasesTheSenderWithZero)
{
    HeldDispatcher dispatcher;
    // The handler would return 5, so a 0 shows that the sender was released without the handler
    // being run.
    const HWND hwnd = registerWindow(dispatcher, [](UINT, WPARAM, LPARAM) -> LRESULT { return 5; });
    std::atomic<LRESULT> result{-1};
    Event returned(true);
    std::thread sender([&] {
        result = SendMessage(hwnd, WM_USER, 0, 0);
        returned.set();
    });
    ASSERT_TRUE(dispatcher.waitDispatched());
    // Destroying the task is the only signal the sender gets here, as the receiver is still
    // registered.
    dispatcher.dropAll();  // a dispatcher that shuts down without running it
    EXPECT_TRUE(returned.waitFor(kLimit)) << "the sender still waits";
    // Falls back on the other way to release a sender, so that a failure does not block the join
    // below.
    if (!returned.isSet())
        unregisterWindow(hwnd);
    sender.join();
    EXPECT_EQ(result, 0);
    unregisterWindow(hwnd);
}

TEST(Message, StoppedLoopRefusesPostAndSend)
{
    MessageLoop loop;
    loop.start();
    int calls = 0;
    const HWND hwnd = registerWindow(loop, [&](UINT, WPARAM, LPARAM) -> LRESULT { return ++calls; });
    loop.stop();
    EXPECT_FALSE(PostMessage(hwnd, WM_USER, 0, 0));
    LRESULT result = -1;
    // Run under a time limit because a send that queued its task on a stopped loop would wait
    // forever. The helper joins its thread, so `result` and `calls` can be plain variables.
    expectFinishes([&] { result = SendMessage(hwnd, WM_USER, 0, 0); });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(calls, 0);
    unregisterWindow(hwnd);
}

TEST(Message, SenderWaitingOnALoopThatStopsGetsZero)
{
    // Nobody runs this loop: the task stays queued until stop() drops it.
    MessageLoop loop;
    const HWND hwnd = registerWindow(loop, [](UINT, WPARAM, LPARAM) -> LRESULT { return 5; });
    std::atomic<LRESULT> result{-1};
    Event returned(true);
    std::thread sender([&] {
        result = SendMessage(hwnd, WM_USER, 0, 0);
        returned.set();
    });
    // The loop was never started, so stop has no thread to drain the queue and discards it. On a
    // started loop it runs the queued tasks first.
    loop.stop();  // before or after the send was queued: either way it ends with 0
    EXPECT_TRUE(returned.waitFor(kLimit));
    if (!returned.isSet())
        unregisterWindow(hwnd);
    sender.join();
    EXPECT_EQ(result, 0);
    unregisterWindow(hwnd);
}

TEST(Message, UnregisterWaitsForAHandlerRunningOnAnotherThread)
{
    Event entered(true), release(true);
    std::atomic<int> calls{0};
    std::atomic<bool> finished{false};
    MessageLoop loop;
    loop.start();
    const HWND hwnd = registerWindow(loop, [&](UINT, WPARAM, LPARAM) -> LRESULT {
        ++calls;
        entered.set();
        // Bounded, so that the loop's thread comes free even if the release never happens.
        release.waitFor(kLimit);
        std::this_thread::sleep_for(10ms);  // an unregister that does not wait returns meanwhile
        finished = true;
        return 0;
    });
    ASSERT_TRUE(PostMessage(hwnd, WM_USER, 0, 0));
    ASSERT_TRUE(PostMessage(hwnd, WM_USER, 0, 0));  // queued behind; must never be handled
    // Without this, unregistering could win the race before the handler started, and there would
    // be nothing to wait for.
    ASSERT_TRUE(entered.waitFor(kLimit));
    // Released from a second thread, because this one is about to block in unregisterWindow. The
    // delay makes it likely that the wait has begun by then.
    std::thread releaser([&] {
        std::this_thread::sleep_for(10ms);
        release.set();
    });
    unregisterWindow(hwnd);
    EXPECT_TRUE(finished) << "unregister returned while the handler still ran";
    releaser.join();
    loop.stop();
    // The second message was still queued when the receiver went away, so its task ran without
    // calling the handler.
    EXPECT_EQ(calls, 1);
}

TEST(Message, HandlerMayUnregisterItsOwnWindow)
{
    int calls = 0;
    HWND hwnd = nullptr;
    MessageLoop loop;
    hwnd = registerWindow(loop, [&](UINT, WPARAM, LPARAM) -> LRESULT {
        ++calls;
        unregisterWindow(hwnd);  // must not wait for itself
        return 0;
    });
    ASSERT_TRUE(PostMessage(hwnd, WM_USER, 0, 0));
    ASSERT_TRUE(PostMessage(hwnd, WM_USER, 0, 0));
    // The loop has no thread of its own; the helper's thread pumps it and so becomes the
    // receiver's thread for that time. Both tasks run in this round, but the second finds the
    // window gone.
    expectFinishes([&] { loop.processPending(); });
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(IsWindow(hwnd));
}

TEST(MessageLoop, QuitEndsRunAfterTheTasksQueuedSoFar)
{
    MessageLoop loop;
    std::vector<int> ran;
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(loop.dispatch([&ran, i] { ran.push_back(i); }));
    // Takes its place in the queue like a task: 0, 1 and 2 come before it and run, while 3 is
    // still accepted but stays queued.
    loop.quit();
    ASSERT_TRUE(loop.dispatch([&ran] { ran.push_back(3); }));
    expectFinishes([&] { loop.run(); });
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2}));
    // A loop that has quit is not stopped: the task left behind can still be pumped, here from
    // another thread than the one that called run.
    EXPECT_EQ(loop.processPending(), 1);
    EXPECT_EQ(ran.size(), 4u);
}

TEST(MessageLoop, RunsTasksOnItsThreadAndKnowsIt)
{
    MessageLoop loop;
    EXPECT_FALSE(loop.isOwnThread());
    std::atomic<bool> ownInside{false};
    std::thread::id taskThread;
    Event done(true);
    loop.start();
    ASSERT_TRUE(loop.dispatch([&] {
        ownInside = loop.isOwnThread();
        taskThread = std::this_thread::get_id();
        done.set();
    }));
    ASSERT_TRUE(done.waitFor(kLimit));
    EXPECT_TRUE(ownInside);
    // The answer depends on the calling thread, not on whether the loop is running.
    EXPECT_FALSE(loop.isOwnThread());
    loop.stop();
    EXPECT_NE(taskThread, std::this_thread::get_id());
}

TEST(MessageLoop, ProcessPendingRunsOnlyWhatWasQueuedBefore)
{
    MessageLoop loop;
    int count = 0;
    ASSERT_TRUE(loop.dispatch([&] {
        ++count;
        // While processPending runs, the calling thread counts as the loop's own, although no
        // thread was started.
        EXPECT_TRUE(loop.isOwnThread());
        loop.dispatch([&] { ++count; });  // for the next round
    }));
    // The round covers just the tasks present at its start. A task that keeps dispatching itself
    // therefore cannot trap the caller.
    EXPECT_EQ(loop.processPending(), 1);
    EXPECT_EQ(count, 1);
    EXPECT_FALSE(loop.isOwnThread());
    EXPECT_EQ(loop.processPending(), 1);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(loop.processPending(), 0);
}

TEST(MessageLoop, StopDropsQueuedTasksAndRefusesNewOnes)
{
    // Counts destructions in a variable outside the loop, which can still be read after the task
    // is gone.
    struct Tracker {
        explicit Tracker(int& d) : destroyed(d) {}
        ~Tracker() { ++destroyed; }
        int& destroyed;
    };
    int destroyed = 0;
    int ran = 0;
    {
        MessageLoop loop;
        // Shared, because std::function needs a copyable callable. Copies of the task share one
        // Tracker, so the count rises once, when the last copy goes.
        auto tracker = std::make_shared<Tracker>(destroyed);
        ASSERT_TRUE(loop.dispatch([&ran, tracker] { ++ran; }));
        // Leaves the queued task as the only owner, so the destructor shows exactly when the task
        // is released.
        tracker.reset();
        loop.stop();
        EXPECT_EQ(destroyed, 1) << "a task nobody ran is released by stop";
        EXPECT_FALSE(loop.dispatch([&ran] { ++ran; }));
        EXPECT_EQ(loop.processPending(), 0);
        loop.start();  // no effect after stop
        EXPECT_FALSE(loop.dispatch([&ran] { ++ran; }));
    }
    EXPECT_EQ(ran, 0);
}

TEST(MessageLoop, DestructorStopsAndJoinsItsThread)
{
    // Declared outside the block, so it outlives the loop and the tasks that refer to it.
    std::atomic<int> ran{0};
    {
        MessageLoop loop;
        loop.start();
        for (int i = 0; i < 100; ++i)
            ASSERT_TRUE(loop.dispatch([&ran] { ++ran; }));
    }
    EXPECT_EQ(ran, 100) << "tasks queued before the loop ended run first";
}
