/*
 * Adds the optional shadows, fountain and uncapped drawing to a machine-model scene, acting just
 * on the options that are set. setUp creates the fountain on the model's device, frameMove
 * advances it, render draws it through camera 0 and release destroys it. The particles_ pointer is
 * also the switch: while it is null, the per-frame calls do nothing.
 */
#include "scene_extras.h"

#include <engine/d3dx_math.h>
#include <engine/gl_device.h>
#include <engine/machine_model.h>
#include <engine/particle_system.h>

#include <platform/paths.h>

namespace engine_viewer {
namespace {

// A file beside the program.
std::wstring besideProgram(const char* relative) { return (platform::programFolder() / relative).wstring(); }

// Drops thrown up from one point, falling back under gravity.
class Fountain : public PSystem {
public:
    Fountain(RenderDevice* device, const D3DXVECTOR3& top, float scale, int count)
        : PSystem(device, nullptr, besideProgram("coolant/sprinkler.fx"), L"SprinklerTech",
                  besideProgram("coolant/bolt.png"),
                  D3DXVECTOR3(0, -scale, 0), AABB(), count, 0.001f),
          top_(top),
          scale_(scale) {}

    void initParticle(Particle& out) override {
        out.initialPos = top_;
        // Speeds, size and gravity are all multiples of scale, so the fountain keeps its
        // proportions on any model. At scale 10 a drop leaves upwards at 6 to 10 units per second
        // against a pull of 10, so the fastest rises about 5 units.
        out.initialVelocity = D3DXVECTOR3(GetRandomFloat(-0.2f, 0.2f) * scale_, GetRandomFloat(0.6f, 1.0f) * scale_,
                                          GetRandomFloat(-0.2f, 0.2f) * scale_);
        out.initialSize = 0.1f * scale_;
        out.initialTime = getTime();
        out.lifeTime = GetRandomFloat(1.5f, 2.0f);
        out.initialColor = 0xFFE0F0FFu;
    }

private:
    D3DXVECTOR3 top_;
    float scale_;
};

constexpr int kParticles = 500;

}  // namespace

SceneExtras::SceneExtras(const Options& options) : options_(options) {}

// Defined here because the header merely forward-declares PSystem, and unique_ptr needs the
// complete type to delete it.
SceneExtras::~SceneExtras() = default;

void SceneExtras::addLight(CMachineModel& model, float height) const {
    if (!options_.shadows) return;
    D3DLIGHT9 light;
    light.Type = D3DLIGHT_POINT;
    light.Diffuse = D3DCOLORVALUE{1.0f, 1.0f, 1.0f, 1.0f};
    light.Ambient = D3DCOLORVALUE{0.3f, 0.3f, 0.3f, 1.0f};
    // A height of 20 puts the light at (8, 20, -24) with a range of 2000.
    light.Position = D3DXVECTOR3(0.4f * height, height, -1.2f * height);
    light.Range = 100.0f * height;
    light.Attenuation0 = 1.0f;
    model.CreateLight(light);
}

void SceneExtras::setUp(CMachineModel& model, const D3DXVECTOR3& top, float scale) {
    if (options_.uncapped) static_cast<GlDevice*>(model.GetDevice())->SetUncapped(true);
    if (options_.shadows) {
        // The effect and the shadow switch come before the reset, so that it runs with both in
        // place.
        model.InitializeEffect(besideProgram("effect/shadowvolume.fx").c_str());
        model.ShowShadowVolume(true);
        // The far plane, projection and shadow meshes, as after a device reset.
        model.ResetDevice();
    }
    if (options_.particles) {
        particles_ = std::make_unique<Fountain>(model.GetDevice(), top, scale, kParticles);
        particles_->Start();
    }
}

void SceneExtras::frameMove(float seconds) {
    if (particles_) particles_->update(seconds);
}

void SceneExtras::render(CMachineModel& model) {
    if (!particles_) return;
    _CAMERA& camera = model.GetCamera(0);
    // The eye where the view matrix puts it, whatever the camera's own rotation.
    D3DXMATRIX inverse;
    // A singular view matrix has no inverse, and the fountain is then skipped for this frame.
    // Otherwise the inverse's fourth row is the eye: a view that only shifts z by 50 gives (0, 0,
    // -50).
    if (!D3DXMatrixInverse(&inverse, nullptr, &camera.view)) return;
    D3DXVECTOR3 eye(inverse._41, inverse._42, inverse._43);
    particles_->draw(camera.view, camera.projection, eye);
}

void SceneExtras::release() {
    particles_.reset();
}

}  // namespace engine_viewer
