/*
 * Counts the frames a model draws, reads back the pixels of the wanted one and saves them, and
 * sets up cameras, lights and overlays for such a model. Render runs on the drawing side while
 * WaitForLastFrame polls from another thread; the atomic done_ flag is the handover between them.
 * SaveLastFrame therefore belongs after a wait that returned true.
 */
#include "counted_model.h"

#include <engine/screenshot.h>

#include <engine/d3dx_math.h>
#include <engine/gl_device.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

namespace engine_viewer {

void CountedModel::Render() {
    CMachineModel::Render();
    // Once done_ is set the model goes on drawing, but the saved pixels are not touched again.
    if (wanted_ == 0 || IsDeviceLost() || done_) return;
    auto* device = static_cast<GlDevice*>(GetDevice());
    if (drawn_ == 0) std::printf("renderer: %s\n", device->RendererName().c_str());
    std::printf("frame %u\n", ++drawn_);
    if (drawn_ == wanted_) {
        pixels_ = device->ReadPixels(&width_, &height_);
        // Set last: a thread that sees true also sees the finished pixels and size.
        done_ = true;
    }
}

void CountedModel::OnFrameMove(float seconds) {
    if (extras_ != nullptr) extras_->frameMove(seconds);
}

void CountedModel::OnRender() {
    if (extras_ != nullptr) extras_->render(*this);
}

bool CountedModel::WaitForLastFrame(const std::function<void()>& whileWaiting) {
    // A steady clock keeps the limit at 60 seconds even if the system time is changed.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!done_ && std::chrono::steady_clock::now() < limit) {
        if (whileWaiting) whileWaiting();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (!done_) std::fprintf(stderr, "engine_viewer: the device cannot draw\n");
    return done_;
}

int CountedModel::SaveLastFrame(const Options& options) const {
    // No screenshot asked for counts as success.
    if (options.screenshot.empty()) return 0;
    std::string error;
    if (!engine::saveScreenshot(options.screenshot, pixels_, width_, height_, error)) {
        std::fprintf(stderr, "engine_viewer: %s\n", error.c_str());
        return 1;
    }
    std::printf("screenshot: %s\n", options.screenshot.c_str());
    return 0;
}

void SetUpHostView(CMachineModel& model, D3DXVECTOR3 eye, D3DXVECTOR3 at, const SceneExtras* extras,
                   float lightHeight) {
    // Far enough for a model as large as the machine, seen from three radii.
    D3DXVECTOR3 toTarget = at - eye;
    // Twice the viewing distance, but at least 3000: a distance of 1000 keeps 3000, one of 2000
    // gives 4000.
    const float farPlane = std::max(3000.0f, 2.0f * D3DXVec3Length(&toTarget));
    model.CreateCamera(eye, at, D3DXVECTOR3(0, 1, 0), 1.0f, farPlane, false, 0, 0);
    model.CreateCamera(D3DXVECTOR3(0, 0, -100), D3DXVECTOR3(0, 0, 0), D3DXVECTOR3(0, 1, 0), 1.0f, 3000.0f, true, 0,
                       0);
    model.m_Camera.SetRadius(0);
    if (extras != nullptr) extras->addLight(model, lightHeight);
    D3DLIGHT9 light;
    light.Type = D3DLIGHT_DIRECTIONAL;
    light.Diffuse = D3DCOLORVALUE{1.0f, 1.0f, 1.0f, 1.0f};
    light.Ambient = D3DCOLORVALUE{0.3f, 0.3f, 0.3f, 1.0f};
    light.Direction = D3DXVECTOR3(0.3f, -0.6f, 1.0f);
    model.CreateLight(light);
    model.ShowFPS(true);
    model.CreateCoord(L"X", L"Y", L"Z");
    model.SetFPSPos();
    // Converted to signed first, so that a back buffer narrower than 60 gives a negative position
    // instead of wrapping round. At 1280 by 720 the triad sits at 1220, 675.
    const auto width = static_cast<int>(model.m_d3dpp.BackBufferWidth);
    const auto height = static_cast<int>(model.m_d3dpp.BackBufferHeight);
    model.SetCoordPos(width - 60, height - 45, -100.0f);
}

}  // namespace engine_viewer
