#pragma once
// The lit-triangle scene: a clockwise triangle facing the camera, lit by one
// white directional light without ambient light, on the engine's clear colour.
#include <engine/render_device.h>

#include "viewer_options.h"

namespace engine_viewer {

constexpr D3DCOLOR kClearColour = 0xFF2D32AAu;

class LitTriangleScene {
public:
    // Creates the buffer and sets the state; false when the device refuses.
    bool create(RenderDevice& device, const Options& options);
    void render(RenderDevice& device);
    void release(RenderDevice& device);

private:
    VertexBuffer* vertices_ = nullptr;
};

}  // namespace engine_viewer
