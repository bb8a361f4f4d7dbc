#pragma once
// The capability record of the OpenGL backend, probed with a short-lived
// context on the calling thread (the GUI thread, before any render thread).
#include <engine/device_factory.h>

namespace engine::device {

// All zero (no adapter) when no 3.3 core context can be made.
DeviceCapabilities probeGlCapabilities();

}  // namespace engine::device
