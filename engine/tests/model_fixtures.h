#pragma once
// Shared by the model tests: the hand-written .x files and a recording device.
#include <engine/recording_device.h>

#include <filesystem>
#include <string>

namespace engine_test {

inline std::filesystem::path XFixture(const std::string& name) {
    return std::filesystem::path(NCSIM_SOURCE_DIR) / "engine/tests/fixtures/x" / name;
}

struct RecordingDeviceRef {
    RecordingDevice* device;
    RecordingDeviceRef() {
        D3DPRESENT_PARAMETERS parameters;
        parameters.BackBufferWidth = 64;
        parameters.BackBufferHeight = 64;
        RecordingDeviceFactory factory;
        device = RecordingDevice::Create(factory.capabilities.caps, parameters);
    }
    ~RecordingDeviceRef() { device->Release(); }
    RecordingDeviceRef(const RecordingDeviceRef&) = delete;
    RecordingDeviceRef& operator=(const RecordingDeviceRef&) = delete;
    RecordingDevice* operator->() { return device; }
};

}  // namespace engine_test
