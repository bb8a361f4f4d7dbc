#include <platform/sync.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

using namespace platform;
using namespace std::chrono_literals;

namespace {

constexpr auto kLimit = std::chrono::milliseconds(10s);  // generous: only a fault comes near it

bool tryLockOnOtherThread(RecursiveMutex& m)
{
    bool got = false;
    std::thread t([&] {
        got = m.try_lock();
        if (got)
            m.unlock();
    });
    t.join();
    return got;
}

}  // namespace

TEST(RecursiveMutex, OwnerLocksAgainAndReleasesAfterAsManyUnlocks)
{
    RecursiveMutex m;
    EXPECT_FALSE(m.ownedByCurrentThread());
    m.lock();
    m.lock();
    EXPECT_TRUE(m.try_lock());
    EXPECT_TRUE(m.ownedByCurrentThread());
    EXPECT_FALSE(tryLockOnOtherThread(m));
    m.unlock();
    m.unlock();
    EXPECT_TRUE(m.ownedByCurrentThread());
    EXPECT_FALSE(tryLockOnOtherThread(m));
    m.unlock();
    EXPECT_FALSE(m.ownedByCurrentThread());
    EXPECT_TRUE(tryLockOnOtherThread(m));
    EXPECT_TRUE(m.try_lock());
    m.unlock();
}

TEST(RecursiveMutex, ExcludesOtherThreadsAcrossNestedLocks)
{
    RecursiveMutex m;
    long counter = 0;  // deliberately not atomic: the mutex guards it
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 5000; ++i) {
                std::lock_guard outer(m);
                std::lock_guard inner(m);
                ++counter;
            }
        });
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(counter, 4 * 5000);
}

// Thread A unlocks and re-locks in a tight loop, as the redraw thread does with
// the engine mutex. Once B waits, A may take the mutex at most once more:
// B's turn comes next. (B announces itself just before it locks, so the count
// also holds the few iterations until B has queued.) A mutex without
// hand-over lets A win the race again and again while B waits.
TEST(RecursiveMutex, ThreadRelockingInALoopCannotStarveAWaiter)
{
    constexpr long kMaxIterations = 2'000'000;
    constexpr long kAllowedWhileWaiting = 1'000;  // scheduling slack, far below starvation
    for (int round = 0; round < 10; ++round) {
        RecursiveMutex m;
        std::atomic<bool> aLooping{false}, bWaiting{false}, bGotIn{false};
        std::atomic<long> iterationsWhileBWaited{0};

        std::thread a([&] {
            for (long i = 0; i < kMaxIterations && !bGotIn; ++i) {
                m.lock();
                aLooping = true;
                if (bWaiting)
                    ++iterationsWhileBWaited;
                m.unlock();
            }
        });
        std::thread b([&] {
            while (!aLooping)  // set on A's first iteration
                std::this_thread::yield();
            bWaiting = true;
            m.lock();
            bGotIn = true;
            m.unlock();
        });
        a.join();
        b.join();

        ASSERT_TRUE(bGotIn);
        ASSERT_LE(iterationsWhileBWaited, kAllowedWhileWaiting)
            << "round " << round << ": the re-locking thread kept the mutex while another waited";
    }
}

TEST(Event, ManualAndAutoReset)
{
    struct Case {
        bool manual;
        bool initiallySet;
    };
    for (const Case c : {Case{true, false}, Case{true, true}, Case{false, false}, Case{false, true}}) {
        SCOPED_TRACE(testing::Message() << "manual " << c.manual << " initially " << c.initiallySet);
        Event e(c.manual, c.initiallySet);
        EXPECT_EQ(e.isSet(), c.initiallySet);
        e.set();
        EXPECT_TRUE(e.waitFor(0ms));
        // A manual event stays signalled for every waiter; an auto event let one through.
        EXPECT_EQ(e.isSet(), c.manual);
        EXPECT_EQ(e.waitFor(0ms), c.manual);
        e.set();
        e.reset();
        EXPECT_FALSE(e.isSet());
        EXPECT_FALSE(e.waitFor(1ms));
    }
}

TEST(Event, SetReleasesWaitingThreads)
{
    for (const bool manual : {true, false}) {
        SCOPED_TRACE(manual ? "manual" : "auto");
        Event e(manual);
        Event onePassed(false);
        std::atomic<int> passed{0};
        std::vector<std::thread> waiters;
        for (int i = 0; i < 3; ++i)
            waiters.emplace_back([&] {
                if (e.waitFor(kLimit)) {
                    ++passed;
                    onePassed.set();
                }
            });
        if (manual) {
            e.set();  // one set lets every waiter through
        } else {
            for (int i = 0; i < 3; ++i) {  // each set lets one through
                e.set();
                if (!onePassed.waitFor(kLimit)) {
                    ADD_FAILURE() << "set " << i << " let no waiter through";
                    break;
                }
            }
        }
        for (auto& t : waiters)
            t.join();
        EXPECT_EQ(passed, 3);
        EXPECT_EQ(e.isSet(), manual);
    }
}

TEST(Event, WaitReturnsOnceSignalled)
{
    Event e(false);
    std::atomic<bool> through{false};
    std::thread t([&] {
        e.wait();
        through = true;
    });
    e.set();
    t.join();
    EXPECT_TRUE(through);
    EXPECT_FALSE(e.isSet());
}
