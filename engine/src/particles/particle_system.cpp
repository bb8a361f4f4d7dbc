// The particle system's device side: effect, sprite texture, vertex buffer
// and declaration, their life around device resets, and the drawing.
#include <engine/d3dx_math.h>
#include <engine/effect.h>
#include <engine/particle_system.h>
#include <engine/render_device.h>
#include <engine/render_surface.h>

#include "model/texture_file.h"

#include <platform/codec.h>
#include <platform/paths.h>

#include <cfloat>
#include <cstring>

namespace {

// The buffer is refilled on every draw, hence dynamic and write-only. Direct3D 9 refuses dynamic
// buffers in the managed pool, so it lives in the default pool and has to go before a device
// reset.
constexpr DWORD kVertexBufferUsage = D3DUSAGE_DYNAMIC | D3DUSAGE_WRITEONLY | D3DUSAGE_POINTS;

template <class T>
void release(T*& object) {
    if (object) object->Release();
    object = nullptr;
}

}  // namespace

// Starts inside out, so that the first point merged in by minimum and maximum becomes both
// corners.
AABB::AABB() : minPt(FLT_MAX, FLT_MAX, FLT_MAX), maxPt(-FLT_MAX, -FLT_MAX, -FLT_MAX) {}

PSystem::PSystem(RenderDevice* device, HWND window, const std::wstring& effectFile, const std::wstring& technique,
                 const std::wstring& textureFile, const D3DXVECTOR3& acceleration, const AABB& box, int maxParticles,
                 float timePerParticle)
    : m_pDevice(device),
      m_hWnd(window),
      m_accel(acceleration),
      m_box(box),
      m_nMaxParticles(maxParticles),
      m_fTimePerParticle(timePerParticle) {
    D3DXMatrixIdentity(&m_world);
    D3DXMatrixIdentity(&m_invWorld);
    // update() adds particles only below this maximum, so its push_back never has to reallocate.
    // The test keeps a negative count from turning into a huge size.
    if (maxParticles > 0) m_particles.reserve(static_cast<std::size_t>(maxParticles));
    if (!m_pDevice) return;
    m_pDevice->CreateVertexDeclaration(kParticleVertexElements, &m_pDeclaration);

    // Missing files are not reported: the system then draws nothing.
    engine::model::CreateTextureFromFile(m_pDevice, platform::nativePath(textureFile), &m_pTexture);
    if (SUCCEEDED(m_pDevice->CreateEffectFromFile(effectFile.c_str(), &m_pEffect))) {
        m_hTech = m_pEffect->GetTechniqueByName(platform::wideToUtf8(technique).c_str());
        if (m_hTech) m_pEffect->SetTechnique(m_hTech);
        m_pEffect->SetValue("gAccel", &m_accel, sizeof m_accel);
        m_pEffect->SetTexture("gTex", m_pTexture);
    }
    createVertexBuffer();
}

PSystem::~PSystem() {
    release(m_pEffect);
    release(m_pTexture);
    release(m_pVB);
    release(m_pDeclaration);
}

void PSystem::createVertexBuffer() {
    // An existing buffer is kept, so a repeated call neither leaks nor replaces it. A maximum of
    // zero or less makes no buffer, and draw() then returns early.
    if (m_pVB || !m_pDevice || m_nMaxParticles <= 0) return;
    m_pDevice->CreateVertexBuffer(static_cast<UINT>(m_nMaxParticles) * sizeof(Particle), kVertexBufferUsage, 0,
                                  D3DPOOL_DEFAULT, &m_pVB);
}

// Call this before the device is reset and onResetDevice after it: a reset fails while a
// default-pool buffer is still held. The particles themselves stay in m_particles, so nothing
// needs saving.
void PSystem::onLostDevice() {
    if (m_pEffect) m_pEffect->OnLostDevice();
    release(m_pVB);
}

void PSystem::onResetDevice() {
    if (m_pEffect) m_pEffect->OnResetDevice();
    createVertexBuffer();
}

// Keeps the caller's pointer, not a copy, but inverts the matrix at once: later changes made
// through the pointer do not reach m_invWorld.
void PSystem::setWorldMtx(D3DXMATRIX* world) {
    m_pWorld = world;
    if (world) D3DXMatrixInverse(&m_invWorld, nullptr, world);
}

// Uses the size recorded for the window and falls back to the back buffer's height. The device
// must exist here; draw() makes sure of it by returning early without a vertex buffer.
UINT PSystem::viewportHeight() const {
    UINT width = 0, height = 0;
    if (GetSurfaceSize(m_hWnd, &width, &height)) return height;
    return m_pDevice->PresentParameters().BackBufferHeight;
}

void PSystem::draw(D3DXMATRIX& view, D3DXMATRIX& projection, D3DXVECTOR3& eye) {
    if (m_particles.empty() || !m_pEffect || !m_hTech || !m_pTexture || !m_pVB) return;

    // The eye in emitter space follows the world matrix drawn with now, not
    // the one given to setWorldMtx.
    D3DXMATRIX inverse;
    // A world matrix with a zero scale, for example, has no inverse; the eye is then taken as it
    // is.
    if (!D3DXMatrixInverse(&inverse, nullptr, &m_world)) D3DXMatrixIdentity(&inverse);
    D3DXVECTOR3 eyeLocal;
    D3DXVec3TransformCoord(&eyeLocal, &eye, &inverse);
    D3DXMATRIX worldView, worldViewProjection;
    D3DXMatrixMultiply(&worldView, &m_world, &view);
    D3DXMatrixMultiply(&worldViewProjection, &worldView, &projection);
    m_pEffect->SetValue("gEyePosL", &eyeLocal, sizeof eyeLocal);
    m_pEffect->SetFloat("gTime", m_fTime);
    m_pEffect->SetMatrix("gWVP", &worldViewProjection);
    // All parameters are set before BeginPass, since an effect does not pass on later changes
    // within a pass without CommitChanges.
    m_pEffect->SetFloat("gViewportHeight", static_cast<float>(viewportHeight()));

    UINT passes = 0;
    if (FAILED(m_pEffect->Begin(&passes, 0))) return;
    if (SUCCEEDED(m_pEffect->BeginPass(0))) {
        m_pDevice->SetTransform(D3DTS_WORLD, &m_world);
        m_pDevice->SetStreamSource(0, m_pVB, 0, sizeof(Particle));
        m_pDevice->SetVertexDeclaration(m_pDeclaration);
        void* data = nullptr;
        const UINT count = static_cast<UINT>(m_particles.size());
        // Discarding lets the driver hand out fresh memory while the GPU may still read the last
        // frame's. Offset and size 0 lock the whole buffer.
        if (SUCCEEDED(m_pVB->Lock(0, 0, &data, D3DLOCK_DISCARD))) {
            // A raw copy: the layout of Particle has to match kParticleVertexElements, and the
            // count has to stay within m_nMaxParticles, for which the buffer was sized.
            std::memcpy(data, m_particles.data(), count * sizeof(Particle));
            m_pVB->Unlock();
            m_pDevice->DrawPrimitive(D3DPT_POINTLIST, 0, count);
        }
        // Reached after a failed lock too, so that each successful BeginPass and Begin gets its
        // matching end.
        m_pEffect->EndPass();
    }
    m_pEffect->End();
}
