#pragma once
// The capabilities every device of ours has in common, whatever draws: the
// fixed-function emulation offers the same lights, stages, streams and
// stencil on the GL backend and on the recording stand-in.
#include <engine/render_types.h>

namespace engine::device {

inline D3DCAPS9 CommonDeviceCaps(DWORD maxTextureSize) {
    D3DCAPS9 caps;
    caps.DevCaps = D3DDEVCAPS_HWTRANSFORMANDLIGHT;
    caps.RasterCaps = D3DPRASTERCAPS_DEPTHBIAS | D3DPRASTERCAPS_SLOPESCALEDEPTHBIAS;
    caps.StencilCaps = D3DSTENCILCAPS_TWOSIDED;
    caps.MaxTextureWidth = caps.MaxTextureHeight = maxTextureSize;
    caps.MaxActiveLights = kMaxActiveLights;
    caps.MaxSimultaneousTextures = 1;
    caps.MaxPrimitiveCount = 0xFFFFFFu;
    caps.MaxVertexIndex = 0xFFFFFFu;
    caps.MaxStreams = 1;
    caps.VertexShaderVersion = D3DVS_VERSION(3, 0);
    caps.PixelShaderVersion = D3DPS_VERSION(3, 0);
    return caps;
}

}  // namespace engine::device
