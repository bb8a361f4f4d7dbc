/*
 * Builds a device from a fresh factory's capabilities and a given back buffer size, lends it
 * through the arrow operator and gives up its one reference on destruction. Copies are forbidden
 * because two owners would release the same reference twice.
 */
#pragma once
// A recording device owned by one test, released at its end.
#include <engine/recording_device.h>

namespace engine_test {

struct RecordingDeviceRef {
    RecordingDevice* device;
    explicit RecordingDeviceRef(UINT width = 64, UINT height = 64) {
        D3DPRESENT_PARAMETERS parameters;
        parameters.BackBufferWidth = width;
        parameters.BackBufferHeight = height;
        RecordingDeviceFactory factory;
        device = RecordingDevice::Create(factory.capabilities.caps, parameters);
    }
    ~RecordingDeviceRef() { device->Release(); }
    RecordingDeviceRef(const RecordingDeviceRef&) = delete;
    RecordingDeviceRef& operator=(const RecordingDeviceRef&) = delete;
    RecordingDevice* operator->() { return device; }
};

}  // namespace engine_test
