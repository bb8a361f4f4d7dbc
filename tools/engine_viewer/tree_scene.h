#pragma once
// The tree scene: a generated two-node model tree (a machine block with a
// table block as its child) drawn by the machine model on its own redraw
// thread, with the frame rate and the axis triad in the bottom-right corner.
#include "viewer_options.h"

namespace engine_viewer {

// Draws options.frames frames on the redraw thread and saves the last one;
// the exit status of the tool.
int RunTreeScene(const Options& options);

}  // namespace engine_viewer
