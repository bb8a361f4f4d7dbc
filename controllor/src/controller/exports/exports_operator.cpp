// The con exports of the operator keys and switches.
#include "controller/exports/controller_instance.h"
#include "controller/machine_controllor.h"
#include "controller/operator/rapid_override.h"

#include <controllor/con.h>

namespace {

// A switch of the control state toggled through the controller; 0 without
// one.
unsigned char ToggleSwitch(unsigned char (CControlState::*toggle)())
{
    // The argument is a pointer to a CControlState member function, so one helper serves the plain
    // toggle exports below. The controller is looked up anew on each call, and nothing is kept
    // between calls.
    CMachineControllor* controller = ControllerInstance();
    // The inner parentheses are needed: a call binds tighter than .*, so the member must be
    // selected before it is called. The byte that the toggle returns goes back unchanged.
    return controller ? (controller->State().*toggle)() : 0;
}

}  // namespace

extern "C" {

void conOnPowerOnControllor(unsigned char on)
{
    // Any non-zero byte means on: 1 and 255 both power on, 0 powers off. Without a controller the
    // key does nothing.
    if (CMachineControllor* controller = ControllerInstance())
        controller->PowerOn(on != 0);
}

unsigned char conEmergencyStop()
{
    CMachineControllor* controller = ControllerInstance();
    // The 0 for a missing controller looks the same to the caller as a 0 returned by the
    // controller itself.
    return controller ? controller->EmergencyStop() : 0;
}

void conOnReset()
{
    if (CMachineControllor* controller = ControllerInstance())
        controller->Reset();
}

void conOnOpenDoor()
{
    if (CMachineControllor* controller = ControllerInstance())
        controller->ToggleDoor();
}

void conOnTravelAxis(unsigned char axis, unsigned char direction)
{
    if (CMachineControllor* controller = ControllerInstance())
        controller->StartTravel(axis, direction);
}

void conStopTravelAxis(unsigned char stop)
{
    if (CMachineControllor* controller = ControllerInstance())
        controller->SetManualStop(stop);
}

void conOnRotateMainSpindle(unsigned char state)
{
    if (CMachineControllor* controller = ControllerInstance())
        controller->SpindleKey(state);
}

void conOnChangeTool()
{
    if (CMachineControllor* controller = ControllerInstance())
        controller->ChangeToolKey();
}

void conOnRotateTurretCW()
{
    // Both turret keys share MagazineKey and differ only in the code passed: 1 here for clockwise,
    // 2 in the export below for counter-clockwise.
    if (CMachineControllor* controller = ControllerInstance())
        controller->MagazineKey(1);
}

void conOnRotateTurretCCW()
{
    if (CMachineControllor* controller = ControllerInstance())
        controller->MagazineKey(2);
}

void conLocate()
{
    if (CMachineControllor* controller = ControllerInstance())
        controller->Locate();
}

unsigned char conSbk() { return ToggleSwitch(&CControlState::ToggleSingleBlock); }
unsigned char conM00Stop() { return ToggleSwitch(&CControlState::ToggleProgramStop); }
unsigned char conM01Stop() { return ToggleSwitch(&CControlState::ToggleOptionalStop); }
unsigned char conLatheLock() { return ToggleSwitch(&CControlState::ToggleMachineLock); }
unsigned char conZal() { return ToggleSwitch(&CControlState::ToggleZLock); }
unsigned char conMstLock() { return ToggleSwitch(&CControlState::ToggleMstLock); }
unsigned char conPrgLock() { return ToggleSwitch(&CControlState::ToggleProgramLock); }
unsigned char conWater() { return ToggleSwitch(&CControlState::ToggleCoolant); }

// Block skip and dry run go through methods of the controller itself. ToggleSwitch cannot serve
// them, since it accepts only members of CControlState.
unsigned char conSkip()
{
    CMachineControllor* controller = ControllerInstance();
    return controller ? controller->BlockSkipKey() : 0;
}

unsigned char conDry()
{
    CMachineControllor* controller = ControllerInstance();
    return controller ? controller->DryRunKey() : 0;
}

// Sets rapid to the given byte, which is passed on as it is and not reduced to 0 or 1. Repeating
// the call with the same value asks for the same state, unlike conIn_EnableRapid, which goes
// through a toggle.
void conSetRapid(unsigned char on)
{
    if (CMachineControllor* controller = ControllerInstance())
        controller->State().SetRapid(on);
}

unsigned char conIn_EnableRapid()
{
    CMachineControllor* controller = ControllerInstance();
    return controller ? ToggleRapidKey(controller->State()) : 0;
}

void conSetCurAxis(unsigned char axis)
{
    // The axis set here is kept by the controller, not by its control state as the switches above
    // are.
    if (CMachineControllor* controller = ControllerInstance())
        controller->SetJogAxis(axis);
}

}  // extern "C"
