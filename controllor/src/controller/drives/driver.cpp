/*
 * Keeps one axis's machine and relative positions and moves it within its travel, from -travel to
 * 0. Travel turns a feed into small timed steps; each goes through LockedStep, which holds the
 * engine lock, to Step, which asks the owner's collision and contact tests, updates the position
 * and then moves the model. Result codes run back up the same path: 0 to 5 are travel limits, 255
 * means nothing to report, and others are motion codes. The last alarm stays in alarmCode_ until a
 * matching clear.
 */
#include "controller/drives/driver.h"

#include "controller/control_state.h"
#include "controller/drives/drive_owner.h"
#include "controller/engine_lock.h"
#include "controller/host_links.h"
#include "controller/threads/quit_flag.h"

#include <controllor/messages.h>
#include <platform/motion_clock.h>

#include <algorithm>
#include <cmath>

namespace {
// Positions are millimetres summed step by step: a move that ends on the end
// of the travel lands within rounding of it, not on it.
constexpr double kTravelTolerance = 1e-9;
constexpr double kArrived = 1.1920929e-7;
}  // namespace

CDriver::CDriver(unsigned char axis, double travel, double initialPosition, double referencePosition,
                 CControlState& state, DriveOwner& owner, float xFactor)
    : state_(state),
      owner_(owner),
      travel_(travel),
      referencePosition_(referencePosition),
      machine_(initialPosition),
      relative_(initialPosition),
      axis_(axis),
      xFactor_(xFactor)
{
    // Only axis 0 with a factor of 2 reads as a diameter; the factor 2 given to other axes has no
    // effect here.
    const bool diameter = axis == 0 && std::fabs(xFactor - 2.0f) < 0.0001f;
    readouts_.reserve(5);
    // Readouts are later picked by index, so this order must match the constants used as
    // subscripts.
    readouts_.emplace_back(WM_CON_POS_RELATIVE, diameter);
    readouts_.emplace_back(WM_CON_POS_ABSOLUTE, diameter);
    readouts_.emplace_back(WM_CON_POS_MACHINE, diameter);
    readouts_.emplace_back(WM_CON_POS_SPARE, diameter);
    readouts_.emplace_back(WM_CON_POS_DISTANCE_TO_GO, diameter);
}

// Puts the axis exactly on 0 and sets d to the distance really covered: from -3, d becomes 3 and
// the relative position grows by 3.
int CDriver::StopAtPlusEnd(double& d)
{
    d = std::fabs(machine_);
    machine_ = 0.0;
    relative_ = relative_ + d;
    return PlusLimitCode();
}

// The mirror case: with travel 500 and position -498, d becomes 2, a positive length, and the
// position -500.
int CDriver::StopAtMinusEnd(double& d)
{
    d = std::fabs(travel_ + machine_);
    machine_ = -travel_;
    relative_ = relative_ - d;
    return MinusLimitCode();
}

// Takes a signed delta and writes back the part really travelled. From -2 a delta of 5 would reach
// 3, so delta becomes 2 and the plus limit code is returned.
int CDriver::Move(double& delta)
{
    double n = machine_ + delta;
    if (n > 0.0 + kTravelTolerance) {
        const int code = StopAtPlusEnd(delta);
        RefreshReadout(displayMode_);
        return code;
    }
    if (n < -travel_ - kTravelTolerance) {
        const int code = StopAtMinusEnd(delta);
        // StopAtMinusEnd gives a length, but callers of Move expect a signed delta.
        delta = -delta;
        RefreshReadout(displayMode_);
        return code;
    }
    // Within the tolerance past an end is on it.
    if (n > 0.0 || n < -travel_) {
        n = std::clamp(n, -travel_, 0.0);
        delta = n - machine_;
    }
    machine_ = n;
    relative_ = relative_ + delta;
    RefreshReadout(displayMode_);
    return 255;
}

// Here and in MoveMinus d is a length, not a signed delta. Landing exactly on the end is no limit;
// only going past it is.
int CDriver::MovePlus(double& d)
{
    if (machine_ + d > 0.0)
        return StopAtPlusEnd(d);
    machine_ = machine_ + d;
    relative_ = relative_ + d;
    return 255;
}

