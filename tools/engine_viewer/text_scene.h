#pragma once
// The text scene: the scene manager's own text object draws the --text line
// on its text panel in (100, 50)-(300, 70), in the 2D camera, as the machine
// model draws its tip text.
#include "viewer_options.h"

#include <platform/wintypes.h>

namespace engine_viewer {

// Creates the scene's device on window (registered here at the options'
// size) and draws the frames; 0 on success.
int runTextScene(HWND window, const Options& options);

}  // namespace engine_viewer
