/*
 * Makes a temporary context on an offscreen surface, reads the limits and renderer name from it,
 * and fills the capability record. Every early return hands back the untouched default record,
 * which callers read as no adapter.
 */
#include "device/gl_capabilities.h"

#include "device/device_caps.h"

#include "device/gl_functions.h"
#include "device/render_surface_registry.h"

#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLVersionFunctionsFactory>
#include <QScreen>

namespace engine::device {

DeviceCapabilities probeGlCapabilities() {
    DeviceCapabilities result;
    // Qt needs a GUI application before it can make surfaces or contexts; a missing application
    // object ends here too.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return result;
    QOffscreenSurface surface;
    surface.setFormat(deviceSurfaceFormat());
    surface.create();
    QOpenGLContext context;
    context.setFormat(deviceSurfaceFormat());
    if (!context.create() || !context.makeCurrent(&surface)) return result;
    const QSurfaceFormat format = context.format();
    auto* gl = QOpenGLVersionFunctionsFactory::get<GlFunctions>(&context);
    // Pairs compare major first, then minor: 3.2 is refused, 3.3 and 4.0 pass.
    if (std::make_pair(format.majorVersion(), format.minorVersion()) < std::make_pair(3, 3) || !gl ||
        !gl->initializeOpenGLFunctions()) {
        context.doneCurrent();
        return result;
    }
    GLint maxSamples = 0, maxTexture = 0;
    gl->glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    gl->glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTexture);
    // The driver owns this string, so it is copied while the context is still current.
    result.adapterDescription = reinterpret_cast<const char*>(gl->glGetString(GL_RENDERER));
    context.doneCurrent();

    result.caps = CommonDeviceCaps(static_cast<DWORD>(maxTexture));
    result.caps.DeviceType = D3DDEVTYPE_HAL;
    result.depthFormats = {D3DFMT_D24S8, D3DFMT_D24X8, D3DFMT_D16};
    result.maxSamples = static_cast<DWORD>(maxSamples);
    result.displayMode.Format = D3DFMT_X8R8G8B8;
    // Without a screen the mode keeps its default size and rate, and the probe still succeeds.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        result.displayMode.Width = static_cast<UINT>(screen->size().width());
        result.displayMode.Height = static_cast<UINT>(screen->size().height());
        result.displayMode.RefreshRate = static_cast<UINT>(screen->refreshRate());
    }
    return result;
}

}  // namespace engine::device
