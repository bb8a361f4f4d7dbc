#pragma once
// One real-time animation: moves a total amount at a speed per second in
// passes paced on the motion clock, the last pass cut so the total is
// reached exactly. Ends early when the quit flag rises.
#include "controller/drives/drive_owner.h"
#include "controller/threads/quit_flag.h"

#include <platform/motion_clock.h>

// step(amount) is called with each pass's share (> 0). True when the total
// was reached, false when quit interrupted. A speed that is not positive
// reaches the total in one pass: an animation without speed never ends
// otherwise.
template <class Step>
bool Animate(platform::MotionClock& clock, double total, double speed, Step step)
{
    if (total <= 0.0)
        return true;
    if (!(speed > 0.0)) {
        if (IsQuitFlagSet())
            return false;
        step(total);
        return true;
    }
    double done = 0.0;
    double stamp = clock.now();
    for (;;) {
        if (IsQuitFlagSet())
            return false;
        const double now = clock.now();
        const double wanted = speed * (now - stamp);
        stamp = now;
        if (wanted >= total - done) {
            step(total - done);
            return true;
        }
        if (wanted > 0.0) {
            step(wanted);
            done += wanted;
        }
        clock.pace(now + kPassInterval);
    }
}
