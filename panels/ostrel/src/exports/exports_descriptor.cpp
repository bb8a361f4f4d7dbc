// The exports that describe the plug-in and take the host's callbacks.
#include "plugin/plugin_state.h"
#include "plugin/variants.h"

#include <panelframe/plugin_callbacks.h>
#include <panelframe/plugin_descriptor.h>
#include <panelframe/sysplugin.h>

extern "C" {

// The name is filled in for any machine type. If the type has no variants, count and variants keep
// what the caller put there.
SYSPLUGIN_API void sysPlugin(SysPluginInfo* info)
{
    if (info == nullptr)
        return;
    panelframe::CopyName(info->name, L"Ostrel");
    const unsigned char machineType = Plugin().machineType;
    if (!ChooseVariant(machineType, 0))
        return;
    // The array is zeroed and handed over through info; nothing here frees it.
    info->variants = new SysVariantInfo[kVariantsPerMachine]{};
    info->count = kVariantsPerMachine;
    for (unsigned char index = 0; index < kVariantsPerMachine; ++index) {
        SysVariantInfo& entry = info->variants[index];
        // The result is dereferenced unchecked, so a type that has variant 0 must have every index
        // below kVariantsPerMachine.
        panelframe::CopyName(entry.name, ChooseVariant(machineType, index)->menuName);
        entry.panelTypes = kOperatorPanelTypes;
        entry.index = index;
    }
}

SYSPLUGIN_API unsigned char sysSetMachineControllorInstance(void*, void*)
{
    // Without a controller the type kept so far stays.
    return panelframe::AdoptMachineType(Plugin().machineType);
}

SYSPLUGIN_API void sysSetFont(int) {}

SYSPLUGIN_API PanelLampCallback sysPC2VMC(PanelLampCallback callback)
{
    // The callback is kept for later lamp changes, and the same pointer goes back to the host.
    panelframe::SetLampCallback(callback);
    return callback;
}

SYSPLUGIN_API CoolantCallback sysSetCoolantCallBack(CoolantCallback callback)
{
    panelframe::SetCoolantCallback(callback);
    return callback;
}

}  // extern "C"
