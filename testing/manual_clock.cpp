/*
 * Keeps a simulated time, the number of paces times the tick plus the seconds advanced, so that
 * pacing returns at once instead of sleeping.
 */
#include <testing/manual_clock.h>

namespace testing_support {

double ManualClock::now()
{
    std::lock_guard lk(m_);
    return static_cast<double>(ticks_) * tick_ + advanced_;
}

void ManualClock::pace(double)
{
    std::function<void(double)> observer;
    double time = 0.0;
    {
        std::lock_guard lk(m_);
        ++ticks_;
        time = static_cast<double>(ticks_) * tick_ + advanced_;
        observer = observer_;
    }
    // Called after the lock is released, so the observer may itself call now or advance without
    // deadlocking.
    if (observer)
        observer(time);
}

void ManualClock::advance(double seconds)
{
    std::lock_guard lk(m_);
    advanced_ += seconds;
}

std::uint64_t ManualClock::paces() const
{
    std::lock_guard lk(m_);
    return ticks_;
}

void ManualClock::setObserver(std::function<void(double)> observer)
{
    std::lock_guard lk(m_);
    observer_ = std::move(observer);
}

}  // namespace testing_support
