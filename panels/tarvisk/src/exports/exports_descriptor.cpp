// The exports that describe the plug-in and take the host's callbacks.
#include "plugin/tarvisk_app.h"

#include <panelframe/plugin_callbacks.h>
#include <panelframe/plugin_descriptor.h>
#include <panelframe/sysplugin.h>

extern "C" {

SYSPLUGIN_API void sysPlugin(SysPluginInfo* info)
{
    // One model with one operator panel, whatever the machine type.
    panelframe::DescribeSingleVariant(info, L"TARVISK", L"E68M", 1);
}

SYSPLUGIN_API unsigned char sysSetMachineControllorInstance(void*, void*)
{
    // Without a controller the type kept so far stays.
    return panelframe::AdoptMachineType(CTarviskApp::Instance().machineType);
}

SYSPLUGIN_API void sysSetFont(int) {}

SYSPLUGIN_API PanelLampCallback sysPC2VMC(PanelLampCallback callback)
{
    panelframe::SetLampCallback(callback);
    return callback;
}

SYSPLUGIN_API CoolantCallback sysSetCoolantCallBack(CoolantCallback callback)
{
    panelframe::SetCoolantCallback(callback);
    return callback;
}

}  // extern "C"
