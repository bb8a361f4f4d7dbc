/*
 * Draws a fixed number of frames on the calling thread, each through BeginScene, the caller's
 * render, EndScene, Present and a buffer swap, and saves the last. A failed begin or present ends
 * the run with 1 and no screenshot.
 */
#include "frame_loop.h"

#include <engine/screenshot.h>

#include <cstdio>
#include <thread>
#include <vector>

namespace engine_viewer {

int drawFrames(GlDevice& device, const Options& options, const std::function<void()>& render) {
    std::printf("renderer: %s\n", device.RendererName().c_str());
    std::vector<std::uint32_t> pixels;
    UINT width = 0, height = 0;
    for (unsigned frame = 0; frame < options.frames; ++frame) {
        if (FAILED(device.BeginScene())) {
            std::fprintf(stderr, "engine_viewer: device lost\n");
            return 1;
        }
        render();
        device.EndScene();
        // Read before Present, after which the back buffer need not keep its contents. With 3
        // frames this happens at index 2.
        if (frame + 1 == options.frames) pixels = device.ReadPixels(&width, &height);
        if (FAILED(device.Present(nullptr, nullptr, nullptr, nullptr))) return 1;
        // Sleeps for as long as the swap asks, which paces the loop.
        std::this_thread::sleep_for(device.SwapBuffers());
        std::printf("frame %u\n", frame + 1);
    }
    if (options.screenshot.empty()) return 0;
    std::string error;
    if (!engine::saveScreenshot(options.screenshot, pixels, width, height, error)) {
        std::fprintf(stderr, "engine_viewer: %s\n", error.c_str());
        return 1;
    }
    std::printf("screenshot: %s\n", options.screenshot.c_str());
    return 0;
}

}  // namespace engine_viewer
