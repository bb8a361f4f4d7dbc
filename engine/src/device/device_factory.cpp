/*
 * Answers what the adapter can do and creates GL devices, through one installed factory or a
 * built-in GL one when none is installed. The queries are written once in the base class and read
 * everything from Capabilities(), so another factory changes their answers by overriding that one
 * method. Only adapter 0 exists. The GL factory probes on first use and keeps the record for later
 * calls.
 */
#include <engine/device_factory.h>

#include <engine/gl_device.h>

#include "device/gl_capabilities.h"

#include <algorithm>
#include <atomic>

namespace {

bool knownAdapter(UINT adapter, D3DDEVTYPE type) { return adapter == 0 && type == D3DDEVTYPE_HAL; }

bool isColourFormat(D3DFORMAT format) { return format == D3DFMT_A8R8G8B8 || format == D3DFMT_X8R8G8B8; }

class GlDeviceFactory final : public DeviceFactory {
public:
    // The first call must come from a thread that may make a GL context, since it runs the probe.
    // An empty result from a failed probe is kept as well, so later calls do not try again.
    const DeviceCapabilities& Capabilities() override {
        if (!probed_) {
            capabilities_ = engine::device::probeGlCapabilities();
            probed_ = true;
        }
        return capabilities_;
    }

    HRESULT CreateDevice(UINT adapter, D3DDEVTYPE type, HWND window, DWORD, D3DPRESENT_PARAMETERS* parameters,
                         RenderDevice** out) override {
        if (!out || !parameters) return D3DERR_INVALIDCALL;
        *out = nullptr;
        if (!knownAdapter(adapter, type)) return D3DERR_NOTAVAILABLE;
        // A failed probe leaves the caps at zero, while a successful one sets a non-zero vertex
        // index limit, so this field tells whether there is an adapter.
        if (Capabilities().caps.MaxVertexIndex == 0) return D3DERR_NOTAVAILABLE;
        GlDevice* device = nullptr;
        const HRESULT result = GlDevice::Create(window, Capabilities().caps, *parameters, &device);
        *out = device;
        return result;
    }

private:
    bool probed_ = false;
    DeviceCapabilities capabilities_;
};

GlDeviceFactory& glFactory() {
    static GlDeviceFactory factory;
    return factory;
}

// Not owned: whoever installs a factory keeps it alive while it is installed.
std::atomic<DeviceFactory*> installed{nullptr};

}  // namespace

DeviceFactory& CurrentDeviceFactory() {
    DeviceFactory* factory = installed.load();
    return factory ? *factory : glFactory();
}

// Null brings the built-in GL factory back.
void SetDeviceFactory(DeviceFactory* factory) { installed = factory; }

HRESULT DeviceFactory::GetAdapterDescription(UINT adapter, std::string* description) {
    if (!description || adapter != 0) return D3DERR_INVALIDCALL;
    *description = Capabilities().adapterDescription;
    return S_OK;
}

HRESULT DeviceFactory::GetDeviceCaps(UINT adapter, D3DDEVTYPE type, D3DCAPS9* caps) {
    if (!caps || adapter != 0) return D3DERR_INVALIDCALL;
    if (type != D3DDEVTYPE_HAL) return D3DERR_NOTAVAILABLE;
    *caps = Capabilities().caps;
    return S_OK;
}

HRESULT DeviceFactory::GetAdapterDisplayMode(UINT adapter, D3DDISPLAYMODE* mode) {
    if (!mode || adapter != 0) return D3DERR_INVALIDCALL;
    *mode = Capabilities().displayMode;
    return S_OK;
}

HRESULT DeviceFactory::CheckDeviceFormat(UINT adapter, D3DDEVTYPE type, D3DFORMAT adapterFormat, DWORD usage,
                                         D3DRESOURCETYPE, D3DFORMAT checkFormat) {
    if (!knownAdapter(adapter, type) || !isColourFormat(adapterFormat)) return D3DERR_NOTAVAILABLE;
    const auto& depth = Capabilities().depthFormats;
    // Depth use is decided by the probed list alone; any other use accepts just the two 32-bit
    // colour formats.
    if (usage & D3DUSAGE_DEPTHSTENCIL)
        return std::find(depth.begin(), depth.end(), checkFormat) != depth.end() ? S_OK : D3DERR_NOTAVAILABLE;
    return isColourFormat(checkFormat) ? S_OK : D3DERR_NOTAVAILABLE;
}

HRESULT DeviceFactory::CheckDeviceMultiSampleType(UINT adapter, D3DDEVTYPE type, D3DFORMAT, BOOL,
                                                  D3DMULTISAMPLE_TYPE samples, DWORD* qualityLevels) {
    if (!knownAdapter(adapter, type)) return D3DERR_NOTAVAILABLE;
    const DWORD count = samples;
    // Counts 0 and 1 pass whatever the adapter says. With maxSamples 4, a request for 4 passes
    // with one quality level, and 8 fails with zero levels.
    const bool ok = count <= 1 || count <= Capabilities().maxSamples;
    if (qualityLevels) *qualityLevels = ok ? 1 : 0;
    return ok ? S_OK : D3DERR_NOTAVAILABLE;
}

HRESULT DeviceFactory::CheckDepthStencilMatch(UINT adapter, D3DDEVTYPE type, D3DFORMAT adapterFormat,
                                              D3DFORMAT renderTarget, D3DFORMAT depthFormat) {
    if (!knownAdapter(adapter, type) || !isColourFormat(adapterFormat) || !isColourFormat(renderTarget))
        return D3DERR_NOTAVAILABLE;
    const auto& depth = Capabilities().depthFormats;
    return std::find(depth.begin(), depth.end(), depthFormat) != depth.end() ? S_OK : D3DERR_NOTAVAILABLE;
}
