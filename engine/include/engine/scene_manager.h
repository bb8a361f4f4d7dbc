#pragma once
// CSceneManager: the root of the scene. It creates the one render device on
// the host's render window (through the current DeviceFactory), keeps its
// capabilities, present parameters and full-window viewport, and owns the
// cameras, the lights, the sound manager and the sounds, all numbered in
// creation order. It selects a camera for drawing, switches the fill mode and
// reports device failures in a message box (platform notifier).
//
// Threads: CreateTheD3DDevice and the adding of lights, cameras and sounds run
// on the UI thread before the redraw thread starts. SelCamera, Sel2DCamera and
// the render-state operations then run on the redraw thread; other users of
// the device or the cameras take the engine mutex first. sdPlay, SetVolume and
// EnableSound may come from any thread without the mutex.
//
// Indices that name no light, camera or sound are ignored (GetLight then gives
// a zero light).
#include <engine/colour_value.h>
#include <engine/d3dx_types.h>
#include <engine/device_factory.h>
#include <engine/engine_api.h>
#include <engine/machine_texts.h>
#include <engine/model_camera.h>
#include <engine/render_device.h>
#include <engine/render_types.h>
#include <engine/sound.h>

#include <array>
#include <atomic>
#include <memory>
#include <string>
#include <vector>

class CMachineTexts;

// The depth buffer and multisampling a device gets from its adapter.
struct DepthAndMultisampleChoice {
    bool autoDepthStencil = false;
    D3DFORMAT depthFormat = D3DFMT_UNKNOWN;
    bool antiAliasSupported = false;  // some count from 2 to 16 is offered
    D3DMULTISAMPLE_TYPE samples = D3DMULTISAMPLE_NONE;  // applied only when wanted
    DWORD quality = 0;
};

// Depth: the first of D32, D24S8, D24X8, D16 the adapter offers (none: no
// depth buffer). Samples: the highest count from 16 down to 2 the adapter
// offers, applied when antiAliasWanted.
ENGINE_API DepthAndMultisampleChoice ChooseDepthAndMultisample(const DeviceCapabilities& capabilities,
                                                               bool antiAliasWanted);

// True for the depth formats that carry a stencil.
ENGINE_API bool DepthFormatHasStencil(D3DFORMAT format);

class ENGINE_API CSceneManager {
public:
    CSceneManager();
    virtual ~CSceneManager();
    CSceneManager(const CSceneManager&) = delete;
    CSceneManager& operator=(const CSceneManager&) = delete;

    virtual void OnSceneCreate() {}

    // Creates the device on the surface registered for window; false (after
    // a box for the failures that have one) when it cannot.
    bool CreateTheD3DDevice(HWND window, bool fullScreen);
    // No reference is added.
    RenderDevice* GetDevice() const { return m_pd3dDevice; }
    DWORD GetMaxPrimitive() const { return m_Caps.MaxPrimitiveCount; }
    DWORD GetVertexIndex() const { return m_Caps.MaxVertexIndex; }
    bool Is32IndexSupported() const { return m_Caps.MaxVertexIndex > 0xFFFF; }
    bool IsAntiAliasSupport() const { return m_bAntiAliasSupport; }
    // Has effect only before CreateTheD3DDevice.
    void EnableAntiAlias(bool on) { m_bAntiAliasWanted = on; }

    // Whether the adapter can draw shadow volumes with these formats.
    bool IsDeviceAcceptable(D3DCAPS9* caps, D3DFORMAT adapterFormat, D3DFORMAT backBufferFormat, bool windowed,
                            void* userContext);
    // 1 when the depth format works with the two formats, else 0.
    int IsDepthFormatOk(D3DFORMAT depthFormat, D3DFORMAT adapterFormat, D3DFORMAT backBufferFormat);
    // The first known display format of the adapter with this bit depth
    // (16 or 32), else D3DFMT_UNKNOWN.
    D3DFORMAT CheckDisplayMode(UINT bitsPerPixel);
    // The device's Reset with the stored present parameters.
    HRESULT Reset();

    void CreateLight(D3DLIGHT9 light);
    D3DLIGHT9 GetLight(unsigned char index) const;
    // Sets and enables every light in order, then LIGHTING on.
    void SetPointLight();

    void SelCamera(const int& index);
    void Sel2DCamera();
    void SelFillMode(bool wireframe);
    void SelAlphaMode(bool on);

    void CreateCamera(D3DXVECTOR3 eye, D3DXVECTOR3 at, D3DXVECTOR3 up, float nearZ, float farZ, bool orthographic,
                      int, int);
    _CAMERA& GetCamera(int index) { return m_Camera.GetCamera(index); }
    void SetAsCurCam(const int& index);
    void SetMainCamera(unsigned char index) { m_Camera.SetMainCamera(index); }
    void ResetViewMatrix();
    void TranslateCamera(int x, int y, POINT& last);
    void MoveCamera(float delta) { m_Camera.Move(delta); }

    void EnableSound(bool on);
    bool IsSoundEnable() const { return m_bSoundEnable; }
    // The sound takes the next number whether or not its file loads.
    void CreateSound(const wchar_t* wavFile, const DWORD& playFlags);
    void SetVolume(unsigned char sound, long volume);
    void sdPlay(int sound, bool play);

    void DisplayErrorMessage(const wchar_t* label, HRESULT result);

    D3DCAPS9 m_Caps;
    bool m_bDeviceCreated = false;
    std::wstring m_AdapterDesc;  // at most 127 characters
    CEngine_SoundManager m_SoundManager;
    std::vector<D3DLIGHT9> m_Lights;
    std::vector<CEngine_Sound> m_Sounds;
    D3DPRESENT_PARAMETERS m_d3dpp;
    std::array<D3DFORMAT, 6> m_DisplayFormats{D3DFMT_R5G6B5,   D3DFMT_X1R5G5B5, D3DFMT_A1R5G5B5,
                                              D3DFMT_X8R8G8B8, D3DFMT_A8R8G8B8, D3DFMT_A2R10G10B10};
    DeviceFactory* m_pD3D = nullptr;
    RenderDevice* m_pd3dDevice = nullptr;
    bool m_bDepthBias = false;
    bool m_bAlphaMode = false;
    bool m_bShadowVolume = true;
    std::atomic<bool> m_bSoundEnable{true};
    bool m_bAntiAliasWanted = false;
    bool m_bAntiAliasSupport = false;
    D3DVIEWPORT9 m_Viewport;
    // The engine's own 2D texts: a 16-pixel "Verdana" font with its text
    // panel, made with the device; released before the device.
    std::unique_ptr<CMachineTexts> m_pText;
    CModelCamera m_Camera;
    HWND m_hWnd = nullptr;

private:
    CEngine_Sound* soundAt(int index);
};
