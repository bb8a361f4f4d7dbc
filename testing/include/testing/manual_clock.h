#pragma once
// A motion clock for tests: time stands still until a loop paces (one fixed
// tick per pace, returned at once) or the test advances it. A long move runs
// in milliseconds and gives the same positions on every run.
//
// An optional observer sees each new time from inside pace(), on the pacing
// thread, so a test can act at an exact moment of a move (press hold at
// 0.5 s). The observer must not call back into the clock.
#include <platform/motion_clock.h>

#include <cstdint>
#include <functional>
#include <mutex>

namespace testing_support {

class ManualClock final : public platform::MotionClock {
public:
    explicit ManualClock(double tick = 0.001) : tick_(tick) {}

    double now() override;
    // Advances by one tick, whatever the deadline.
    void pace(double deadline) override;
    void wake() override {}

    void advance(double seconds);
    double tick() const { return tick_; }
    std::uint64_t paces() const;
    void setObserver(std::function<void(double now)> observer);

private:
    const double tick_;
    mutable std::mutex m_;
    // Whole ticks are counted, not summed, so that n ticks are exactly n × tick.
    std::uint64_t ticks_ = 0;
    double advanced_ = 0.0;
    std::function<void(double)> observer_;
};

}  // namespace testing_support
