/*
 * Fills in a plug-in's description with a single variant, and reads the machine type from the
 * controller.
 */
#include <panelframe/plugin_descriptor.h>

#include <controllor/con.h>

#include <cwchar>
#include <new>

namespace panelframe {

void CopyName(wchar_t* target, std::size_t capacity, const wchar_t* name)
{
    if (capacity == 0) return;
    std::wcsncpy(target, name, capacity - 1);
    // wcsncpy adds no terminator when the name fills the space: capacity 8 holds 7 characters and
    // this one.
    target[capacity - 1] = L'\0';
}

void DescribeSingleVariant(SysPluginInfo* info, const wchar_t* pluginName, const wchar_t* variantName,
                           unsigned char panelTypes)
{
    if (info == nullptr) return;
    CopyName(info->name, pluginName);
    info->variants = new (std::nothrow) SysVariantInfo[1]{};
    // When the allocation fails, count stays 0 to match the null array.
    info->count = info->variants != nullptr ? 1 : 0;
    if (info->variants == nullptr) return;
    SysVariantInfo& variant = info->variants[0];
    CopyName(variant.name, variantName);
    variant.panelTypes = panelTypes;
    variant.index = 0;
}

unsigned char AdoptMachineType(unsigned char& kept)
{
    // Without parameters the earlier value stays.
    if (const MACHINEPARAMS* params = conGetMachineParams()) kept = params->machineType;
    return kept;
}

}  // namespace panelframe
