#pragma once
// The device state a screen-space text quad needs, set for the draw and put
// back afterwards, so that drawing text leaves the caller's state as it was.
#include <engine/render_device.h>

namespace engine::text {

class ScreenDrawState {
public:
    // Keeps the caller's state, then sets render-target pixel coordinates
    // inside the current viewport (x right, y down, whole pixels on pixel
    // edges), no depth, no
    // lighting, alpha blending and texture stage 0 modulating the vertex
    // colour with texture; nearest texels.
    explicit ScreenDrawState(RenderDevice& device);
    ~ScreenDrawState();
    ScreenDrawState(const ScreenDrawState&) = delete;
    ScreenDrawState& operator=(const ScreenDrawState&) = delete;

private:
    RenderDevice& device_;
    DeviceState saved_;  // bound objects below hold a reference while kept
};

}  // namespace engine::text
