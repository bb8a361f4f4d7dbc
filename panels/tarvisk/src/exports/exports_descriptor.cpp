// The exports that describe the plug-in and take the host's callbacks.
#include "plugin/tarvisk_app.h"

#include <panelframe/plugin_callbacks.h>
#include <panelframe/sysplugin.h>

#include <controllor/con.h>

#include <cwchar>
#include <iterator>

namespace {

void CopyName(wchar_t* target, std::size_t capacity, const wchar_t* name)
{
    std::wcsncpy(target, name, capacity - 1);
    target[capacity - 1] = L'\0';
}

}  // namespace

extern "C" {

// One model with one operator panel, whatever the machine type.
SYSPLUGIN_API void sysPlugin(SysPluginInfo* info)
{
    if (info == nullptr) return;
    CopyName(info->name, std::size(info->name), L"TARVISK");
    info->variants = new SysVariantInfo[1]{};
    info->count = 1;
    SysVariantInfo& variant = info->variants[0];
    CopyName(variant.name, std::size(variant.name), L"E68M");
    variant.panelTypes = 1;
    variant.index = 0;
}

SYSPLUGIN_API unsigned char sysSetMachineControllorInstance(void*, void*)
{
    CTarviskApp& app = CTarviskApp::Instance();
    if (const MACHINEPARAMS* params = conGetMachineParams()) app.machineType = params->machineType;
    return app.machineType;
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
