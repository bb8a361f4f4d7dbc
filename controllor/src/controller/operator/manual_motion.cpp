// The travel keys and their job on the manual-motion thread: JOG runs to the
// end of travel until the key is released, INC moves one increment, REF
// returns to the reference point (plus) or runs like JOG (minus). Every
// travel paces on the controller's clock (CDriver::Travel).
#include "controller/controller_config.h"
#include "controller/machine_controllor.h"

#include <controllor/con.h>

namespace {

constexpr double kEpsilon = 2.220446e-16;
constexpr double kIncrementFeed = 500.0;
constexpr double kReferenceFeed = 10000.0;
constexpr double kRapidFeedPerOverride = 60000.0;
// JOG and REF minus run past the end so that the travel ends there, with
// its alarm, unless the key is released first.
constexpr double kPastTheEnd = 5.0;

// A manual move clears the alarm codes that its direction leaves.
void ClearAlarmsLeaving(CDriver& drive, unsigned char direction)
{
    drive.ClearLimitCode(direction);
    drive.ClearMotionCode();
}

double JogSpeed() { return conGetMachineParams()->jogSpeed; }

void JogTravel(CMachineControllor& controller, CDriver& drive, unsigned char direction, double rest)
{
    CControlState& state = controller.State();
    double feed = state.RapidOverride() * kRapidFeedPerOverride;
    if (!state.IsRapid()) {
        if (state.FeedOverride() == 0.0)
            return;
        feed = JogSpeed() * state.FeedOverride();
    }
    if (direction == kDriveMinus && rest > kEpsilon)
        state.PostRefLamp(drive.Axis(), 0);
    ClearAlarmsLeaving(drive, direction);
    drive.Travel(direction, rest + kPastTheEnd, feed);
}

void IncrementTravel(CMachineControllor& controller, CDriver& drive, unsigned char direction, double rest)
{
    CControlState& state = controller.State();
    ClearAlarmsLeaving(drive, direction);
    drive.Travel(direction, state.JogIncrement(), kIncrementFeed);
    if (direction == kDriveMinus && rest > kEpsilon)
        state.PostRefLamp(drive.Axis(), 0);
}

void ReferenceTravel(CMachineControllor& controller, CDriver& drive, unsigned char direction, double rest)
{
    CControlState& state = controller.State();
    if (direction == kDriveMinus) {
        if (rest > kEpsilon)
            state.PostRefLamp(drive.Axis(), 0);
        ClearAlarmsLeaving(drive, direction);
        drive.Travel(direction, rest + kPastTheEnd, JogSpeed());
        return;
    }
    if (rest >= kEpsilon) {
        ClearAlarmsLeaving(drive, direction);
        // Released, quit or stopped by an alarm: not referenced.
        if (drive.Travel(direction, rest, kReferenceFeed) != kNoAxisCode)
            return;
    }
    drive.SetReferenced(true);
    state.SetAlarm(kAlarmReferenceNeeded, !controller.AllReferenced());
    state.PostRefLamp(drive.Axis(), 1);
}

}  // namespace

void ManualMotion(CMachineControllor& controller)
{
    const CControlState& state = controller.State();
    const unsigned char axis = controller.JogAxis();
    const unsigned char direction = controller.JogDirection();
    if (state.IsMachineLock() || (state.IsZLock() && axis == 2) || axis > 2)
        return;
    CDriver* drive = controller.Drive(axis);
    if (!drive)
        return;
    const double rest = drive->DistanceToEnd(direction == kDriveMinus);
    switch (state.GetMode()) {
    case kModeInc:
        IncrementTravel(controller, *drive, direction, rest);
        break;
    case kModeRef:
        ReferenceTravel(controller, *drive, direction, rest);
        break;
    case kModeJog:
        JogTravel(controller, *drive, direction, rest);
        break;
    default:
        break;  // no manual travel in the other modes
    }
}

void CMachineControllor::StartTravel(unsigned char axis, unsigned char direction)
{
    if (!state_.IsPowered() || state_.IsEStop() || (direction != kDrivePlus && direction != kDriveMinus))
        return;
    manualStop_ = 0;
    if (IsWorkerThreadRunning(kThreadManualMotion))
        return;  // one travel at a time; the running one keeps its axis
    jogAxis_ = axis;
    jogDirection_ = direction;
    StartWorkerThread(kThreadManualMotion);
}
