#pragma once
// LoadProgress: the step counter of the scene load and its done flag,
// shared by the loader thread (which advances and finishes it) and the
// progress task (which waits for changes without spinning).
#include <atomic>

class LoadProgress {
public:
    void Advance(int steps = 1);
    // Sets the done flag and wakes the waiter; the load ended, well or not.
    void Finish();
    void Reset();

    int Steps() const { return steps_.load(); }
    bool Done() const { return done_.load(); }
    // The change count to hand to WaitForChange.
    unsigned Changes() const { return changes_.load(); }
    // Blocks until something changed after seen was read.
    void WaitForChange(unsigned seen) const { changes_.wait(seen); }

private:
    void Changed();

    std::atomic<int> steps_{0};
    std::atomic<bool> done_{false};
    std::atomic<unsigned> changes_{0};
};
