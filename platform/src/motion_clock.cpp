/*
 * Gives steady-clock time in seconds and lets a thread sleep until a deadline or a call to wake.
 * The wakeups_ counter, guarded by m_, tells a real wake from a spurious one.
 */
#include <platform/motion_clock.h>

#include <chrono>

namespace platform {

namespace {
using Clock = std::chrono::steady_clock;

Clock::time_point ToTimePoint(double seconds)
{
    return Clock::time_point(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds)));
}
}  // namespace

double SteadyMotionClock::now()
{
    return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}

void SteadyMotionClock::pace(double deadline)
{
    // Written so that a NaN deadline waits one tick rather than forever.
    const double limit = now() + kMaxPace;
    const double until = deadline < limit ? deadline : limit;
    std::unique_lock lk(m_);
    // Only a wake counted after this point ends the wait; earlier ones are not remembered.
    const std::uint64_t seen = wakeups_;
    cv_.wait_until(lk, ToTimePoint(until), [&] { return wakeups_ != seen; });
}

void SteadyMotionClock::wake()
{
    {
        std::lock_guard lk(m_);
        ++wakeups_;
    }
    cv_.notify_all();
}

}  // namespace platform
