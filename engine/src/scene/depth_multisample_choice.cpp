/*
 * Chooses a depth format and a sample count from what the adapter offers, and tells which depth
 * formats carry stencil bits.
 */
#include <engine/scene_manager.h>

#include <algorithm>

DepthAndMultisampleChoice ChooseDepthAndMultisample(const DeviceCapabilities& capabilities, bool antiAliasWanted) {
    DepthAndMultisampleChoice choice;
    const auto& offered = capabilities.depthFormats;
    // The order is the preference: if only D24X8 and D16 are offered, D24X8 wins. With none of the
    // four, autoDepthStencil is not set here.
    for (D3DFORMAT format : {D3DFMT_D32, D3DFMT_D24S8, D3DFMT_D24X8, D3DFMT_D16}) {
        if (std::find(offered.begin(), offered.end(), format) != offered.end()) {
            choice.autoDepthStencil = true;
            choice.depthFormat = format;
            break;
        }
    }
    for (DWORD count = 16; count >= 2; --count) {
        if (count > capabilities.maxSamples) continue;
        // The first count within the limit is the largest: a maxSamples of 8 skips 16 to 9 and
        // takes 8. Support is noted even when anti-aliasing is not wanted.
        choice.antiAliasSupported = true;
        if (antiAliasWanted) {
            choice.samples = static_cast<D3DMULTISAMPLE_TYPE>(count);
            // The adapter offers one quality level per count.
            choice.quality = 0;
        }
        break;
    }
    return choice;
}

bool DepthFormatHasStencil(D3DFORMAT format) {
    return format == D3DFMT_D24S8 || format == D3DFMT_D24X4S4 || format == D3DFMT_D15S1 || format == D3DFMT_D24FS8;
}
