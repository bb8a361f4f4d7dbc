#pragma once
// Reads one value of the controller singleton for an export: the neutral
// value (zero, false, null) while no controller exists.
#include "controller/exports/controller_instance.h"
#include "controller/machine_controllor.h"

template <typename Result, typename Read>
Result QueryController(Read read)
{
    const CMachineControllor* controller = ControllerInstance();
    return controller != nullptr ? static_cast<Result>(read(*controller)) : Result{};
}

// Runs act on the controller singleton when one exists.
template <typename Act>
void WithController(Act act)
{
    if (CMachineControllor* controller = ControllerInstance())
        act(*controller);
}
