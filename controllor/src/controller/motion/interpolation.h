#pragma once
// CInterpolation: the feed and the feed-hold gate of the automatic run.
// The run thread reads the flags between steps and waits on the hold event
// while feed hold is on; the operator's thread (cycle start, feed hold,
// reset) and shut-down change them. Every flag is atomic; the hold event is a
// manual-reset event created signalled.
#include <platform/sync.h>

#include <atomic>
#include <condition_variable>
#include <mutex>

class CInterpolation {
public:
    CInterpolation();
    CInterpolation(const CInterpolation&) = delete;
    CInterpolation& operator=(const CInterpolation&) = delete;

    void SetRunning(unsigned char on);
    // Cycle start while held: lets the run go on.
    void ReleaseHold();
    // Cycle stop, reset and quit: wakes a held or feed-less run, which ends.
    void Stop();
    // Feed hold; with wait set the caller waits here until released.
    void Hold(unsigned char wait);
    // F in units per minute (already multiplied by the override).
    void SetFeed(double feed);
    void SetInstantRun(unsigned char on) { instantRun_ = on; }

    double FeedPerSecond() const { return feedPerSecond_; }
    unsigned char IsRunning() const { return running_; }
    unsigned char IsHeld() const { return held_; }
    unsigned char IsCycle() const { return cycle_; }
    unsigned char IsInstantRun() const { return instantRun_; }
    void SetCycle(unsigned char on) { cycle_ = on; }

    // Waits on the hold event, without time-out.
    void WaitWhileHeld() { holdEvent_.wait(); }
    // Waits without using the processor while the feed is 0 and the run
    // neither stopped nor held.
    void WaitForFeed();
    platform::Event& HoldEvent() { return holdEvent_; }

private:
    void Changed();

    platform::Event holdEvent_{true, true};
    std::atomic<double> feedPerSecond_{0.0};
    std::atomic<unsigned char> running_{0};
    std::atomic<unsigned char> held_{0};
    std::atomic<unsigned char> cycle_{0};
    std::atomic<unsigned char> instantRun_{0};
    // Wakes WaitForFeed on every change of feed or flags.
    std::mutex m_;
    std::condition_variable changed_;
};
