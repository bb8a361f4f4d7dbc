#pragma once
// DeviceFactory: what the scene code asks before and when it creates its
// device (adapters, capabilities, formats, multisampling), and the creation
// itself. The default factory makes OpenGL devices; tests install the
// recording factory (recording_device.h) to get recording devices instead.
#include <engine/engine_api.h>
#include <engine/render_types.h>

#include <string>
#include <vector>

class RenderDevice;

// What a factory's one adapter offers.
struct DeviceCapabilities {
    D3DCAPS9 caps;
    std::string adapterDescription;
    D3DDISPLAYMODE displayMode;
    std::vector<D3DFORMAT> depthFormats;  // usable depth-stencil formats
    DWORD maxSamples = 0;                 // highest multisample count, 0 for none
};

class ENGINE_API DeviceFactory {
public:
    virtual ~DeviceFactory() = default;

    // The capability record; probed once by the GL factory.
    virtual const DeviceCapabilities& Capabilities() = 0;
    // S_OK or a failure code; out receives one reference.
    virtual HRESULT CreateDevice(UINT adapter, D3DDEVTYPE type, HWND window, DWORD behaviour,
                                 D3DPRESENT_PARAMETERS* parameters, RenderDevice** out) = 0;

    // The queries answered from Capabilities(): one adapter, HAL only.
    UINT GetAdapterCount() { return 1; }
    HRESULT GetAdapterDescription(UINT adapter, std::string* description);
    HRESULT GetDeviceCaps(UINT adapter, D3DDEVTYPE type, D3DCAPS9* caps);
    HRESULT GetAdapterDisplayMode(UINT adapter, D3DDISPLAYMODE* mode);
    HRESULT CheckDeviceFormat(UINT adapter, D3DDEVTYPE type, D3DFORMAT adapterFormat, DWORD usage,
                              D3DRESOURCETYPE resourceType, D3DFORMAT checkFormat);
    HRESULT CheckDeviceMultiSampleType(UINT adapter, D3DDEVTYPE type, D3DFORMAT surfaceFormat, BOOL windowed,
                                       D3DMULTISAMPLE_TYPE samples, DWORD* qualityLevels);
    HRESULT CheckDepthStencilMatch(UINT adapter, D3DDEVTYPE type, D3DFORMAT adapterFormat, D3DFORMAT renderTarget,
                                   D3DFORMAT depthFormat);
};

// The factory in use: the one installed, else the OpenGL factory.
ENGINE_API DeviceFactory& CurrentDeviceFactory();
// Installs factory (null goes back to OpenGL); the caller keeps it alive while installed.
ENGINE_API void SetDeviceFactory(DeviceFactory* factory);
