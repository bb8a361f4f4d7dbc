// The feed and spindle override knobs.
#include "controller/engine_lock.h"
#include "controller/host_links.h"
#include "controller/machine_controllor.h"
#include "controller/machine_maths.h"

#include <cmath>

namespace {

// Below this the feed override counts as zero: the run holds.
constexpr double kZeroOverride = 1e-6;

}  // namespace

void CMachineControllor::SetFeedOverride(double value)
{
    // A knob gives a fraction from 0 up; anything else would run the axes
    // backwards or never.
    if (!std::isfinite(value) || value < 0.0)
        return;
    const double current = state_.FeedOverride();
    if (DoubleEquals(&value, &current))
        return;
    state_.SetFeedOverride(value);
    {
        EngineLock lock;
        interpolation_.SetFeed(programmedFeed_ * value);
    }
    PostFeedDisplay();
    if (value < kZeroOverride) {
        state_.SetAlarm(kAlarmFeedOverrideZero, true);
        if (IsProgramRunning())
            FeedHold();
        return;
    }
    state_.SetAlarm(kAlarmFeedOverrideZero, false);
    // A single-block halt waits for cycle start, not for the knob.
    if (IsFeedHold() && !(state_.IsSingleBlock() && state_.IsSingleBlockStop()))
        ResumeHeldRun();
}

void CMachineControllor::ResumeHeldRun()
{
    state_.PostCycleState(1);
    interpolation_.ReleaseHold();
    HostLinks().CallSoundCtrl(kSoundFeedMotion, 1);
}

bool CMachineControllor::SetSpindleOverride(double value)
{
    if (!state_.IsPowered())
        return false;
    state_.SetSpindleOverride(value);
    PostFeedDisplay();
    RecomputeSpindleSpeed();
    return true;
}
