#pragma once
// Synchronisation objects with the semantics the simulator's threads rely on.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>

namespace platform {

// Recursive mutex without time-out that hands ownership to waiters in the
// order they arrived, so that a thread which unlocks and re-locks in a loop
// (the redraw thread, the motion loop) cannot starve another one.
// Satisfies Lockable; use with std::lock_guard / std::unique_lock.
class RecursiveMutex {
public:
    RecursiveMutex() = default;
    RecursiveMutex(const RecursiveMutex&) = delete;
    RecursiveMutex& operator=(const RecursiveMutex&) = delete;

    void lock();
    bool try_lock();
    void unlock();  // by the owner only; each lock needs one unlock

    bool ownedByCurrentThread() const;

private:
    // Tickets are drawn without taking m_, so that a thread hammering the
    // mutex cannot keep a newcomer from even joining the queue.
    std::mutex m_;                   // only for sleeping until one's turn
    std::condition_variable cv_;
    std::atomic<std::thread::id> owner_{};
    int depth_ = 0;                  // touched by the owner only
    std::atomic<std::uint64_t> nextTicket_{0};  // ticket of the next thread to queue
    std::atomic<std::uint64_t> serving_{0};     // ticket allowed to take ownership
};

// Manual- or auto-reset event (a signalled event lets waiters pass; an
// auto-reset event lets exactly one through and resets itself).
class Event {
public:
    explicit Event(bool manualReset, bool initiallySignalled = false);
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    void set();
    void reset();
    bool isSet() const;
    void wait();
    // False on time-out.
    bool waitFor(std::chrono::milliseconds timeout);

private:
    mutable std::mutex m_;
    std::condition_variable cv_;
    const bool manual_;
    bool signalled_;
};

}  // namespace platform