int CDriver::MoveMinus(double& d)
{
    if (machine_ - d < -travel_)
        return StopAtMinusEnd(d);
    machine_ = machine_ - d;
    relative_ = relative_ - d;
    return 255;
}

// Both tests run before anything changes, so a refused step leaves position and model untouched. A
// test that refuses without a code of its own gets the base code for its direction plus the axis
// number.
int CDriver::Step(unsigned char direction, double distance)
{
    const bool minus = direction == kDriveMinus;
    int code = 255;
    if (owner_.CollisionTest(axis_, direction, distance, code))
        return code != 255 ? code : (minus ? kCodeCollisionMinusX : kCodeCollisionPlusX) + axis_;
    // Reset because the first test may have written a code even though it let the step pass.
    code = 255;
    if (owner_.StockContactTest(axis_, direction, distance, code))
        return code != 255 ? code : (minus ? kCodeContactMinusX : kCodeContactPlusX) + axis_;
    double moved = distance;
    int result = minus ? MoveMinus(moved) : MovePlus(moved);
    RefreshReadout(displayMode_);
    // A dry run in MEM mode advances the positions and readouts but leaves the machine model
    // still.
    if (!(state_.IsDryRun() && state_.GetMode() == kModeMem)) {
        const int hook = owner_.MoveAxisParts(axis_, minus ? -moved : moved);
        // A travel limit (0 to 5) outranks whatever the hook reports. The hook gets the shortened
        // length, so model and position stay together.
        if (result > 5)
            result = hook;
    }
    return result;
}

int CDriver::LockedStep(unsigned char direction, double distance)
{
    if (IsQuitFlagSet())
        return kQuitStep;
    EngineLock lock;
    return Step(direction, distance);
}

// Results: 255 at the distance (or, in REF moving plus, at the reference
// point), 0 for a distance too short to move or a manual stop, -1 at quit,
// else the alarm or motion code that ended the travel.
int CDriver::Travel(unsigned char direction, double distance, double feed)
{
    HOSTLINKS& host = HostLinks();
    host.CallSoundCtrl(kSoundFeedMotion, 1);
    // Feed is per minute: 6000 gives 100 mm per second, or 0.1 mm for a pass of one millisecond.
    const double speed = feed / 60.0;
    if (distance < 0.0001) {
        host.CallSoundCtrl(kSoundCutting, 0);
        host.CallSoundCtrl(kSoundFeedMotion, 0);
        return 0;
    }
    platform::MotionClock& clock = owner_.Clock();
    double previous = clock.now();
    double rest = distance;
    int result = 255;
    for (;;) {
        if (IsQuitFlagSet())
            return -1;
        const std::int32_t mode = state_.GetMode();
        const bool referenceRun = mode == kModeRef && direction == kDrivePlus;
        // In INC, MEM and MDI the manual stop is ignored and the travel goes on to its distance.
        if (mode != kModeInc && mode != kModeMem && mode != kModeMdi && owner_.IsManualStop()) {
            host.CallSoundCtrl(kSoundCutting, 0);
            host.CallSoundCtrl(kSoundFeedMotion, 0);
            return 0;
        }
        const double now = clock.now();
        // The step follows the time really elapsed, so a late pass takes a longer step and the
        // feed stays true.
        const double step = speed * (now - previous);
        previous = now;
        // The last stretch takes just what is left, so the axis does not overshoot the distance.
        if (rest < step) {
            result = LockedStep(direction, rest);
            const bool taken = referenceRun ? SetMotionCode(result) : SetLimitAlarm(result);
            if (taken)
                break;
            host.CallSoundCtrl(kSoundFeedMotion, 0);
            return 255;
        }
        result = LockedStep(direction, step);
        rest -= step;
        if (referenceRun) {
            if (SetMotionCode(result))
                break;
            // A reference run aims for the plus end, so hitting the limit there is success and
            // raises no alarm.
            if (result >= 0 && result <= 5)
                return 255;
        } else if (SetLimitAlarm(result) || SetMotionCode(result)) {
            break;
        }
        clock.pace(now + kPassInterval);
    }
    host.CallSoundCtrl(kSoundCutting, 0);
    return result;
}

