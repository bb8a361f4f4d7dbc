/*
 * Brings up the render device with its sound and text, tears them down again, and answers format
 * questions about the adapter. Creation queries the adapter through the device factory, fills the
 * present parameters, derives the capability flags, creates the device and then builds the sound
 * and text objects. The present parameters stay in m_d3dpp as shared state: Reset hands them to
 * the device again, and the camera methods read the back buffer size from them. The format checks
 * use the stored factory, or the current one before creation has stored any.
 */
#include <engine/scene_manager.h>

#include <engine/render_surface.h>
#include <platform/codec.h>

#include <algorithm>
#include <string>

namespace {

constexpr std::size_t kAdapterDescriptionLength = 128;

}  // namespace

CSceneManager::CSceneManager() = default;

CSceneManager::~CSceneManager() {
    // The text object was built on the device, so it goes before the device is released.
    m_pText.reset();
    if (m_pd3dDevice) m_pd3dDevice->Release();
    m_pd3dDevice = nullptr;
    m_Lights.clear();
    for (CEngine_Sound& sound : m_Sounds) sound.ReleaseSoundBuf();
    m_Sounds.clear();
    // The factory is only borrowed from CurrentDeviceFactory, so the pointer is dropped without a
    // release.
    m_pD3D = nullptr;
}

// Any failed step before the device exists shows a message and returns false, leaving m_pd3dDevice
// and m_bDeviceCreated as they were. The factory and the parameters filled so far stay stored.
bool CSceneManager::CreateTheD3DDevice(HWND window, bool fullScreen) {
    m_hWnd = window;
    // Session notifications have no counterpart here: the render thread
    // learns of a lost context from the device itself.
    m_pD3D = &CurrentDeviceFactory();
    DeviceFactory& factory = *m_pD3D;

    HRESULT result = factory.GetDeviceCaps(0, D3DDEVTYPE_HAL, &m_Caps);
    if (FAILED(result)) {
        DisplayErrorMessage(L"GetDeviceCaps", result);
        return false;
    }
    D3DDISPLAYMODE mode;
    result = factory.GetAdapterDisplayMode(0, &mode);
    if (FAILED(result)) {
        DisplayErrorMessage(L"GetAdapterDisplayMode", result);
        return false;
    }
    const DWORD bias = D3DPRASTERCAPS_SLOPESCALEDEPTHBIAS | D3DPRASTERCAPS_DEPTHBIAS;
    // Both bits must be present; an adapter with just one of the two kinds of depth bias counts as
    // having none.
    m_bDepthBias = (m_Caps.RasterCaps & bias) == bias;

    UINT width = 0, height = 0;
    GetSurfaceSize(window, &width, &height);
    m_d3dpp = D3DPRESENT_PARAMETERS{};
    m_d3dpp.BackBufferWidth = width;
    m_d3dpp.BackBufferHeight = height;
    // The back buffer takes the desktop's format, so the later checks compare the adapter format
    // with itself.
    m_d3dpp.BackBufferFormat = mode.Format;
    m_d3dpp.BackBufferCount = 1;
    m_d3dpp.SwapEffect = D3DSWAPEFFECT_DISCARD;
    m_d3dpp.hDeviceWindow = window;
    m_d3dpp.Windowed = fullScreen ? FALSE : TRUE;
    m_d3dpp.FullScreen_RefreshRateInHz = 0;
    m_d3dpp.PresentationInterval = D3DPRESENT_INTERVAL_DEFAULT;
    m_d3dpp.Flags = D3DPRESENTFLAG_DISCARD_DEPTHSTENCIL;
    m_Viewport = D3DVIEWPORT9{0, 0, width, height, 0.0f, 1.0f};

    // One choice settles depth format and sample count together. It has to come before the shadow
    // test and CreateDevice, which both use its results.
    const DepthAndMultisampleChoice choice = ChooseDepthAndMultisample(factory.Capabilities(), m_bAntiAliasWanted);
    m_d3dpp.EnableAutoDepthStencil = choice.autoDepthStencil ? TRUE : FALSE;
    m_d3dpp.AutoDepthStencilFormat = choice.depthFormat;
    m_bAntiAliasSupport = choice.antiAliasSupported;
    m_d3dpp.MultiSampleType = choice.samples;
    m_d3dpp.MultiSampleQuality = choice.quality;

    // The shadow pass marks its volumes in the stencil buffer.
    m_bShadowVolume = IsDeviceAcceptable(&m_Caps, mode.Format, m_d3dpp.BackBufferFormat, m_d3dpp.Windowed, nullptr) &&
                      DepthFormatHasStencil(choice.depthFormat);

    DWORD behaviour = 0;
    const bool hardware = (m_Caps.DevCaps & D3DDEVCAPS_HWTRANSFORMANDLIGHT) &&
                          m_Caps.VertexShaderVersion >= D3DVS_VERSION(1, 1);
    behaviour = hardware ? D3DCREATE_HARDWARE_VERTEXPROCESSING : D3DCREATE_SOFTWARE_VERTEXPROCESSING;
    behaviour |= D3DCREATE_FPU_PRESERVE;
    // Direct3D allows a pure device only together with hardware vertex processing, hence the test
    // of both conditions.
    if (hardware && (m_Caps.DevCaps & D3DDEVCAPS_PUREDEVICE)) behaviour |= D3DCREATE_PUREDEVICE;

    std::string description;
    // The description is optional: when the query fails, creation goes on and m_AdapterDesc keeps
    // its value. A long one is cut to 127 characters, leaving room for a terminator within the
    // 128.
    if (SUCCEEDED(factory.GetAdapterDescription(0, &description))) {
        m_AdapterDesc = platform::utf8ToWide(description);
        if (m_AdapterDesc.size() >= kAdapterDescriptionLength) m_AdapterDesc.resize(kAdapterDescriptionLength - 1);
    }

    RenderDevice* device = nullptr;
    result = factory.CreateDevice(0, D3DDEVTYPE_HAL, window, behaviour, &m_d3dpp, &device);
    // Success without a device is treated as a failure as well, reported as E_FAIL. A device
    // returned along with an error code is released here because it is never stored.
    if (FAILED(result) || !device) {
        if (device) device->Release();
        DisplayErrorMessage(L"CreateDevice", FAILED(result) ? result : E_FAIL);
        return false;
    }
    m_pd3dDevice = device;
    m_pd3dDevice->SetRenderState(D3DRS_CULLMODE, D3DCULL_CCW);
    m_pd3dDevice->SetRenderState(D3DRS_MULTISAMPLEANTIALIAS, TRUE);
    SelFillMode(false);

    // A backend handed over before the device (tests record with one) is kept.
    if (!m_SoundManager.GetBackend()) m_SoundManager.Init(window, DSSCL_NORMAL);
    // Asks for one channel, 22050 samples per second and 16 bits, whether the backend was just
    // created or was already there.
    m_SoundManager.SetPrimaryBufferFormat(1, 22050, 16);

    m_pText = std::make_unique<CMachineTexts>(m_pd3dDevice);
    m_pText->CreateD3DFont(16, true, L"Verdana");

    m_bDeviceCreated = true;
    return true;
}

