// engine_viewer: draws a test scene through the engine's OpenGL device on an
// offscreen surface (or a model in a render window) and saves the last
// frame. Prints "renderer: <name>", then one line per frame and the
// screenshot's name (the model scene then one line per click).
#include "frame_loop.h"
#include "lit_triangle_scene.h"
#include "model_scene.h"
#include "text_scene.h"
#include "tree_scene.h"
#include "viewer_options.h"

#include <engine/device_factory.h>
#include <engine/gl_device.h>
#include <engine/render_surface.h>

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>

namespace {

// Any handle will do for a surface that has no window.
HWND viewerWindow() {
    static char tag;
    return reinterpret_cast<HWND>(&tag);
}

int run(const engine_viewer::Options& options) {
    if (options.scene == "text") return engine_viewer::runTextScene(viewerWindow(), options);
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
            status = engine_viewer::drawFrames(device, options, [&] { scene.render(device); });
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
    if (options->scene == "model") return engine_viewer::RunModelScene(*options);
    return options->scene == "tree" ? engine_viewer::RunTreeScene(*options) : run(*options);
}
