// The controller singleton and its replacement (conGetController,
// conSetController). Creation and deletion are the life-cycle exports'.
#include "controller/exports/controller_instance.h"

#include "controller/exports/retired_objects.h"
#include "controller/machine_controllor.h"

#include <controllor/con.h>

#include <atomic>
#include <memory>

namespace {

// Read from worker threads (interpreter callbacks), set on the UI thread.
std::atomic<CMachineControllor*> g_controller{nullptr};

RetiredObjects<CMachineControllor>& Retired()
{
    static RetiredObjects<CMachineControllor> retired;
    return retired;
}

}  // namespace

CMachineControllor* ControllerInstance() { return g_controller.load(); }

CMachineControllor* TakeControllerInstance() { return g_controller.exchange(nullptr); }

extern "C" {

CMachineControllor* conGetController() { return g_controller.load(); }

CMachineControllor* conSetController(CMachineControllor* controller)
{
    CMachineControllor* previous = g_controller.exchange(controller);
    if (previous != controller)
        Retired().Keep(std::unique_ptr<CMachineControllor>(previous));
    return controller;
}

}  // extern "C"