// Accepts the adapter when the back buffer format supports blending after the pixel shader, pixel
// shaders reach 2.0, and at least one of four depth formats with stencil bits works. The two
// unnamed parameters play no part.
bool CSceneManager::IsDeviceAcceptable(D3DCAPS9* caps, D3DFORMAT adapterFormat, D3DFORMAT backBufferFormat, bool,
                                       void*) {
    if (!caps) return false;
    DeviceFactory& factory = m_pD3D ? *m_pD3D : CurrentDeviceFactory();
    if (FAILED(factory.CheckDeviceFormat(caps->AdapterOrdinal, caps->DeviceType, adapterFormat,
                                         D3DUSAGE_QUERY_POSTPIXELSHADER_BLENDING, D3DRTYPE_TEXTURE,
                                         backBufferFormat)))
        return false;
    if (caps->PixelShaderVersion < D3DPS_VERSION(2, 0)) return false;
    for (D3DFORMAT depth : {D3DFMT_D24S8, D3DFMT_D24X4S4, D3DFMT_D15S1, D3DFMT_D24FS8})
        if (IsDepthFormatOk(depth, adapterFormat, backBufferFormat)) return true;
    return false;
}

// Three conditions must hold: the depth format exists as a depth surface, the back buffer format
// can be a render target, and the two may be used together. Each may pass alone while the pair is
// refused, so the last check can't be dropped.
int CSceneManager::IsDepthFormatOk(D3DFORMAT depthFormat, D3DFORMAT adapterFormat, D3DFORMAT backBufferFormat) {
    DeviceFactory& factory = m_pD3D ? *m_pD3D : CurrentDeviceFactory();
    if (FAILED(factory.CheckDeviceFormat(0, D3DDEVTYPE_HAL, adapterFormat, D3DUSAGE_DEPTHSTENCIL, D3DRTYPE_SURFACE,
                                         depthFormat)))
        return 0;
    if (FAILED(factory.CheckDeviceFormat(0, D3DDEVTYPE_HAL, adapterFormat, D3DUSAGE_RENDERTARGET, D3DRTYPE_SURFACE,
                                         backBufferFormat)))
        return 0;
    if (FAILED(factory.CheckDepthStencilMatch(0, D3DDEVTYPE_HAL, adapterFormat, backBufferFormat, depthFormat)))
        return 0;
    return 1;
}

// Returns the desktop format if it is listed in m_DisplayFormats and belongs to the requested
// depth, otherwise D3DFMT_UNKNOWN. A desktop in X8R8G8B8 answers a request for 32 with that format
// and a request for 16 with unknown; other depths never match.
D3DFORMAT CSceneManager::CheckDisplayMode(UINT bitsPerPixel) {
    DeviceFactory& factory = m_pD3D ? *m_pD3D : CurrentDeviceFactory();
    D3DDISPLAYMODE mode;
    // The adapter reports one display mode: the desktop's.
    if (FAILED(factory.GetAdapterDisplayMode(0, &mode))) return D3DFMT_UNKNOWN;
    for (D3DFORMAT format : m_DisplayFormats) {
        if (mode.Format != format) continue;
        const bool sixteen = format == D3DFMT_R5G6B5 || format == D3DFMT_X1R5G5B5 || format == D3DFMT_X4R4G4B4;
        const bool thirtyTwo = format == D3DFMT_R8G8B8 || format == D3DFMT_X8R8G8B8;
        if ((bitsPerPixel == 16 && sixteen) || (bitsPerPixel == 32 && thirtyTwo)) return format;
    }
    return D3DFMT_UNKNOWN;
}

// Reuses the stored parameters, so a new size or mode must be written to m_d3dpp first.
HRESULT CSceneManager::Reset() {
    if (!m_pd3dDevice) return D3DERR_INVALIDCALL;
    return m_pd3dDevice->Reset(&m_d3dpp);
}
