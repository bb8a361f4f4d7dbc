#pragma once
// The viewer's frames: prints the renderer, draws the given number of
// frames (one line each) and saves the last one as the screenshot.
#include "viewer_options.h"

#include <engine/gl_device.h>

#include <functional>

namespace engine_viewer {

// render draws one frame's contents between BeginScene and EndScene (the
// caller clears). 0 on success, 1 after a message on stderr.
int drawFrames(GlDevice& device, const Options& options, const std::function<void()>& render);

}  // namespace engine_viewer
