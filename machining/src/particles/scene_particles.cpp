// The scene's coolant and chips systems: made once during the load, placed
// every frame while they have particles, switched by the controller.
#include "scene/derived_machine_model.h"

#include "particles/machine_particles.h"

namespace {

// A null system is passed over, so a coolant or chips switch that comes before the load has made
// the systems does nothing.
void SwitchEmission(PSystem* system, bool on) {
    if (!system) return;
    if (on)
        system->Start();
    else
        system->Stop();
}

}  // namespace

void CDerivedMachineModel::CreateCoolantSystem(D3DXMATRIX* nozzle) {
    // The first system stays: a later call returns here and its nozzle pointer is ignored.
    if (sprinkler) return;
    sprinkler = std::make_unique<CMachineSprinkler>(GetDevice(), m_hWnd, programFolder + kParticleEffectFile,
                                                    programFolder + kCoolantTextureFile);
    // The system gets the address of the nozzle frame's own matrix, so that frame must live as
    // long as the system.
    sprinkler->setWorldMtx(nozzle);
}

void CDerivedMachineModel::CreateChipsSystem(D3DXMATRIX* spindle) {
    if (chips) return;
    chips = std::make_unique<CMachineChips>(GetDevice(), m_hWnd, programFolder + kParticleEffectFile,
                                            programFolder + kChipsTextureFile);
    chips->setWorldMtx(spindle);
}

void CDerivedMachineModel::SwitchCoolant(bool on) { SwitchEmission(sprinkler.get(), on); }

void CDerivedMachineModel::SwitchChips(bool on) { SwitchEmission(chips.get(), on); }

void CDerivedMachineModel::UpdateCoolantWorld(const D3DXMATRIX& modelWorld) {
    if (sprinkler) sprinkler->PlaceEmitter(modelWorld);
}

// Unlike the coolant, the chips need the tip height each time, as their emitter sits at the tool
// tip.
void CDerivedMachineModel::UpdateChipsWorld(const D3DXMATRIX& modelWorld, float tipHeight) {
    if (chips) chips->PlaceEmitter(modelWorld, tipHeight);
}
