/*
 * Checks the coolant and chip systems by driving them as a scene would, but with null pointers for
 * their first two arguments: new particles are compared with fixed ranges, and Start, update and
 * PlaceEmitter are run by hand. The emitter's world matrix is built from the matrix given to
 * setWorldMtx and the model matrix. It is computed only once a particle exists, so the placement
 * tests call Start and update first. The last test goes through the controller's callbacks to a
 * loaded scene instead.
 */
#include "scene_fixture.h"

#include "particles/machine_particles.h"
#include "scene/controller_callbacks.h"

#include <engine/d3dx_math.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace shell_test {
namespace {

struct Range {
    float low, high;
    // Both ends count. A NaN fails too, as both comparisons with it are false.
    bool Holds(float value) const { return value >= low && value <= high; }
};

struct Expected {
    Range position[3], velocity[3], size, life;
};

template <typename System>
void ExpectBornInside(System& system, const Expected& expected) {
    // A fixed seed makes each run draw the same particles. The checks are fatal, so the first bad
    // particle ends the helper instead of producing thousands of reports.
    std::srand(41);
    system.setTime(7.5f);
    for (int n = 0; n < 10000; ++n) {
        Particle p;
        system.initParticle(p);
        const float position[3] = {p.initialPos.x, p.initialPos.y, p.initialPos.z};
        const float velocity[3] = {p.initialVelocity.x, p.initialVelocity.y, p.initialVelocity.z};
        for (int axis = 0; axis < 3; ++axis) {
            ASSERT_TRUE(expected.position[axis].Holds(position[axis])) << "position " << axis << " " << position[axis];
            ASSERT_TRUE(expected.velocity[axis].Holds(velocity[axis])) << "velocity " << axis << " " << velocity[axis];
        }
        ASSERT_TRUE(expected.size.Holds(p.initialSize)) << p.initialSize;
        ASSERT_TRUE(expected.life.Holds(p.lifeTime)) << p.lifeTime;
        ASSERT_EQ(p.initialTime, 7.5f);
        ASSERT_EQ(p.initialColor, 0xFFFFFFFFu);
    }
}

TEST(particles, EveryBornParticleLiesInsideItsSystemsRanges) {
    CMachineSprinkler coolant(nullptr, nullptr, L"", L"");
    // The braces follow Expected: three position ranges, three velocity ranges, size, life. The
    // jet's sideways speeds are centred on 6.5, not on 0.
    ExpectBornInside(coolant, {{{0.01f, 3}, {0.01f, 3}, {0.01f, 3}},
                               {{-2.5f, 15.5f}, {105, 125}, {-2.5f, 15.5f}},
                               {90, 100},
                               {4, 5}});
    CMachineChips chips(nullptr, nullptr, L"", L"");
    // Chips start exactly at the origin, as a range from 0 to 0 allows nothing else, and their
    // sideways range is the same to both sides.
    ExpectBornInside(chips, {{{0, 0}, {0, 0}, {0, 0}},
                             {{-85.5f, 85.5f}, {80, 100}, {-85.5f, 85.5f}},
                             {180, 250},
                             {1, 1.5f}});
}

D3DXMATRIX Translation(float x, float y, float z) {
    D3DXMATRIX m;
    D3DXMatrixTranslation(&m, x, y, z);
    return m;
}

TEST(particles, ChipsFlyFromTheToolTipOnTheSpindleAxisAndNoWorldIsComputedWithoutParticles) {
    CMachineChips chips(nullptr, nullptr, L"", L"");
    D3DXMATRIX spindle = Translation(10, 20, 30);
    chips.setWorldMtx(&spindle);
    const D3DXMATRIX model = Translation(100, 0, 0);

    // A copy is needed: World gives a reference, which would follow the change.
    const D3DXMATRIX before = chips.World();
    chips.PlaceEmitter(model, 5);
    EXPECT_EQ(std::memcmp(&before, &chips.World(), sizeof before), 0) << "placed without a particle";

    chips.Start();
    chips.update(0.01f);
    ASSERT_FALSE(chips.Particles().empty());
    struct Case {
        float tip;
        D3DXVECTOR3 place;
    };
    // x is 10 from the spindle plus 100 from the model, z is 30. The height is the tip value
    // itself, 5 or 0; the spindle's 20 does not enter.
    for (const Case& c : {Case{5, {110, 5, 30}}, Case{0, {110, 0, 30}}}) {
        chips.PlaceEmitter(model, c.tip);
        const D3DXMATRIX& world = chips.World();
        EXPECT_FLOAT_EQ(world._41, c.place.x);
        EXPECT_FLOAT_EQ(world._42, c.place.y);
        EXPECT_FLOAT_EQ(world._43, c.place.z);
        // Flipped: the chips' upward speed points down, away from the spindle.
        EXPECT_NEAR(world._22, -1.0f, 1e-6f);
    }
}

TEST(particles, TheCoolantJetLeavesTheNozzleTiltedByFortyFiveDegrees) {
    CMachineSprinkler coolant(nullptr, nullptr, L"", L"");
    D3DXMATRIX nozzle;
    D3DXMatrixIdentity(&nozzle);
    coolant.setWorldMtx(&nozzle);
    coolant.Start();
    coolant.update(0.05f);
    ASSERT_FALSE(coolant.Particles().empty());
    D3DXMATRIX model;
    D3DXMatrixIdentity(&model);
    coolant.PlaceEmitter(model);
    const D3DXMATRIX& world = coolant.World();
    EXPECT_FLOAT_EQ(world._41, -70);
    EXPECT_FLOAT_EQ(world._42, -100);
    // With row vectors the second matrix row is where the up axis ends up; at 45 degrees both of
    // its parts are sqrt(0.5), about 0.707.
    const float half = std::sqrt(0.5f);
    EXPECT_NEAR(world._21, half, 1e-6f);  // the jet's up axis leans 45 degrees towards +x
    EXPECT_NEAR(world._22, half, 1e-6f);
}

TEST(particles, CoolantOnThenOffLeavesAFewDropsThatAreGoneWithinFiveSeconds) {
    CMachineSprinkler coolant(nullptr, nullptr, L"", L"");
    coolant.Start();
    for (int frame = 0; frame < 5; ++frame) coolant.update(0.04f);
    coolant.Stop();
    const std::size_t drops = coolant.Particles().size();
    EXPECT_GT(drops, 0u);
    EXPECT_LE(drops, 5u);
    // Fifty steps of 0.1 add up to 5 seconds, the longest life a drop can have, and after Stop no
    // new ones are born.
    for (int frame = 0; frame < 50; ++frame) coolant.update(0.1f);
    EXPECT_TRUE(coolant.Particles().empty());
}

using particlesInScene = SceneFixture;

TEST_F(particlesInScene, TheControllersCallbacksSwitchTheShippedScenesSystems) {
    // Before a scene exists the callbacks do nothing.
    SetTheScene(nullptr);
    OnControllerCoolant(1);
    OnControllerChips(1);
    SetTheScene(scene.get());

    LoadShippedScene();
    ASSERT_TRUE(controller.coolantCallback && controller.chipsCallback);
    ASSERT_TRUE(scene->sprinkler && scene->chips);
    EXPECT_FALSE(scene->sprinkler->IsStarted());
    EXPECT_FALSE(scene->chips->IsStarted());
    controller.coolantCallback(1);
    controller.chipsCallback(1);
    EXPECT_TRUE(scene->sprinkler->IsStarted());
    EXPECT_TRUE(scene->chips->IsStarted());
    // Switching the coolant off must leave the chips running: each callback controls its own
    // system.
    controller.coolantCallback(0);
    EXPECT_FALSE(scene->sprinkler->IsStarted());
    EXPECT_TRUE(scene->chips->IsStarted());
}

}  // namespace
}  // namespace shell_test