int CDriver::ReturnToReference(unsigned char direction)
{
    // An exact comparison works because reaching the plus end stores 0.0 itself. From -250 the
    // return takes about 2.5 seconds.
    if (machine_ == 0.0)
        return 255;
    return Travel(direction, std::fabs(machine_), 6000.0);
}

// Returns true only when code is a travel limit; then it is remembered, raised as an alarm in the
// shared state and the feed sound stops. Other codes leave an earlier alarm in place.
bool CDriver::SetLimitAlarm(int code)
{
    if (code < 0 || code > 5)
        return false;
    alarmCode_ = code;
    state_.SetAlarm(code + kAlarmTravelLimitFirst, true);
    HostLinks().CallSoundCtrl(kSoundFeedMotion, 0);
    return true;
}

// Like SetLimitAlarm for the motion code range, but it raises no alarm in the shared state.
bool CDriver::SetMotionCode(int code)
{
    if (code < kCodeCollisionPlusX || code > kCodeLastMotion)
        return false;
    alarmCode_ = code;
    HostLinks().CallSoundCtrl(kSoundFeedMotion, 0);
    return true;
}

// A limit is forgotten only for a move away from the end that caused it.
void CDriver::ClearLimitCode(unsigned char direction)
{
    const int code = alarmCode_;
    if ((code == PlusLimitCode() && direction == kDriveMinus) ||
        (code == MinusLimitCode() && direction == kDrivePlus))
        alarmCode_ = 255;
}

// Clears this axis's own collision and contact codes, and the missing-tool code on axis 2 only.
// The fixture and last motion codes clear on any axis; travel limits stay for ClearLimitCode.
void CDriver::ClearMotionCode()
{
    const int code = alarmCode_;
    const bool own = code == kCodeCollisionPlusX + axis_ || code == kCodeCollisionMinusX + axis_ ||
                     code == kCodeContactPlusX + axis_ || code == kCodeContactMinusX + axis_ ||
                     (axis_ == 2 && code == kCodeNoTool);
    if (own || code == kCodeFixture || code == kCodeLastMotion)
        alarmCode_ = 255;
}

bool CDriver::ArrivalTest(double a, double b, double c, double e, double& out) const
{
    // Only the distance to the target counts: a target at 0 is a target like
    // any other, not "arrived" from everywhere.
    if (std::fabs(a - b) < kArrived) {
        out = 0.0;
        return true;
    }
    // The target lies inside the next step: a 1, b 1.5 and c 1 pass since 1 < 1.5 < 2. The result
    // is still false, but out now holds the distance from e to the machine position; otherwise out
    // is left as it was.
    if (a < b && b < a + c)
        out = std::fabs(e - machine_);
    return false;
}

// Posts at once whatever the display mode, and clear wins over v.
void CDriver::SetRelative(double v, bool clear)
{
    relative_ = clear ? 0.0 : v;
    readouts_[kRelative].Post(axis_, relative_);
}

double CDriver::DistanceToEnd(bool withTravel) const
{
    return std::fabs(machine_) + (withTravel ? travel_ : 0.0);
}

// Posts just what the display mode shows; a mode other than 0, 1, 2 or 5 posts nothing.
void CDriver::RefreshReadout(int mode)
{
    switch (mode) {
    case 0:
        readouts_[kRelative].Post(axis_, relative_);
        break;
    case 1:
        readouts_[kWork].Post(axis_, GetWorkPosition());
        break;
    case 2:
        readouts_[kMachine].Post(axis_, machine_);
        break;
    case 5:
        PostPositions();
        break;
    default:
        break;
    }
}

void CDriver::PostPositions()
{
    readouts_[kWork].Post(axis_, GetWorkPosition());
    readouts_[kRelative].Post(axis_, relative_);
    readouts_[kMachine].Post(axis_, machine_);
}

void CDriver::ForgetReadouts()
{
    for (CDriverPos& readout : readouts_)
        readout.Forget();
}

void CDriver::PostDistanceToGo(double d)
{
    readouts_[kDistanceToGo].Post(axis_, d);
}
