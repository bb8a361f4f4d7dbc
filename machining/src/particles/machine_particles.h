#pragma once
// The coolant jet and the flying chips: the engine's point-sprite systems
// with the birth of a particle and the emitter placement of each.
#include <engine/particle_system.h>

#include <string>

class CMachineSprinkler : public PSystem {
public:
    // effectFile and textureFile are full program paths.
    CMachineSprinkler(RenderDevice* device, HWND window, const std::wstring& effectFile,
                      const std::wstring& textureFile);
    void initParticle(Particle& particle) override;
    // world = tilt x nozzle (as given to setWorldMtx) x offset x model world.
    void PlaceEmitter(const D3DXMATRIX& modelWorld);
    const D3DXMATRIX& World() const { return m_world; }

    D3DXMATRIX nozzleOffset;
    D3DXMATRIX nozzleTilt;
};

class CMachineChips : public PSystem {
public:
    CMachineChips(RenderDevice* device, HWND window, const std::wstring& effectFile, const std::wstring& textureFile);
    void initParticle(Particle& particle) override;
    // world = flip x (spindle x, tip height, spindle z) x model world.
    void PlaceEmitter(const D3DXMATRIX& modelWorld, float tipHeight);
    const D3DXMATRIX& World() const { return m_world; }

    D3DXMATRIX flip;
};

// The files both systems load, below the program folder.
inline constexpr const wchar_t* kParticleEffectFile = L"/coolant/sprinkler.fx";
inline constexpr const wchar_t* kParticleTechnique = L"SprinklerTech";
inline constexpr const wchar_t* kCoolantTextureFile = L"/coolant/bolt.dds";
inline constexpr const wchar_t* kChipsTextureFile = L"/coolant/chips.dds";
