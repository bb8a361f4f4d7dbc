#pragma once
// Applies the device's raster, depth, stencil and blend states to GL before a
// draw. Clockwise faces are GL's front faces, so that the two-sided stencil
// states and the cull modes map one to one.
#include <engine/render_state.h>

#include "device/gl_functions.h"

namespace engine::device {

// targetHeight: the frame's height, to turn the top-down viewport into GL's.
void applyViewport(GlFunctions& gl, const D3DVIEWPORT9& viewport, unsigned targetHeight);
void applyRenderState(GlFunctions& gl, const DeviceState& state);

}  // namespace engine::device
