// Work zeros from the interpreter's part zero and the program, the position
// readouts, and keeping the drives in step with the machine model. A turning
// machine has no Y axis: every per-axis loop skips it there.
#include "controller/controller_config.h"
#include "controller/engine_lock.h"
#include "controller/host_links.h"
#include "controller/machine_controllor.h"

#include <controllor/machine_turret.h>
#include <controllor/machine_workpiece.h>
#include <lomdrak/Lomdrak.h>

#include <cmath>

// Feeds the drives with work zeros and machine positions and has them post their readouts. HasAxis
// is the gate for this: it is true only for an index inside drives_ that the machine really has,
// so a true result makes the indexing valid. Zeros come from a caller or from the interpreter
// through ReloadPartZero; positions come from the model through SyncAxesFromModel, or from Locate,
// which moves the model and the drives together.
bool CMachineControllor::HasAxis(int axis) const
{
    if (axis < 0 || static_cast<std::size_t>(axis) >= drives_.size())
        return false;
    return !(IsTurning() && axis == 1);
}

void CMachineControllor::SetAxisWorkZero(int axis, double value)
{
    if (!HasAxis(axis))
        return;
    CDriver& drive = *drives_[static_cast<std::size_t>(axis)];
    drive.SetWorkZero(value);
    drive.ForgetReadouts();
    drive.PostPositions();
}

// Unlike SetAxisWorkZero, this does not make the drive forget its readouts first, and it refreshes
// in the drive's own display mode.
void CMachineControllor::ShowWorkZero(int axis, double value)
{
    if (!HasAxis(axis))
        return;
    CDriver& drive = *drives_[static_cast<std::size_t>(axis)];
    drive.SetWorkZero(value);
    drive.RefreshReadout(drive.GetDisplayMode());
}

// Takes the part zero over for each axis present. The displays are refreshed even without one,
// which also resets the run time.
void CMachineControllor::ReloadPartZero()
{
    double* zero = Code_GetCurPZ();
    // Without a part zero the work zeros stay as they are.
    if (zero) {
        for (int axis = 0; axis < 3; ++axis) {
            if (!HasAxis(axis))
                continue;
            drives_[static_cast<std::size_t>(axis)]->SetWorkZero(zero[axis]);
            drives_[static_cast<std::size_t>(axis)]->ForgetReadouts();
        }
        // The array comes from the interpreter and goes back to it, after the last zero has been
        // read.
        Code_FreeIt(zero);
    }
    RefreshDisplays();
}

void CMachineControllor::RefreshDisplays()
{
    runClock_.ResetRunTime();
    EngineLock lock;
    PostFeedDisplay();
    for (int axis = 0; axis < 3; ++axis)
        if (HasAxis(axis))
            drives_[static_cast<std::size_t>(axis)]->PostPositions();
}

void CMachineControllor::PostFeedDisplay() const
{
    PostFeedDisplayForMode(state_, conGetMachineParams()->jogSpeed, programmedFeed_, spindleSpeed_,
                           spindleToolNumber_);
}

void CMachineControllor::SyncAxesFromModel()
{
    EngineLock lock;
    if (!spindlePart_ || !worktablePart_ || drives_.size() < 3)
        return;
    // The scene's vectors have height in y, while the positions have it in z, hence the mixed
    // components here and in the Y row below.
    double z = spindlePosition_.z - referencePoint_.y;
    // Rounding noise is cut to a plain zero: -0.000004 becomes 0.
    if (std::fabs(z) < 0.00001)
        z = 0.0;
    const double values[3] = {spindlePosition_.x - tablePosition_.x - worktableTop_.x,
                              spindlePosition_.y - tablePosition_.y - worktableTop_.z, z};
    for (int axis = 0; axis < 3; ++axis) {
        if (!HasAxis(axis))
            continue;
        CDriver& drive = *drives_[static_cast<std::size_t>(axis)];
        drive.SetMachinePosition(values[axis]);
        drive.ForgetReadouts();
        drive.RefreshReadout(drive.GetDisplayMode());
    }
}

void CMachineControllor::Locate()
{
    EngineLock lock;
    if (drives_.size() < 3)
        return;
    const double dx = referencePoint_.x - tablePosition_.x - vise_.GetPositionX();
    const double dy = referencePoint_.z - tablePosition_.y - vise_.GetPositionY();
    manualStop_ = 0;
    const double length = magazine_ ? toolLength_ : 0.0;
    const double toolHeight = spindleTool_ ? spindleTool_->_42 : spindlePosition_.z - spindleTop_.y;
    const double stockHeight = stock_ ? stock_->GetHeight() : 0.0;
    if (magazine_)
        spindleTool_ = magazine_->GetSpindleToolMatrix();
    // What remains is the gap between tool and stock. With the table at 100, the tool at 600,
    // stock 50, length 120 and vise base 80, it is 500 - 250 = 250, and Z moves by -250.
    const double dz =
        std::fabs(tablePosition_.z - toolHeight) - stockHeight - length - vise_.GetBaseHeight();
    const double deltas[3] = {-dx, HasAxis(1) ? -dy : 0.0, -dz};
    MoveParts(deltas[0], deltas[1], deltas[2]);
    for (int axis = 0; axis < 3; ++axis) {
        if (!HasAxis(axis))
            continue;
        CDriver& drive = *drives_[static_cast<std::size_t>(axis)];
        // Machine and relative positions get the same deltas as the parts, otherwise the readouts
        // would no longer match the model.
        drive.AddToMachine(deltas[axis]);
        drive.AddToRelative(deltas[axis]);
        drive.PostPositions();
    }
    manualStop_ = 1;
}
