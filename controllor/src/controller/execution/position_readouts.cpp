// The position readouts the operator asks for: display mode, re-posting and
// the relative position. A turning machine has no Y axis and shows X as a
// diameter.
#include "controller/engine_lock.h"
#include "controller/machine_controllor.h"

void CMachineControllor::PostReadouts(int mode, bool forget)
{
    EngineLock lock;
    for (int axis = 0; axis < 3; ++axis) {
        if (!HasAxis(axis))
            continue;
        CDriver& drive = *drives_[static_cast<std::size_t>(axis)];
        if (forget)
            drive.ForgetReadouts();
        drive.RefreshReadout(mode);
    }
}

void CMachineControllor::SetPositionDisplayMode(int mode)
{
    EngineLock lock;
    positionDisplayMode_ = mode;
    for (int axis = 0; axis < 3; ++axis) {
        if (!HasAxis(axis))
            continue;
        CDriver& drive = *drives_[static_cast<std::size_t>(axis)];
        drive.ForgetReadouts();
        drive.RefreshReadout(mode);
        drive.SetDisplayMode(mode);
    }
}

void CMachineControllor::SetRelativePosition(unsigned char axis, double value, bool clear)
{
    EngineLock lock;
    if (!HasAxis(axis))
        return;
    if (IsTurning() && axis == 0)
        value /= 2.0;
    drives_[axis]->SetRelative(value, clear);
}
