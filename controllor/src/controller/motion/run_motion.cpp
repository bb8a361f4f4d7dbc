// The motion loop: programmed moves of the automatic run, and the single
// axis step.
#include "controller/engine_lock.h"
#include "controller/host_links.h"
#include "controller/machine_controllor.h"
#include "controller/machine_maths.h"
#include "controller/threads/quit_flag.h"

#include <algorithm>
#include <cmath>

void CMachineControllor::MoveTo(double x, double y, double z, double feed)
{
    if (feed != programmedFeed_) {
        programmedFeed_ = feed;
        interpolation_.SetFeed(feed * state_.FeedOverride());
        state_.PostFeedAndSpeed(feed, spindleSpeed_, spindleToolNumber_, 1);
    }
    HostLinks().CallSoundCtrl(kSoundFeedMotion, 1);
    if (feed == 0.0)
        state_.SetAlarm(kAlarmFeedZero, true);
    double dz = z - toolOffset_;
    if (std::fabs(dz) < 0.0005)
        dz = 0.0;
    if (instantMode_) {
        const double length = PointDistance(&lastMoveTarget_.x, &lastMoveTarget_.y, &lastMoveTarget_.z, &x, &y, &z);
        runClock_.AddMoveTime(feed, length, state_.FeedOverride());
        lastMoveTarget_ = VECTOR3D(x, y, z);
        return;
    }
    if (drives_.size() < 3)
        return;
    RunMotion(*drives_[0], *drives_[1], *drives_[2], x, y, dz);
}

void CMachineControllor::RunMotion(CDriver& xDrive, CDriver& yDrive, CDriver& zDrive, double targetX,
                                   double targetY, double targetZ)
{
    CDriver* const drives[3] = {&xDrive, &yDrive, &zDrive};
    const double target[3] = {targetX, targetY, targetZ};
    double distance[3];
    double u[3];
    double norm = 0.0;
    for (int i = 0; i < 3; ++i) {
        const double start = drives[i]->GetMachinePosition();
        distance[i] = std::fabs(target[i] - start);
        u[i] = start - target[i];
        norm += u[i] * u[i];
    }
    norm = std::sqrt(norm);
    for (double& c : u)
        c = norm > 0.0 ? c / norm : 0.0;
    double travelled[3] = {0.0, 0.0, 0.0};
    bool done[3] = {false, false, false};
    HOSTLINKS& host = HostLinks();
    double stamp = clock_->now();

    for (;;) {
        if (IsQuitFlagSet())
            return;
        const double now = clock_->now();
        const double dt = now - stamp;
        if (!interpolation_.IsRunning())
            return;
        if (interpolation_.IsHeld()) {
            host.CallSoundCtrl(kSoundCutting, 0);
            interpolation_.WaitWhileHeld();
            host.CallSoundCtrl(kSoundFeedMotion, 1);
            stamp = clock_->now();
            continue;
        }
        if (interpolation_.FeedPerSecond() == 0.0) {
            // No progress at feed 0: sleep until the feed, a hold or a stop
            // changes something, then start timing afresh.
            interpolation_.WaitForFeed();
            stamp = clock_->now();
            continue;
        }

        EngineLock lock;
        // Dry run in MEM: the drives and readouts move, the model stands still.
        const bool modelStill = state_.IsDryRun() && state_.GetMode() == kModeMem;
        const double length = interpolation_.FeedPerSecond() * dt;
        double s[3];
        for (int i = 0; i < 3; ++i) {
            s[i] = u[i] * length;
            const double size = std::fabs(s[i]);
            // The step that reaches the target, by the length counted or by
            // where the drive stands (the two drift apart by rounding), is the
            // last: it lands on the target itself, so that a target on the
            // end of the travel is never passed.
            const double toTarget = target[i] - drives[i]->GetMachinePosition();
            if (done[i]) {
                s[i] = 0.0;
            } else if (distance[i] <= travelled[i] + size || std::fabs(toTarget) <= size) {
                travelled[i] = distance[i];
                s[i] = -toTarget;
                done[i] = true;
            } else {
                travelled[i] += size;
            }
        }

        // Whether the test reports for one of X, Y, Z (in this order); the
        // loop records its own code on the X drive. step gives the length the
        // test looks at for each axis.
        auto anyAxisReports = [&](bool (CMachineControllor::*test)(unsigned char, unsigned char, double, int&),
                                  auto step) {
            for (unsigned char i = 0; i < 3; ++i) {
                int code = 255;
                if ((this->*test)(i, u[i] > 0.0, step(i), code))
                    return true;
            }
            return false;
        };
        auto stepTaken = [&](int i) { return std::fabs(s[i]); };
        // The look-ahead never reaches past the target: after a long pass (a
        // stalled thread) the step taken can be far longer than what is left,
        // and looking that far would drop the tool below its target.
        auto stepAhead = [&](int i) {
            return done[i] ? 0.0 : std::min(std::fabs(s[i]), std::max(0.0, distance[i] - travelled[i]));
        };
        if (anyAxisReports(&CMachineControllor::StockContactTest, stepTaken)) {
            lock.Unlock();
            xDrive.SetMotionCode(kCodeContactPlusX);
            StopCycle();
            return;
        }

        for (int i = 0; i < 3; ++i)
            drives[i]->PostDistanceToGo(distance[i] - travelled[i]);

        double moved[3] = {0.0, 0.0, 0.0};
        for (unsigned char i = 0; i < 3; ++i) {
            moved[i] = -s[i];
            const int code = drives[i]->Move(moved[i]);
            if (code >= 0 && code <= 5) {
                drives[i]->SetLimitAlarm(code);
                // The model follows what the drives really did in this pass,
                // so that model and readouts agree after the alarm.
                if (!modelStill)
                    MoveParts(moved[0], moved[1], moved[2]);
                interpolation_.SetRunning(0);
                interpolation_.SetCycle(0);
                state_.PostCycleState(0);
                return;
            }
        }
        if (!modelStill)
            MoveParts(moved[0], moved[1], moved[2]);

        // Looks one step further; a hit leaves the model where the drives are.
        if (anyAxisReports(&CMachineControllor::CollisionTest, stepAhead)) {
            lock.Unlock();
            xDrive.SetMotionCode(kCodeCollisionPlusX);
            StopCycle();
            return;
        }

        stamp = now;
        lock.Unlock();
        if (done[0] && done[1] && done[2])
            return;
        clock_->pace(now + kPassInterval);
    }
}

int CMachineControllor::StepAxis(unsigned char axis, int direction, double target, double step, double position,
                                 double remaining)
{
    CDriver* drive = Drive(axis);
    if (IsQuitFlagSet() || HasAxisAlarm() || !drive)
        return 0;
    double rest = 0.0;
    if (drive->ArrivalTest(position, target, step, target, rest))
        return 2;
    if (step > remaining)
        step = remaining;
    drive->PostDistanceToGo(remaining);
    int code = 0;
    if (direction < 0) {
        if (drive->IsReferenced()) {
            state_.PostRefLamp(axis, 0);
            drive->SetReferenced(false);
        }
        code = drive->LockedStep(kDriveMinus, step);
    } else {
        code = drive->LockedStep(kDrivePlus, step);
    }
    if (drive->SetLimitAlarm(code) || drive->SetMotionCode(code)) {
        interpolation_.SetRunning(0);
        interpolation_.SetCycle(0);
        state_.PostCycleState(0);
        return 0;
    }
    return 1;
}
