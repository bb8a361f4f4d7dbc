#include "controller/motion/interpolation.h"

CInterpolation::CInterpolation() = default;

void CInterpolation::SetRunning(unsigned char on)
{
    running_ = on;
    Changed();
}

void CInterpolation::ReleaseHold()
{
    // Flags first: a released run may hold again at once, and that new hold
    // must not be cleared by this release.
    held_ = 0;
    cycle_ = 1;
    holdEvent_.set();
    Changed();
}

void CInterpolation::Stop()
{
    // Flags first, as in ReleaseHold: a waiter woken by the event must see
    // the stop, and a hold taken after it is not undone here.
    cycle_ = 0;
    held_ = 0;
    running_ = 0;
    holdEvent_.set();
    Changed();
}

void CInterpolation::Hold(unsigned char wait)
{
    holdEvent_.reset();
    held_ = 1;
    cycle_ = 0;
    Changed();
    if (wait)
        holdEvent_.wait();
}

void CInterpolation::SetFeed(double feed)
{
    feedPerSecond_ = feed / 60.0;
    Changed();
}

void CInterpolation::WaitForFeed()
{
    std::unique_lock lk(m_);
    changed_.wait(lk, [&] { return feedPerSecond_ != 0.0 || !running_ || held_; });
}

void CInterpolation::Changed()
{
    // Taking the mutex orders the change before a waiter's check.
    { std::lock_guard lk(m_); }
    changed_.notify_all();
}
