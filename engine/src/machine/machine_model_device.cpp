// The machine model's device objects: the shadow-volume effect with its
// declarations and white texture, and the order of hooks and device calls
// around a resize or a lost device.
#include <engine/effect.h>
#include <engine/machine_coordinate.h>
#include <engine/machine_model.h>
#include <engine/machine_texts.h>
#include <engine/mesh_hierarchy.h>
#include <engine/shadow_volume.h>

#include <thread>

// One set serves all models in the process. The pointers stay null until InitializeEffect succeeds
// in making them.
Effect* CMachineModel::s_pEffect = nullptr;
Texture* CMachineModel::s_pSceneTexture = nullptr;
VertexDeclaration* CMachineModel::s_pSceneDeclaration = nullptr;
VertexDeclaration* CMachineModel::s_pShadowDeclaration = nullptr;
// Technique names as the effect returned them, cleared together with it in ReleaseEffect.
const char* CMachineModel::s_hRenderScene = nullptr;
const char* CMachineModel::s_hShadowVolume = nullptr;
bool CMachineModel::s_bShowShadowVolume = false;

namespace {

// Takes the pointer by reference to null it, so releasing twice or releasing nothing does no harm.
template <class T>
void release(T*& object) {
    if (object) object->Release();
    object = nullptr;
}

}  // namespace

// Steps run in order and stop at the first failure. What was made up to then stays in the statics,
// where ReleaseEffect finds it.
void CMachineModel::InitializeEffect(const wchar_t* effectFile) {
    RenderDevice* device = GetDevice();
    if (!device || !effectFile) return;
    // The creation calls below overwrite the static pointers, so the old objects have to go first.
    // A null file name returns earlier and leaves the current effect alone.
    ReleaseEffect();
    if (FAILED(device->CreateEffectFromFile(effectFile, &s_pEffect))) return;
    if (FAILED(device->CreateVertexDeclaration(kSceneVertexElements, &s_pSceneDeclaration))) return;
    if (FAILED(device->CreateVertexDeclaration(kShadowVertexElements, &s_pShadowDeclaration))) return;
    D3DCAPS9 caps;
    if (FAILED(device->GetDeviceCaps(&caps))) return;
    // Two-sided stencil can count front and back faces of a volume in one draw. The choice is made
    // once here and kept in s_hShadowVolume.
    const char* shadowName =
        (caps.StencilCaps & D3DSTENCILCAPS_TWOSIDED) ? "RenderShadowVolume2Sided" : "RenderShadowVolume";
    s_hRenderScene = s_pEffect->GetTechniqueByName("RenderScene");
    s_hShadowVolume = s_pEffect->GetTechniqueByName(shadowName);
    // A single opaque white texel leaves a colour unchanged when multiplied with it. The managed
    // pool keeps it across a device reset.
    if (FAILED(device->CreateTexture(1, 1, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &s_pSceneTexture))) return;
    D3DLOCKED_RECT locked;
    if (FAILED(s_pSceneTexture->LockRect(0, &locked, nullptr, 0))) return;
    *static_cast<std::uint32_t*>(locked.pBits) = 0xFFFFFFFFu;
    s_pSceneTexture->UnlockRect(0);
}

void CMachineModel::ReleaseEffect() {
    release(s_pSceneTexture);
    release(s_pEffect);
    release(s_pSceneDeclaration);
    release(s_pShadowDeclaration);
    s_hRenderScene = s_hShadowVolume = nullptr;
}

bool CMachineModel::EffectUsable() const { return s_pEffect && s_pEffect->IsUsable(); }

// Both are tested because the flag can stay on after the effect has been marked unusable.
bool CMachineModel::IsShadowPathActive() { return s_bShowShadowVolume && s_pEffect && s_pEffect->IsUsable(); }

// Without support the call changes nothing, whichever value is passed.
void CMachineModel::ShowShadowVolume(bool on) {
    if (IsShadowVolumeSupported()) s_bShowShadowVolume = on;
}

// Needs a loaded effect. The far distance is pulled just inside the plane, 1000 becoming 999.9,
// and the projection is read from camera 0, so the camera must be reset first.
HRESULT CMachineModel::ResetEffect() {
    if (FAILED(s_pEffect->OnResetDevice())) return E_FAIL;
    const _CAMERA& camera = GetCamera(0);
    if (FAILED(s_pEffect->SetFloat("g_fFarClip", camera.farZ - 0.1f))) return E_FAIL;
    if (FAILED(s_pEffect->SetMatrix("g_mProj", &camera.projection))) return E_FAIL;
    return S_OK;
}

bool CMachineModel::Resize(int width, int height) {
    RenderDevice* device = GetDevice();
    if (!device || width == 0 || height == 0) return false;
    if (width == m_nLastWidth && height == m_nLastHeight) return true;
    if (CMachineTexts* texts = TextObject()) texts->Resize(width, height);
    if (m_pCoord) m_pCoord->OnResize(width, height);
    // Read first so that the viewport's origin and depth range are kept while only its size is
    // replaced.
    device->GetViewport(&m_Viewport);
    m_Viewport.Width = static_cast<DWORD>(width);
    m_Viewport.Height = static_cast<DWORD>(height);
    OnResize(width, height);
    if (s_pEffect) {
        // Direct3D 9 refuses a reset while default-pool resources are alive, so the effect and the
        // shadow meshes let go before Reset.
        if (FAILED(s_pEffect->OnLostDevice())) return false;
        ShadowMeshRelease();
    }
    m_d3dpp.BackBufferWidth = static_cast<UINT>(width);
    m_d3dpp.BackBufferHeight = static_cast<UINT>(height);
    // A reset that fails leaves the device lost: the redraw thread recovers it.
    if (FAILED(Reset())) m_bDeviceLost = true;
    // The steps from here depend on each other: the triad and the effect both use the new
    // projection. At 800 by 600 the triad lands at pixel 740, 555.
    m_Camera.CameraReset(width, height);
    SetFPSPos();
    SetCoordPos(width - 60, height - 45, -100.0f);
    OnPostResize();
    if (s_pEffect) {
        if (FAILED(ResetEffect())) return false;
        ShadowMeshGen();
    }
    return true;
}

void CMachineModel::LostDevice() {
    if (CMachineTexts* texts = TextObject()) texts->OnLostDevice();
    if (s_pEffect) s_pEffect->OnLostDevice();
    ShadowMeshRelease();
    if (m_pCoord) m_pCoord->OnLostDevice();
    OnLostDevice();
}

// Gives 1 after the full sequence. When the effect cannot be reset it gives 0, and the
// OnResetDevice hook and the shadow meshes are skipped.
HRESULT CMachineModel::ResetDevice() {
    if (CMachineTexts* texts = TextObject()) texts->OnResetDevice();
    if (m_pCoord) m_pCoord->OnResetDevice();
    if (s_pEffect && FAILED(ResetEffect())) return 0;
    OnResetDevice();
    ShadowMeshGen();
    return 1;
}

void CMachineModel::ProcessDeviceLost() {
    RenderDevice* device = GetDevice();
    // While the device reports itself lost it cannot be reset, so the call returns and leaves
    // m_bDeviceLost as it is for a later try.
    if (!device || device->TestCooperativeLevel() == D3DERR_DEVICELOST) return;
    LostDevice();
    const HRESULT reset = Reset();
    ResetDevice();
    m_bDeviceLost = FAILED(reset);
}
