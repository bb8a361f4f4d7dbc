// The con exports of the automatic run: cycle start, feed hold, cycle stop
// and instant mode.
#include "controller/exports/controller_instance.h"
#include "controller/machine_controllor.h"
#include "controller/system_controller.h"

#include <controllor/con.h>

#include <string>

extern "C" {

// Start, stop and feed hold return nothing, so a caller learns their effect from the state
// queries, such as conIsAutoRun and conIsFeedHold.
void conOnCycStart()
{
    if (CMachineControllor* controller = ControllerInstance())
        controller->CycleStart();
}

void conOnCycStop()
{
    if (CMachineControllor* controller = ControllerInstance())
        controller->StopCycle();
}

void conOnFeedHold()
{
    if (CMachineControllor* controller = ControllerInstance())
        controller->FeedHold();
}

void conSetInstantTraceCncCode(unsigned char on)
{
    if (CMachineControllor* controller = ControllerInstance())
        controller->SetInstantMode(on);
}

void conSysInstantAnalysis()
{
    // The run needs both objects: the system supplies the folder and name, the controller carries
    // out the analysis.
    CMachineControllor* controller = ControllerInstance();
    CSystemController* system = conSysGetSysController();
    if (!controller || !system)
        return;
    // Held in a local because it is used twice, as the end of the path and as the program name.
    // Folder C:\nc and name O1 give the path C:\nc\O1 and the name O1.
    const std::wstring name = system->InstantName();
    controller->InstantAnalysis(system->InstantFolder() + L"\\" + name, name);
}

}  // extern "C"
