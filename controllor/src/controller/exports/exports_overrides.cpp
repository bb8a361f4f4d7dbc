// The con exports of the overrides, increments and spindle speeds.
#include "controller/exports/controller_instance.h"
#include "controller/machine_controllor.h"
#include "controller/operator/rapid_override.h"

#include <controllor/con.h>

namespace {

// Shared by the four increment keys. The value is in millimetres, and the keys rise by a factor of
// ten from 0.001 to 1.0.
void SetJogIncrement(double mm)
{
    if (CMachineControllor* controller = ControllerInstance())
        controller->State().SetJogIncrement(mm);
}

unsigned char SelectNotch(double fraction)
{
    CMachineControllor* controller = ControllerInstance();
    // The && stops before State() is reached when there is no controller. The result is 1 only if
    // a controller exists and SelectRapidNotch accepts the fraction.
    return controller && SelectRapidNotch(controller->State(), fraction) ? 1 : 0;
}

}  // namespace

extern "C" {

void conSel_X1() { SetJogIncrement(0.001); }
void conSel_X10() { SetJogIncrement(0.01); }
void conSel_X100() { SetJogIncrement(0.1); }
void conSel_X1000() { SetJogIncrement(1.0); }

// The notches are fractions of full rapid, so 25 percent is 0.25. F0 is passed as 0.1, not as
// zero.
unsigned char conSel_F0() { return SelectNotch(0.1); }
unsigned char conSel_25P() { return SelectNotch(0.25); }
unsigned char conSel_50P() { return SelectNotch(0.5); }
unsigned char conSel_100P() { return SelectNotch(1.0); }

// Takes a fraction straight from the caller instead of one of the four fixed notches above; 1
// tells that it was accepted.
int conSetRapidRate(double fraction)
{
    CMachineControllor* controller = ControllerInstance();
    return controller && SetRapidOverrideValue(controller->State(), fraction) ? 1 : 0;
}

void conRapidRateChange(unsigned char* up)
{
    CMachineControllor* controller = ControllerInstance();
    // A null pointer leaves the override as it is. Any non-zero byte counts as up, and 0 as down.
    if (controller && up)
        StepRapidOverride(controller->State(), *up != 0);
}

void conSetFeedrate(double* fraction)
{
    CMachineControllor* controller = ControllerInstance();
    if (controller && fraction)
        controller->SetFeedOverride(*fraction);
}

unsigned char conSetSpRate(double* fraction)
{
    CMachineControllor* controller = ControllerInstance();
    // A missing controller, a null pointer and a refused value all give 0. The feed override above
    // has no result, so its caller is not told whether the value was taken.
    return controller && fraction && controller->SetSpindleOverride(*fraction) ? 1 : 0;
}

void conSetSpindleV(double rpm)
{
    if (CMachineControllor* controller = ControllerInstance())
        controller->SetSpindleV(rpm);
}

void conSetAVMainSpindle(double rpm)
{
    if (CMachineControllor* controller = ControllerInstance())
        controller->ApplySpindleSpeed(rpm);
}

}  // extern "C"
