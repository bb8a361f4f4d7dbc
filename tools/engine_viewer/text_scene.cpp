/*
 * Draws the text line on an offscreen surface and returns the status of the frame loop. The
 * surface is registered first, then the scene manager creates its device on it, and
 * RenderThreadScope covers the drawing. drawFrames receives a callback that clears, selects the 2D
 * camera and draws the panel and line. Teardown runs in reverse: text object, scope, scene,
 * surface.
 */
#include "text_scene.h"

#include "frame_loop.h"
#include "lit_triangle_scene.h"

#include <engine/gl_device.h>
#include <engine/render_surface.h>
#include <engine/scene_manager.h>

#include <cstdio>

namespace engine_viewer {

namespace {

// Left, top, right, bottom: a box 200 wide and 20 high.
constexpr RECT kTextRect{100, 50, 300, 70};
constexpr D3DCOLOR kTextColour = 0xFF000000;

}  // namespace

int runTextScene(HWND window, const Options& options) {
    if (!RegisterOffscreenSurface(window, options.width, options.height)) {
        std::fprintf(stderr, "engine_viewer: cannot register the surface\n");
        return 1;
    }
    int status = 0;
    {
        // The enclosing block destroys the scene before the surface is unregistered, on the
        // failure paths too.
        CSceneManager scene;
        if (!scene.CreateTheD3DDevice(window, false)) {
            std::fprintf(stderr, "engine_viewer: no OpenGL 3.3 core device\n");
            status = 1;
        } else {
            auto& device = static_cast<GlDevice&>(*scene.GetDevice());
            // The 2D camera: pixels about the view's centre, y up.
            scene.CreateCamera(D3DXVECTOR3(0.0f, 0.0f, -10.0f), D3DXVECTOR3(0.0f, 0.0f, 0.0f),
                               D3DXVECTOR3(0.0f, 1.0f, 0.0f), 0.1f, 100.0f, true, 0, 0);
            RenderThreadScope scope(device);
            // The pointer is tested before HasFont is called through it, so a scene without a text
            // object ends in the error message.
            if (!scope.ok() || !scene.m_pText || !scene.m_pText->HasFont()) {
                std::fprintf(stderr, "engine_viewer: the device cannot draw text\n");
                status = 1;
            } else {
                scene.m_pText->Resize(static_cast<int>(options.width), static_cast<int>(options.height));
                status = drawFrames(device, options, [&] {
                    device.Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, kClearColour, 1.0f, 0);
                    scene.Sel2DCamera();
                    scene.m_pText->HasPanel(true);
                    scene.m_pText->DrawTextLine(options.text.c_str(), kTextRect, 0, kTextColour);
                });
            }
            // The text object's textures go while the context is current.
            scene.m_pText.reset();
        }
    }
    UnregisterSurface(window);
    return status;
}

}  // namespace engine_viewer
