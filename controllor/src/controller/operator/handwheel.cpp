// The handwheel: its two knobs and its pulses. A pulse may come from the UI
// thread or from the serial key panel's thread; pulses are taken one at a
// time.
#include "controller/host_links.h"
#include "controller/machine_controllor.h"
#include "controller/operator/handwheel_knobs.h"

#include <cmath>

void CMachineControllor::SelectHandwheelAxis(float knobAngle)
{
    handwheelOff_ = knobAngle == handwheel::kOffAngle ? 1 : 0;
    if (const auto axis = handwheel::AxisAt(knobAngle))
        handwheelAxis_ = *axis;
}

void CMachineControllor::SelectHandwheelIncrement(float knobAngle)
{
    if (const auto increment = handwheel::IncrementAt(knobAngle))
        state_.SetHandwheelIncrement(*increment);
}

void CMachineControllor::HandwheelStep(float delta)
{
    if (!state_.IsPowered() || state_.IsEStop() || handwheelOff_ || !std::isfinite(delta))
        return;
    CDriver* drive = Drive(handwheelAxis_);  // null for "no axis" (255)
    if (!drive)
        return;
    const std::int32_t mode = state_.GetMode();
    const bool modeFits = panelStyle_ == 0 ? mode == kModeWheel : (mode == kModeJog || mode == kModeInc);
    if (!modeFits)
        return;

    std::lock_guard lock(handwheelMutex_);
    handwheelAngle_ += delta;
    if (std::fabs(handwheelAngle_) < handwheel::kDetentAngle || delta == 0.0f)
        return;
    const unsigned char direction = delta > 0.0f ? kDrivePlus : kDriveMinus;
    jogDirection_ = direction;
    HOSTLINKS& host = HostLinks();
    host.CallSoundCtrl(kSoundFeedMotion, 1);
    const int code = drive->LockedStep(direction, state_.HandwheelIncrement());
    // An alarm keeps the turned angle: the next pulse tries again.
    if (code != kQuitStep && !drive->SetLimitAlarm(code) && !drive->SetMotionCode(code)) {
        drive->ClearLimitCode(direction);
        drive->ClearMotionCode();
        handwheelAngle_ = 0.0;
    }
    host.CallSoundCtrl(kSoundFeedMotion, 0);
}
