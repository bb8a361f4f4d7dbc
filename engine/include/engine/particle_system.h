#pragma once
// PSystem: a point-sprite particle system drawn by an effect file. The
// engine keeps the living particles in order of birth, ages them and emits
// new ones at a fixed rate; it never moves one. The effect places and sizes
// the sprites from each particle's initial state, the system time ("gTime")
// and the constant acceleration ("gAccel"). A subclass says how a particle is
// born (initParticle).
//
// The owner sets the world matrix, calls update and, in its rendering, draw,
// once per frame on the redraw thread under the engine mutex; onLostDevice and
// onResetDevice around a device reset. Start and Stop only flip the emitting
// flag and may be called from any thread. A system whose effect, technique
// or texture is missing draws nothing.
#include <engine/d3dx_types.h>
#include <engine/engine_api.h>
#include <engine/render_types.h>

#include <atomic>
#include <string>
#include <vector>

class Effect;
class RenderDevice;
class Texture;
class VertexBuffer;
class VertexDeclaration;

// An axis-aligned box; empty (minimum above maximum) when default-made.
struct ENGINE_API AABB {
    AABB();
    AABB(const D3DXVECTOR3& minimum, const D3DXVECTOR3& maximum) : minPt(minimum), maxPt(maximum) {}
    D3DXVECTOR3 minPt;
    D3DXVECTOR3 maxPt;
};

// One particle as born; also the vertex the effect reads (copied unchanged).
struct Particle {
    D3DXVECTOR3 initialPos;       // emitter space
    D3DXVECTOR3 initialVelocity;  // emitter space, per second
    float initialSize = 0.0f;     // sprite size in world units
    float initialTime = 0.0f;     // system time at birth
    float lifeTime = 0.0f;        // seconds
    D3DCOLOR initialColor = 0;    // ARGB
};
static_assert(sizeof(Particle) == 40, "a particle is its own 40-byte vertex");

// The particle vertex: POSITION, TEXCOORD0 (velocity), TEXCOORD1 (size),
// TEXCOORD2 (birth time), TEXCOORD3 (life time), COLOR0.
inline constexpr D3DVERTEXELEMENT9 kParticleVertexElements[] = {
    {0, 0, D3DDECLTYPE_FLOAT3, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_POSITION, 0},
    {0, 12, D3DDECLTYPE_FLOAT3, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_TEXCOORD, 0},
    {0, 24, D3DDECLTYPE_FLOAT1, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_TEXCOORD, 1},
    {0, 28, D3DDECLTYPE_FLOAT1, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_TEXCOORD, 2},
    {0, 32, D3DDECLTYPE_FLOAT1, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_TEXCOORD, 3},
    {0, 36, D3DDECLTYPE_D3DCOLOR, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_COLOR, 0},
    D3DDECL_END(),
};

class ENGINE_API PSystem {
public:
    // Files are program paths (platform/paths.h). A file that cannot be
    // loaded is not reported here; the system then draws nothing.
    PSystem(RenderDevice* device, HWND window, const std::wstring& effectFile, const std::wstring& technique,
            const std::wstring& textureFile, const D3DXVECTOR3& acceleration, const AABB& box, int maxParticles,
            float timePerParticle);
    virtual ~PSystem();
    PSystem(const PSystem&) = delete;
    PSystem& operator=(const PSystem&) = delete;

    virtual void onLostDevice();
    virtual void onResetDevice();
    virtual void initParticle(Particle&) {}
    // Ages the particles, removes the expired ones and, while started, adds
    // at most one once the time per particle has passed.
    virtual void update(float seconds);
    virtual void draw(D3DXMATRIX& view, D3DXMATRIX& projection, D3DXVECTOR3& eye);

    // Living particles keep aging after Stop.
    void Start() { m_bStarted = true; }
    void Stop() { m_bStarted = false; }
    bool IsStarted() const { return m_bStarted; }
    float getTime() const { return m_fTime; }
    void setTime(float time) { m_fTime = time; }
    const AABB& getAABB() const { return m_box; }
    // Keeps the pointer (not owned) and the inverse of the matrix it points to now.
    void setWorldMtx(D3DXMATRIX* world);
    // low when high <= low; otherwise one of 10001 evenly spaced values from low to high.
    float GetRandomFloat(float low, float high);

    const std::vector<Particle>& Particles() const { return m_particles; }
    Effect* GetEffect() const { return m_pEffect; }

protected:
    std::atomic<bool> m_bStarted{false};
    Effect* m_pEffect = nullptr;
    const char* m_hTech = nullptr;
    RenderDevice* m_pDevice;
    HWND m_hWnd;
    float m_fAccumulated = 0.0f;  // seconds since the last emission attempt
    Texture* m_pTexture = nullptr;
    VertexBuffer* m_pVB = nullptr;
    D3DXMATRIX* m_pWorld = nullptr;
    D3DXMATRIX m_world;     // the emitter's transform for drawing; the owner writes it each frame
    D3DXMATRIX m_invWorld;  // set by setWorldMtx
    float m_fTime = 0.0f;
    D3DXVECTOR3 m_accel;
    AABB m_box;
    int m_nMaxParticles;
    float m_fTimePerParticle;
    std::vector<Particle> m_particles;  // in order of birth

private:
    void createVertexBuffer();
    UINT viewportHeight() const;
    VertexDeclaration* m_pDeclaration = nullptr;  // one reference of the shared declaration
};
