#include "frame/default_control_system.h"

#include "controller/controller_link.h"

void SwitchInDefaultControlSystem(ControllerLink& controller) {
    // The control's data is copied into the user's data folder first: the
    // switch reads it from there.
    controller.CopySysData({L"Ostrel"});
    const wchar_t* systemFolder = controller.MachineType() == 1 ? L"ostrel\\0imd" : L"ostrel\\td";
    controller.SwitchSystem(systemFolder, L"coderule\\ostrel.cmt", L"coderule\\ostrel_macro.cmt");
}
