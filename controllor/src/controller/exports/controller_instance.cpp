// The controller singleton and its replacement (conGetController,
// conSetController). Creation and deletion are the life-cycle exports'.
#include "controller/exports/controller_instance.h"

#include "controller/machine_controllor.h"

#include <controllor/con.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

namespace {

// Read from worker threads (interpreter callbacks), set on the UI thread.
std::atomic<CMachineControllor*> g_controller{nullptr};

// Controllers replaced through conSetController: a caller may still hold
// one, so they live until the library unloads.
struct RetiredControllers {
    std::mutex mutex;
    std::vector<std::unique_ptr<CMachineControllor>> list;
};

RetiredControllers& Retired()
{
    static RetiredControllers retired;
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
    if (previous != nullptr && previous != controller) {
        RetiredControllers& retired = Retired();
        std::lock_guard lock(retired.mutex);
        retired.list.emplace_back(previous);
    }
    return controller;
}

}  // extern "C"
