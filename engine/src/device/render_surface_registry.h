#pragma once
// The registry behind render_surface.h.
#include <platform/wintypes.h>

#include <atomic>
#include <memory>

class QSurface;
class QSurfaceFormat;

namespace engine::device {

struct RenderSurface {
    // A window's size follows it on the GUI thread while the redraw thread presents.
    std::atomic<UINT> width{0};
    std::atomic<UINT> height{0};
    // What a GL context is made current on; null without a GUI application.
    std::shared_ptr<QSurface> surface;
    bool isWindow = false;  // Present shows the frame on it
};

std::shared_ptr<RenderSurface> findSurface(HWND window);
// 3.3 core, D24S8, swap interval 1: what every device context asks for.
QSurfaceFormat deviceSurfaceFormat();

}  // namespace engine::device
