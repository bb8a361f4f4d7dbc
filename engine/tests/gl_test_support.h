#pragma once
// What the OpenGL device tests share: the GUI application, the skip rule
// (no 3.3 context: skip, or fail when NCSIM_REQUIRE_GL=1), a device on an
// offscreen surface whose render thread is the test's own thread, buffers
// from vertex lists and pixel probes.
#include <engine/device_factory.h>
#include <engine/gl_device.h>
#include <engine/render_surface.h>

#include <gtest/gtest.h>
#include <testing/gui_application.h>

#include <QGuiApplication>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace engine_test {

// A position with a vertex colour: the unlit vertex the GL tests draw most.
struct ColourVertex {
    float x, y, z;
    D3DCOLOR colour;
};
constexpr DWORD kColourFVF = D3DFVF_XYZ | D3DFVF_DIFFUSE;

// The application stays until the process ends: closing its display would
// unload the GL driver before the leak check, which then cannot tell the
// driver's own allocations from ours.
using testing_support::ensureGuiApplication;

inline bool glAvailable() {
    // Without a display the GUI application cannot start at all.
    if (!QCoreApplication::instance() && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) return false;
    ensureGuiApplication();
    return CurrentDeviceFactory().Capabilities().caps.MaxVertexIndex != 0;
}

#define SKIP_WITHOUT_GL()                                                             \
    do {                                                                              \
        if (!engine_test::glAvailable()) {                                            \
            const char* require = std::getenv("NCSIM_REQUIRE_GL");                    \
            if (require && std::string(require) == "1") FAIL() << "no OpenGL 3.3 core"; \
            GTEST_SKIP() << "no OpenGL 3.3 core context";                             \
        }                                                                             \
    } while (0)

constexpr std::uint32_t kClearColour = 0xFF2D32AAu;

// A device on a fresh offscreen surface, drawn from the calling thread.
class GlDeviceFixture {
public:
    GlDeviceFixture(UINT width, UINT height, D3DMULTISAMPLE_TYPE samples = D3DMULTISAMPLE_NONE)
        : window_(reinterpret_cast<HWND>(nextWindow())) {
        EXPECT_TRUE(RegisterOffscreenSurface(window_, width, height));
        D3DPRESENT_PARAMETERS parameters;
        parameters.BackBufferWidth = width;
        parameters.BackBufferHeight = height;
        parameters.MultiSampleType = samples;
        parameters.EnableAutoDepthStencil = TRUE;
        parameters.AutoDepthStencilFormat = D3DFMT_D24S8;
        RenderDevice* device = nullptr;
        EXPECT_EQ(CurrentDeviceFactory().CreateDevice(0, D3DDEVTYPE_HAL, window_, 0, &parameters, &device), S_OK);
        device_ = static_cast<GlDevice*>(device);
        scope_ = std::make_unique<RenderThreadScope>(*device_);
        EXPECT_TRUE(scope_->ok());
    }
    ~GlDeviceFixture() {
        scope_.reset();
        device_->Release();
        UnregisterSurface(window_);
    }
    GlDevice& device() { return *device_; }

    // Clears to the test colour with depth 1 and stencil 0, inside BeginScene.
    void begin(std::uint32_t colour = kClearColour) {
        ASSERT_EQ(device_->BeginScene(), S_OK);
        ASSERT_EQ(device_->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL, colour, 1.0f, 0),
                  S_OK);
    }
    // Ends the scene, presents and reads the frame back.
    void end() {
        ASSERT_EQ(device_->EndScene(), S_OK);
        ASSERT_EQ(device_->Present(nullptr, nullptr, nullptr, nullptr), S_OK);
        pixels_ = device_->ReadPixels(&width_, &height_);
    }
    std::uint32_t pixel(int x, int y) const { return pixels_.at(static_cast<std::size_t>(y) * width_ + x); }
    const std::vector<std::uint32_t>& pixels() const { return pixels_; }
    // Pixels of the last frame that differ from colour.
    std::size_t countNot(std::uint32_t colour) const {
        std::size_t n = 0;
        for (auto p : pixels_) n += (p & 0xFFFFFFu) != (colour & 0xFFFFFFu);
        return n;
    }

    template <typename Vertex>
    VertexBuffer* buffer(const std::vector<Vertex>& vertices, DWORD fvf) {
        VertexBuffer* vb = nullptr;
        const UINT bytes = static_cast<UINT>(vertices.size() * sizeof(Vertex));
        EXPECT_EQ(device_->CreateVertexBuffer(bytes, D3DUSAGE_WRITEONLY, fvf, D3DPOOL_MANAGED, &vb), S_OK);
        void* data = nullptr;
        EXPECT_EQ(vb->Lock(0, 0, &data, 0), S_OK);
        std::memcpy(data, vertices.data(), bytes);
        vb->Unlock();
        return vb;
    }
    // Binds vertices as stream 0 with fvf and draws them as a triangle list.
    template <typename Vertex>
    void drawTriangles(const std::vector<Vertex>& vertices, DWORD fvf) {
        VertexBuffer* vb = buffer(vertices, fvf);
        device_->SetFVF(fvf);
        device_->SetStreamSource(0, vb, 0, sizeof(Vertex));
        EXPECT_EQ(device_->DrawPrimitive(D3DPT_TRIANGLELIST, 0, static_cast<UINT>(vertices.size() / 3)), S_OK);
        device_->SetStreamSource(0, nullptr, 0, 0);
        vb->Release();
    }

private:
    static std::uintptr_t nextWindow() {
        static std::uintptr_t next = 0x1000;
        return next += 0x10;
    }
    HWND window_;
    GlDevice* device_ = nullptr;
    std::unique_ptr<RenderThreadScope> scope_;
    std::vector<std::uint32_t> pixels_;
    UINT width_ = 0, height_ = 0;
};

// Channels of a 0xAARRGGBB pixel within tolerance of the expected 0..1 colour.
inline ::testing::AssertionResult colourNear(std::uint32_t pixel, float r, float g, float b, int tolerance = 4) {
    const int actual[3] = {int((pixel >> 16) & 0xFF), int((pixel >> 8) & 0xFF), int(pixel & 0xFF)};
    const float expected[3] = {r, g, b};
    for (int i = 0; i < 3; ++i) {
        const int want = int(expected[i] * 255.0f + 0.5f);
        if (std::abs(actual[i] - want) > tolerance) {
            char text[128];
            std::snprintf(text, sizeof text, "pixel 0x%06X, expected (%d, %d, %d)", pixel & 0xFFFFFFu,
                          int(r * 255 + 0.5f), int(g * 255 + 0.5f), int(b * 255 + 0.5f));
            return ::testing::AssertionFailure() << text;
        }
    }
    return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult colourNear(std::uint32_t pixel, std::uint32_t expected, int tolerance = 4) {
    return colourNear(pixel, ((expected >> 16) & 0xFF) / 255.0f, ((expected >> 8) & 0xFF) / 255.0f,
                      (expected & 0xFF) / 255.0f, tolerance);
}

}  // namespace engine_test
