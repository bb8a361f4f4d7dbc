// engine_viewer: draws a test scene through the engine's OpenGL device on an
// offscreen surface and saves the last frame. Prints "renderer: <name>",
// then one line per frame and the screenshot's name.
#include "lit_triangle_scene.h"
#include "screenshot.h"
#include "tree_scene.h"
#include "viewer_options.h"

#include <engine/device_factory.h>
#include <engine/gl_device.h>
#include <engine/render_surface.h>

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {

// Any handle will do for a surface that has no window.
HWND viewerWindow() {
    static char tag;
    return reinterpret_cast<HWND>(&tag);
}

int run(const engine_viewer::Options& options) {
    if (!RegisterOffscreenSurface(viewerWindow(), options.width, options.height)) {
        std::fprintf(stderr, "engine_viewer: cannot register the surface\n");
        return 1;
    }
    D3DPRESENT_PARAMETERS parameters;
    parameters.BackBufferWidth = options.width;
    parameters.BackBufferHeight = options.height;
    parameters.BackBufferFormat = D3DFMT_X8R8G8B8;
    parameters.EnableAutoDepthStencil = TRUE;
    parameters.AutoDepthStencilFormat = D3DFMT_D24S8;
    RenderDevice* created = nullptr;
    const HRESULT result =
        CurrentDeviceFactory().CreateDevice(0, D3DDEVTYPE_HAL, viewerWindow(), 0, &parameters, &created);
    if (FAILED(result)) {
        std::fprintf(stderr, "engine_viewer: no OpenGL 3.3 core device (0x%08X)\n", static_cast<unsigned>(result));
        UnregisterSurface(viewerWindow());
        return 1;
    }
    auto& device = static_cast<GlDevice&>(*created);
    int status = 0;
    {
        RenderThreadScope scope(device);
        engine_viewer::LitTriangleScene scene;
        if (!scope.ok() || !scene.create(device, options)) {
            std::fprintf(stderr, "engine_viewer: the device cannot draw\n");
            status = 1;
        } else {
            std::printf("renderer: %s\n", device.RendererName().c_str());
            std::vector<std::uint32_t> pixels;
            UINT width = 0, height = 0;
            for (unsigned frame = 0; frame < options.frames && status == 0; ++frame) {
                if (FAILED(device.BeginScene())) {
                    std::fprintf(stderr, "engine_viewer: device lost\n");
                    status = 1;
                    break;
                }
                scene.render(device);
                device.EndScene();
                if (frame + 1 == options.frames) pixels = device.ReadPixels(&width, &height);
                if (FAILED(device.Present(nullptr, nullptr, nullptr, nullptr))) status = 1;
                std::this_thread::sleep_for(device.SwapBuffers());
                std::printf("frame %u\n", frame + 1);
            }
            std::string error;
            if (status == 0 && !options.screenshot.empty()) {
                if (engine_viewer::saveScreenshot(options.screenshot, pixels, width, height, error)) {
                    std::printf("screenshot: %s\n", options.screenshot.c_str());
                } else {
                    std::fprintf(stderr, "engine_viewer: %s\n", error.c_str());
                    status = 1;
                }
            }
        }
        scene.release(device);
    }
    device.Release();
    UnregisterSurface(viewerWindow());
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    const auto options = engine_viewer::parseOptions(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "engine_viewer: %s\n%s\n", error.c_str(), engine_viewer::usage());
        return 2;
    }
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        std::fprintf(stderr, "engine_viewer: no display (run it under xvfb-run -a)\n");
        return 1;
    }
    // The GUI application stays to the end: its display keeps the GL driver loaded.
    static QGuiApplication* app = new QGuiApplication(argc, argv);
    (void)app;
    return options->scene == "tree" ? engine_viewer::RunTreeScene(*options) : run(*options);
}
