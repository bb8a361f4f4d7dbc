#pragma once
// The time base of every loop that moves something in real time: the motion
// loop, the manual travels, dwells and animations. A loop reads now(), takes
// one step by the time really elapsed, then paces: pace() returns at the
// deadline, after at most 1 ms, or as soon as wake() is called (quit, hold,
// stop), so a loop neither spins on a core nor oversleeps a request.
//
// The program uses SteadyMotionClock. Tests use a manual clock whose pace()
// advances time by a fixed tick and returns at once, so a long move runs in
// milliseconds with the same result on every run.
//
// Every member may be called from any thread.
#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace platform {

class MotionClock {
public:
    virtual ~MotionClock() = default;
    // Seconds from an arbitrary origin; never decreases.
    virtual double now() = 0;
    // Waits until deadline (seconds on this clock), at most one tick
    // (1 ms), or until wake().
    virtual void pace(double deadline) = 0;
    // Ends every pace() in progress.
    virtual void wake() = 0;
};

class SteadyMotionClock final : public MotionClock {
public:
    static constexpr double kMaxPace = 0.001;

    double now() override;
    void pace(double deadline) override;
    void wake() override;

private:
    std::mutex m_;
    std::condition_variable cv_;
    std::uint64_t wakeups_ = 0;  // a wake() between two paces is not lost on the next
};

}  // namespace platform
