#pragma once
// A machine model on a recording device, for the tree, model and thread
// tests: the device is created through the recording factory on a
// registered offscreen surface, with one camera and one light.
#include "model_fixtures.h"

#include <engine/machine_model.h>
#include <engine/recording_device.h>
#include <engine/render_surface.h>

#include <cstdint>
#include <memory>

namespace engine_test {

inline HWND nextSceneWindow() {
    static std::uintptr_t next = 0x6A000;
    return reinterpret_cast<HWND>(++next);
}

template <class Model>
class MachineScene {
public:
    explicit MachineScene(UINT width = 320, UINT height = 240) : window_(nextSceneWindow()) {
        SetDeviceFactory(&factory);
        RegisterOffscreenSurface(window_, width, height);
        model = std::make_unique<Model>();
        created = model->CreateTheD3DDevice(window_, false);
        if (!created) return;
        model->CreateCamera(D3DXVECTOR3(0, 0, -50), D3DXVECTOR3(0, 0, 0), D3DXVECTOR3(0, 1, 0), 1.0f, 3000.0f,
                            false, 0, 0);
        D3DLIGHT9 light;
        light.Type = D3DLIGHT_POINT;
        light.Position = D3DXVECTOR3(10.0f, 20.0f, -30.0f);
        model->CreateLight(light);
        device()->ClearCalls();
    }
    ~MachineScene() {
        model.reset();
        UnregisterSurface(window_);
        SetDeviceFactory(nullptr);
    }
    MachineScene(const MachineScene&) = delete;
    MachineScene& operator=(const MachineScene&) = delete;

    RecordingDevice* device() { return factory.Devices().empty() ? nullptr : factory.Devices().back(); }

    RecordingDeviceFactory factory;
    std::unique_ptr<Model> model;
    bool created = false;

private:
    HWND window_;
};

}  // namespace engine_test
