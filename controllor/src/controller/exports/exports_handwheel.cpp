// The con exports of the handwheel.
#include "controller/exports/controller_instance.h"
#include "controller/machine_controllor.h"

#include <controllor/con.h>

extern "C" {

// Passes the panel style and the angles of the handwheel, increment and axis controls to the
// controller unchanged. Turning an angle into a step or a selection is the controller's work, and
// without a controller each call does nothing.
void conSetSystem(unsigned char panelStyle)
{
    if (CMachineControllor* controller = ControllerInstance())
        controller->SetPanelStyle(panelStyle);
}

void conOnJogAxisByHnd(float angle)
{
    if (CMachineControllor* controller = ControllerInstance())
        controller->HandwheelStep(angle);
}

void conOnSelIncRate(float angle)
{
    if (CMachineControllor* controller = ControllerInstance())
        controller->SelectHandwheelIncrement(angle);
}

void conOnSelAxis(float angle)
{
    if (CMachineControllor* controller = ControllerInstance())
        controller->SelectHandwheelAxis(angle);
}

}  // extern "C"
