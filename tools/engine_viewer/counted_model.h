#pragma once
// The machine model of the viewer's scenes that run the redraw thread: it
// prints the renderer and one line per frame up to the wanted frame, whose
// pixels it reads back there, then leaves the last frame to be saved.
#include "scene_extras.h"
#include "viewer_options.h"

#include <engine/machine_model.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

namespace engine_viewer {

class CountedModel : public CMachineModel {
public:
    // frames 0: draws on without counting (a person is looking).
    // extras: what --shadows and --particles add, or null.
    explicit CountedModel(unsigned frames, SceneExtras* extras = nullptr) : wanted_(frames), extras_(extras) {}

    void Render() override;
    void OnFrameMove(float seconds) override;
    void OnRender() override;

    // Waits up to a minute for the wanted frame, calling whileWaiting between
    // checks; false when the device never drew it.
    bool WaitForLastFrame(const std::function<void()>& whileWaiting);
    // Saves the last frame as options.screenshot when one is asked for; the
    // exit status of the tool.
    int SaveLastFrame(const Options& options) const;

private:
    const unsigned wanted_;
    SceneExtras* const extras_;
    unsigned drawn_ = 0;
    std::atomic<bool> done_{false};
    std::vector<std::uint32_t> pixels_;  // written before done_ is set
    UINT width_ = 0;
    UINT height_ = 0;
};

// The host's way of setting up the view: a perspective main camera at eye
// looking at at (near 1, far 3000) kept at its radius, an orthographic one
// last for 2D, one directional light, the frame rate and the axis triad.
// With extras, their light comes first, lightHeight above the origin.
void SetUpHostView(CMachineModel& model, D3DXVECTOR3 eye, D3DXVECTOR3 at, const SceneExtras* extras = nullptr,
                   float lightHeight = 0.0f);

}  // namespace engine_viewer
