#pragma once
// What the plug-ins' descriptor exports share: names copied into the fixed
// arrays the host reads, a one-variant description and the machine type
// taken from the controller.
#include <panelframe/sysplugin.h>

#include <cstddef>

namespace panelframe {

// Copies name into target, cut to fit and always terminated.
void CopyName(wchar_t* target, std::size_t capacity, const wchar_t* name);
template <std::size_t N>
void CopyName(wchar_t (&target)[N], const wchar_t* name)
{
    CopyName(target, N, name);
}

// Describes a plug-in of one variant (index 0) in memory the host frees;
// with no memory the plug-in is named and offers no variant.
void DescribeSingleVariant(SysPluginInfo* info, const wchar_t* pluginName, const wchar_t* variantName,
                           unsigned char panelTypes);

// kept := the controller's machine type; without a controller kept stays.
// Returns kept.
unsigned char AdoptMachineType(unsigned char& kept);

}  // namespace panelframe
