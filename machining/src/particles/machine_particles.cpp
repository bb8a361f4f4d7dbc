/*
 * Defines two particle emitters, coolant and chips, that differ in their birth ranges and in how
 * they are placed. Both fill new particles through BearParticle, which draws from a constant
 * table. PlaceEmitter then sets the system's world matrix from the model's and, where there is
 * one, the matrix m_pWorld points to; it has to be called again whenever either moves.
 */
#include "particles/machine_particles.h"

#include "scene/matrix_product.h"

#include "frame_contract.h"

#include <cfloat>

namespace {

constexpr D3DCOLOR kParticleColour = 0xFFFFFFFF;  // white, opaque

AABB Unbounded() {
    return AABB(D3DXVECTOR3(-FLT_MAX, -FLT_MAX, -FLT_MAX), D3DXVECTOR3(FLT_MAX, FLT_MAX, FLT_MAX));
}

// At one particle per 0.03 s and at most 5 s of life, about 167 would be alive at once, below the
// limit of 200. For chips, 0.001 s and at least 1 s of life would ask for 1000 or more, so there
// the limit of 100 decides.
constexpr int kCoolantMaximum = 200;
constexpr float kCoolantSecondsPerParticle = 0.03f;
constexpr int kChipsMaximum = 100;
constexpr float kChipsSecondsPerParticle = 0.001f;
// The jet leaves the nozzle tilted as the generated model builds it.
constexpr float kNozzleTiltRadians = frame_contract::kCoolantJetTiltDegrees * D3DX_PI / 180.0f;

// Where a new particle starts, how fast, how big and for how long: each
// value drawn evenly from its range.
struct Range {
    float low, high;
};
struct ParticleBirth {
    Range position[3];
    Range velocity[3];
    Range size;
    Range life;
};

// The velocity is mostly along y, 105 to 125 against at most 15.5 sideways, which makes a narrow
// jet.
constexpr ParticleBirth kCoolantBirth{{{0.01f, 3}, {0.01f, 3}, {0.01f, 3}},
                                      {{-2.5f, 15.5f}, {105, 125}, {-2.5f, 15.5f}},
                                      {90, 100},
                                      {4, 5}};
// Equal bounds fix a value, so every chip starts at the emitter's origin. The sideways speed
// reaches 85.5 either way, close to the 80 to 100 along y, which gives a wide spray.
constexpr ParticleBirth kChipsBirth{{{0, 0}, {0, 0}, {0, 0}},
                                    {{-85.5f, 85.5f}, {80, 100}, {-85.5f, 85.5f}},
                                    {180, 250},
                                    {1, 1.5f}};

void BearParticle(PSystem& system, const ParticleBirth& birth, Particle& particle) {
    const auto draw = [&system](const Range& range) { return system.GetRandomFloat(range.low, range.high); };
    particle.initialPos = D3DXVECTOR3(draw(birth.position[0]), draw(birth.position[1]), draw(birth.position[2]));
    particle.initialVelocity =
        D3DXVECTOR3(draw(birth.velocity[0]), draw(birth.velocity[1]), draw(birth.velocity[2]));
    particle.initialSize = draw(birth.size);
    // The birth time comes from the system's own clock, so a particle's age has to be measured on
    // that clock too.
    particle.initialTime = system.getTime();
    particle.lifeTime = draw(birth.life);
    particle.initialColor = kParticleColour;
}

}  // namespace

CMachineSprinkler::CMachineSprinkler(RenderDevice* device, HWND window, const std::wstring& effectFile,
                                     const std::wstring& textureFile)
    : PSystem(device, window, effectFile, kParticleTechnique, textureFile, D3DXVECTOR3(0, 0, 0), Unbounded(),
              kCoolantMaximum, kCoolantSecondsPerParticle) {
    const auto& offset = frame_contract::kCoolantJetOffset;
    D3DXMatrixTranslation(&nozzleOffset, offset[0], offset[1], offset[2]);
    D3DXMatrixRotationZ(&nozzleTilt, kNozzleTiltRadians);
}

void CMachineSprinkler::initParticle(Particle& particle) { BearParticle(*this, kCoolantBirth, particle); }

void CMachineSprinkler::PlaceEmitter(const D3DXMATRIX& modelWorld) {
    // With no particles the old m_world stays as it is.
    if (m_particles.empty()) return;
    D3DXMATRIX nozzle;
    D3DXMatrixIdentity(&nozzle);
    if (m_pWorld) nozzle = *m_pWorld;
    // The order matters: with D3DX row vectors the left factor acts first, so the tilt turns the
    // jet about its own origin before the nozzle, offset and model matrices move it.
    m_world = Product(nozzleTilt, nozzle, nozzleOffset, modelWorld);
}

CMachineChips::CMachineChips(RenderDevice* device, HWND window, const std::wstring& effectFile,
                             const std::wstring& textureFile)
    : PSystem(device, window, effectFile, kParticleTechnique, textureFile, D3DXVECTOR3(0, 150, 0), Unbounded(),
              kChipsMaximum, kChipsSecondsPerParticle) {
    // Half a turn about x maps y to -y and z to -z: a chip born with speed 90 along y heads along
    // -y instead.
    D3DXMatrixRotationX(&flip, D3DX_PI);
}

void CMachineChips::initParticle(Particle& particle) { BearParticle(*this, kChipsBirth, particle); }

void CMachineChips::PlaceEmitter(const D3DXMATRIX& modelWorld, float tipHeight) {
    if (m_particles.empty()) return;
    D3DXMATRIX tip;
    D3DXMatrixIdentity(&tip);
    // Only the x and z position is taken over, not the rotation, and the height comes from
    // tipHeight. A matrix at (10, 50, 20) with tipHeight 35 puts the tip at (10, 35, 20); without
    // a matrix, x and z are 0.
    if (m_pWorld) {
        tip._41 = m_pWorld->_41;
        tip._43 = m_pWorld->_43;
    }
    tip._42 = tipHeight;
    m_world = Product(flip, tip, modelWorld);
}
