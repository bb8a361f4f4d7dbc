#pragma once
// GlDevice: the render device on OpenGL 3.3 core. Frames draw into a
// device-owned framebuffer (RGBA8 colour, 24-bit depth with 8-bit stencil,
// the chosen samples); Present copies it to the window and tests read it back.
//
// Only the thread holding a RenderThreadScope calls GL: the scope creates the
// context there and makes it current, and at its end deletes every GL object
// and the context. Resources and state change on any thread under the engine
// mutex; the render thread uploads changed data before the draw that uses it
// and frees the GL copies of released resources at its next frame.
#include <engine/render_device.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class ENGINE_API GlDevice final : public RenderDevice {
public:
    // A device on the surface registered for window (render_surface.h), with
    // the back-buffer size and multisampling of parameters (a zero size takes
    // the surface's). D3DERR_NOTAVAILABLE without a surface or a GUI application.
    static HRESULT Create(HWND window, const D3DCAPS9& caps, const D3DPRESENT_PARAMETERS& parameters,
                          GlDevice** out);

    // The last frame drawn, 0xAARRGGBB per pixel, top row first (render thread).
    std::vector<std::uint32_t> ReadPixels(UINT* width, UINT* height);
    // GL_RENDERER of the context; empty before a RenderThreadScope made one.
    std::string RendererName() const;
    // GL buffers, textures, vertex arrays, programs and framebuffers alive.
    std::size_t LiveGlObjectCount() const;
    // Benchmarks draw as fast as they can: SwapBuffers never asks to sleep.
    void SetUncapped(bool uncapped);
    // Benchmarks: returns when every command given so far has been carried
    // out, so that a frame's time includes its drawing (render thread).
    void Finish();
    // Tests: behave as after a context reset notification, so that the
    // loss and re-creation path can run on a driver that never loses.
    void SimulateContextLoss();

private:
    friend class RenderThreadScope;
    struct Impl;
    GlDevice(const D3DCAPS9& caps, const D3DPRESENT_PARAMETERS& parameters, std::unique_ptr<Impl> impl);
    ~GlDevice() override;

    bool onRenderThread() const override;
    HRESULT doTestCooperativeLevel() override;
    HRESULT doReset(const D3DPRESENT_PARAMETERS& parameters) override;
    HRESULT doBeginScene() override;
    HRESULT doClear(DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR colour, float z, DWORD stencil) override;
    HRESULT doDraw(const DrawRequest& request) override;
    HRESULT doPresent() override;
    std::chrono::nanoseconds doSwapBuffers() override;

    std::unique_ptr<Impl> impl_;
};

// Makes the calling thread the device's render thread for its lifetime.
// ok() is false when no 3.3 core context could be made; the device then
// reports itself lost.
class ENGINE_API RenderThreadScope {
public:
    explicit RenderThreadScope(GlDevice& device);
    ~RenderThreadScope();
    RenderThreadScope(const RenderThreadScope&) = delete;
    RenderThreadScope& operator=(const RenderThreadScope&) = delete;
    bool ok() const { return ok_; }

private:
    GlDevice& device_;
    bool ok_ = false;
};
