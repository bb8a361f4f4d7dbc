/*
 * Maps window handles to the surfaces that frames are rendered for, together with their sizes. A
 * handle is registered as offscreen or as a real window, looked up through findSurface(), and
 * removed by UnregisterSurface(). One mutex guards the map, while the sizes are atomics that are
 * read and written after it is released.
 */
#include <engine/render_surface.h>

#include "device/render_surface_registry.h"

#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QSurfaceFormat>
#include <QWindow>

#include <map>
#include <mutex>

namespace engine::device {

namespace {
std::mutex registryMutex;
// Callers must hold registryMutex for as long as they use the returned reference.
std::map<HWND, std::shared_ptr<RenderSurface>>& registry() {
    static std::map<HWND, std::shared_ptr<RenderSurface>> surfaces;
    return surfaces;
}
}  // namespace

std::shared_ptr<RenderSurface> findSurface(HWND window) {
    std::lock_guard lock(registryMutex);
    const auto it = registry().find(window);
    // Returns a shared copy, so the entry stays alive for the caller even if the window is
    // unregistered meanwhile.
    return it == registry().end() ? nullptr : it->second;
}

QSurfaceFormat deviceSurfaceFormat() {
    QSurfaceFormat format;
    format.setVersion(3, 3);
    format.setProfile(QSurfaceFormat::CoreProfile);
    format.setDepthBufferSize(24);
    format.setStencilBufferSize(8);
    format.setSwapInterval(1);
    return format;
}

}  // namespace engine::device

bool RegisterOffscreenSurface(HWND window, UINT width, UINT height) {
    using namespace engine::device;
    if (width == 0 || height == 0) return false;
    auto surface = std::make_shared<RenderSurface>();
    surface->width = width;
    surface->height = height;
    // With no application, or one that is not a GUI application, the size is still registered and
    // the surface pointer stays null.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        auto offscreen = std::make_shared<QOffscreenSurface>();
        offscreen->setFormat(deviceSurfaceFormat());
        offscreen->create();
        surface->surface = offscreen;
    }
    std::lock_guard lock(registryMutex);
    // emplace leaves an existing entry alone, so registering a handle twice returns false and
    // keeps the first surface.
    return registry().emplace(window, std::move(surface)).second;
}

bool RegisterWindowSurface(HWND window, QWindow* surface, UINT width, UINT height) {
    using namespace engine::device;
    if (!surface) return false;
    auto registered = std::make_shared<RenderSurface>();
    registered->width = width;
    registered->height = height;
    // The window owns itself; the registration only borrows it.
    registered->surface = std::shared_ptr<QSurface>(surface, [](QSurface*) {});
    registered->isWindow = true;
    std::lock_guard lock(registryMutex);
    return registry().emplace(window, std::move(registered)).second;
}

void SetSurfaceSize(HWND window, UINT width, UINT height) {
    const auto surface = engine::device::findSurface(window);
    // Offscreen surfaces keep the size they were registered with.
    if (!surface || !surface->isWindow) return;
    surface->width = width;
    surface->height = height;
}

void UnregisterSurface(HWND window) {
    std::shared_ptr<engine::device::RenderSurface> surface;
    {
        std::lock_guard lock(engine::device::registryMutex);
        const auto it = engine::device::registry().find(window);
        if (it == engine::device::registry().end()) return;
        // Moved out so that, if this was the last owner, the surface is destroyed after the lock
        // is released and not while other threads wait for it.
        surface = std::move(it->second);
        engine::device::registry().erase(it);
    }
}

bool GetSurfaceSize(HWND window, UINT* width, UINT* height) {
    const auto surface = engine::device::findSurface(window);
    if (!surface || !width || !height) return false;
    *width = surface->width;
    *height = surface->height;
    return true;
}
