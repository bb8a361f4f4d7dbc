#pragma once
// The model scene: a .x model drawn by the machine model in a render window,
// the camera in front of it at the model's initial camera position, frames
// picked on left presses. With --frames it draws that many frames, saves the
// last, then clicks at each --click point and prints one line per click: the
// picked frame's name or "none". Without --frames the window stays open for
// a person to try until it is closed.
#include "viewer_options.h"

namespace engine_viewer {

// The exit status of the tool.
int RunModelScene(const Options& options);

}  // namespace engine_viewer
