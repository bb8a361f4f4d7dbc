// The particle system on the recording device: emission at most once per
// update, aging and removal, the maximum, random numbers, and what a frame
// draws (or does not draw) with its effect parameters.
#include "recording_device_ref.h"

#include <engine/d3dx_math.h>
#include <engine/effect.h>
#include <engine/particle_system.h>
#include <engine/render_resources.h>
#include <engine/render_surface.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

using engine_test::RecordingDeviceRef;

// NCSIM_BIN_DIR is a narrow literal; placed next to a wide one, the two join into a single wide
// literal.
const std::wstring kEffect = NCSIM_BIN_DIR L"/coolant/sprinkler.fx";
const std::wstring kSprite = NCSIM_BIN_DIR L"/coolant/bolt.png";

// Each particle is born at the system time with the given life and a serial number as its size.
class TestSystem : public PSystem {
public:
    TestSystem(RenderDevice* device, int maxParticles, float timePerParticle, float life,
               const std::wstring& effect = kEffect, const std::wstring& technique = L"SprinklerTech",
               const std::wstring& texture = kSprite, HWND window = nullptr)
        : PSystem(device, window, effect, technique, texture, D3DXVECTOR3(0, -9.8f, 0), AABB(), maxParticles,
                  timePerParticle),
          life_(life) {}

    // Sets the birth time, life and size and leaves the other fields alone. The counter is raised
    // before use, so the first particle has serial 1, and births also tells how many were ever
    // born, including those already removed.
    void initParticle(Particle& out) override {
        out.initialTime = getTime();
        out.lifeTime = life_;
        out.initialSize = static_cast<float>(++births);
    }
    // Opens protected state of the base to the tests. World() returns a reference so that a test
    // can change the matrix without going through setWorldMtx.
    D3DXMATRIX& World() { return m_world; }
    float Accumulated() const { return m_fAccumulated; }
    VertexBuffer* Buffer() const { return m_pVB; }

    int births = 0;

private:
    float life_;
};

// Lists the serial numbers in storage order, which shows both who is alive and whether a removal
// reordered the rest.
std::vector<float> Serials(const PSystem& system) {
    std::vector<float> serials;
    for (const Particle& p : system.Particles()) serials.push_back(p.initialSize);
    return serials;
}

TEST(ParticleSystem, IsBornOncePerUpdateHoweverManyParticleTimesTheFrameHolds) {
    // A frame of 0.02 s holds twenty particle times of 0.001 s, yet one particle is born and the
    // remainder is dropped rather than carried over, so the accumulated time is back at 0 after
    // each update.
    TestSystem system(nullptr, 100, 0.001f, 10.0f);
    system.update(0.02f);
    EXPECT_TRUE(system.Particles().empty());  // not started
    system.Start();
    for (int frame = 1; frame <= 5; ++frame) {
        system.update(0.02f);
        EXPECT_EQ(system.Particles().size(), static_cast<std::size_t>(frame));
        EXPECT_EQ(system.Accumulated(), 0.0f);
    }
}

TEST(ParticleSystem, AParticleLivesThroughItsLastInstantAndGoesRightAfter) {
    // With a time per particle of 0, even an update of 0 s gives birth to one.
    TestSystem system(nullptr, 10, 0.0f, 1.0f);
    system.setTime(5.0f);
    system.Start();
    system.update(0.0f);
    // Without the stop, the later updates would add new particles and the size would no longer
    // tell whether the first one is alive.
    system.Stop();
    ASSERT_EQ(system.Particles().size(), 1u);
    EXPECT_EQ(system.Particles()[0].initialTime, 5.0f);
    system.update(1.0f);  // age exactly 1
    EXPECT_EQ(system.Particles().size(), 1u);
    system.update(0.01f);
    EXPECT_TRUE(system.Particles().empty());
}

TEST(ParticleSystem, ParticlesExpiringTogetherAllGoAndTheOthersKeepTheirOrder) {
    TestSystem system(nullptr, 10, 0.1f, 0.5f);
    system.Start();
    for (int i = 0; i < 4; ++i) system.update(0.1f);  // born at 0.1, 0.2, 0.3, 0.4
    system.Stop();
    ASSERT_EQ(Serials(system), (std::vector<float>{1, 2, 3, 4}));
    // The ages are now about 0.62, 0.52, 0.42 and 0.32 s. A step of 0.3 would put the second at
    // its limit of 0.5, where rounding would decide the result.
    system.update(0.32f);  // 0.72: the first two are past their 0.5 s
    EXPECT_EQ(Serials(system), (std::vector<float>{3, 4}));
}

TEST(ParticleSystem, AtTheMaximumNoneIsBornAndTheWaitStartsAgain) {
    // Room for one particle, born at 0.1 with a life of 0.15 s. At 0.2 it is 0.1 s old and still
    // fills the system; at 0.26 it is 0.16 s old and gone.
    TestSystem system(nullptr, 1, 0.1f, 0.15f);
    system.Start();
    system.update(0.1f);
    ASSERT_EQ(system.births, 1);
    system.update(0.1f);  // due, but full
    EXPECT_EQ(system.births, 1);
    EXPECT_EQ(system.Accumulated(), 0.0f);
    // 0.26: the particle is gone, and only 0.06 s have passed since the last attempt.
    system.update(0.06f);
    EXPECT_TRUE(system.Particles().empty());
    EXPECT_EQ(system.births, 1);
}

TEST(ParticleSystem, RandomFloatsOfAnEmptyRangeAreTheLowValueWithoutARandomNumber) {
    TestSystem system(nullptr, 1, 1.0f, 1.0f);
    // Seeding again with the same value replays the sequence. If the two calls below drew a
    // number, the next rand() would no longer equal first.
    std::srand(7);
    const int first = std::rand();
    std::srand(7);
    EXPECT_EQ(system.GetRandomFloat(3.0f, 3.0f), 3.0f);
    EXPECT_EQ(system.GetRandomFloat(5.0f, 2.0f), 5.0f);
    EXPECT_EQ(std::rand(), first);
    std::srand(7);
    const float value = system.GetRandomFloat(1.0f, 2.0f);
    // The remainder runs from 0 to 10000, so the fraction runs from 0 to 1 in steps of 0.0001 and
    // both ends of the range can occur.
    EXPECT_FLOAT_EQ(value, 1.0f + static_cast<float>(first % 10001) * 0.0001f);
}

TEST(ParticleSystem, TheBoxIsKeptAndADefaultBoxIsEmpty) {
    // The default box has its minimum above its maximum, which no box around real points has.
    const AABB empty;
    EXPECT_GT(empty.minPt.x, empty.maxPt.x);
    EXPECT_EQ(empty.minPt.z, FLT_MAX);
    const AABB box(D3DXVECTOR3(-1, -2, -3), D3DXVECTOR3(1, 2, 3));
    PSystem system(nullptr, nullptr, kEffect, L"SprinklerTech", kSprite, D3DXVECTOR3(0, 0, 0), box, 4, 0.1f);
    EXPECT_EQ(system.getAABB().maxPt, D3DXVECTOR3(1, 2, 3));
}

class ParticleDrawing : public ::testing::Test {
protected:
    // The members are declared further down but are initialised before this body runs, so eye
    // already holds its value here.
    ParticleDrawing() {
        const D3DXVECTOR3 at(0, 0, 0), up(0, 1, 0);
        D3DXMatrixLookAtLH(&view, &eye, &at, &up);
        D3DXMatrixPerspectiveFovLH(&projection, 0.785f, 1.0f, 1.0f, 100.0f);
    }
    std::size_t draws() { return device->CallsNamed("DrawPrimitive").size(); }

    RecordingDeviceRef device{64, 48};
    D3DXVECTOR3 eye{10, 0, -5};
    D3DXMATRIX view, projection;
};

TEST_F(ParticleDrawing, DrawsTheLivingParticlesAsOnePointListUntilTheLastDiesAfterStop) {
    // The particles are born at 0.1 and 0.2 and live 0.3 s. At 0.45 their ages are 0.35 and 0.25,
    // so one is left; at 0.55 the second is 0.35 s old and nothing remains to draw.
    TestSystem system(device.device, 10, 0.1f, 0.3f);
    ASSERT_NE(system.GetEffect(), nullptr);
    system.draw(view, projection, eye);
    EXPECT_EQ(draws(), 0u);
    system.Start();
    system.update(0.1f);
    system.update(0.1f);
    system.Stop();
    // Drops the calls recorded so far, so the count below belongs to this one draw.
    device->ClearCalls();
    system.draw(view, projection, eye);
    ASSERT_EQ(draws(), 1u);
    EXPECT_EQ(device->CallsNamed("DrawPrimitive")[0].arguments, "1, 0, 2");  // points from 0, two of them
    // The records go into the buffer as they are.
    ASSERT_NE(system.Buffer(), nullptr);
    // The comparison covers whole Particle records, so the layout of that struct is also the
    // vertex layout in the buffer. Changing a field there changes what the effect is fed.
    EXPECT_EQ(std::memcmp(system.Buffer()->Data(), system.Particles().data(), 2 * sizeof(Particle)), 0);

    system.update(0.25f);  // 0.45: the first is gone
    device->ClearCalls();
    system.draw(view, projection, eye);
    EXPECT_EQ(device->CallsNamed("DrawPrimitive").at(0).arguments, "1, 0, 1");
    system.update(0.1f);
    device->ClearCalls();
    system.draw(view, projection, eye);
    EXPECT_EQ(draws(), 0u);
}

TEST_F(ParticleDrawing, TheEffectGetsTheEyeInTheCurrentEmitterSpaceTimeAndViewportHeight) {
    // The handle is a made-up number; registering it gives it a surface of 64 by 48, in line with
    // the viewport height expected below.
    const HWND window = reinterpret_cast<HWND>(std::uintptr_t{0x9A17});
    ASSERT_TRUE(RegisterOffscreenSurface(window, 64, 48));
    {
        // The inner block destroys the system before its window's surface is unregistered.
        TestSystem system(device.device, 10, 0.0f, 5.0f, kEffect, L"SprinklerTech", kSprite, window);
        D3DXMATRIX identity;
        D3DXMatrixIdentity(&identity);
        system.setWorldMtx(&identity);
        // Moved after setWorldMtx: the eye follows the matrix drawn with.
        D3DXMatrixTranslation(&system.World(), 10, 0, 0);
        system.Start();
        system.update(0.5f);
        system.draw(view, projection, eye);
        Effect& effect = *system.GetEffect();
        D3DXVECTOR4 value;
        ASSERT_EQ(effect.GetVector("gEyePosL", &value), S_OK);
        // The eye is at (10, 0, -5) and the emitter has moved to (10, 0, 0), so in emitter space
        // the eye is at (0, 0, -5). Had the identity given to setWorldMtx been used, x would be
        // 10.
        EXPECT_NEAR(value.x, 0.0f, 1e-5f);
        EXPECT_NEAR(value.z, -5.0f, 1e-5f);
        ASSERT_EQ(effect.GetVector("gAccel", &value), S_OK);
        EXPECT_FLOAT_EQ(value.y, -9.8f);
        float number = 0;
        ASSERT_EQ(effect.GetFloat("gTime", &number), S_OK);
        EXPECT_FLOAT_EQ(number, 0.5f);
        ASSERT_EQ(effect.GetFloat("gViewportHeight", &number), S_OK);
        EXPECT_EQ(number, 48.0f);
        D3DXMATRIX wvp, expected;
        ASSERT_EQ(effect.GetMatrix("gWVP", &wvp), S_OK);
        // D3DX multiplies row vectors, so the order is world, then view, then projection.
        D3DXMatrixMultiply(&expected, &system.World(), &view);
        D3DXMatrixMultiply(&expected, &expected, &projection);
        for (int i = 0; i < 16; ++i) EXPECT_NEAR(wvp.m[i / 4][i % 4], expected.m[i / 4][i % 4], 1e-4f);
        EXPECT_NE(effect.GetTexture("gTex"), nullptr);
    }
    UnregisterSurface(window);
}

// Each case spoils one of the three inputs and keeps the other two valid, so each one alone has to
// be enough to prevent drawing.
TEST_F(ParticleDrawing, AMissingEffectTechniqueOrTextureDrawsNothing) {
    const struct {
        const wchar_t* effect;
        const wchar_t* technique;
        const wchar_t* texture;
    } cases[] = {
        {L"/nonexistent/sprinkler.fx", L"SprinklerTech", kSprite.c_str()},
        {kEffect.c_str(), L"NoSuchTech", kSprite.c_str()},
        {kEffect.c_str(), L"SprinklerTech", L"/nonexistent/bolt.png"},
    };
    for (const auto& c : cases) {
        TestSystem system(device.device, 10, 0.0f, 5.0f, c.effect, c.technique, c.texture);
        system.Start();
        system.update(0.1f);
        // A living particle rules out an empty system as the reason for the missing draw. It also
        // shows that updating goes on when drawing is impossible.
        ASSERT_EQ(system.Particles().size(), 1u);
        device->ClearCalls();
        system.draw(view, projection, eye);
        EXPECT_EQ(draws(), 0u);
        // Stricter than counting draws: the device must not be called at all, so no state is
        // changed on the way out.
        EXPECT_TRUE(device->Calls().empty());
    }
}

TEST_F(ParticleDrawing, NothingIsDrawnBetweenALostAndAResetDevice) {
    TestSystem system(device.device, 10, 0.0f, 5.0f);
    system.Start();
    system.update(0.1f);
    system.onLostDevice();
    // The buffer is released when the device is lost, while the particles stay in memory.
    EXPECT_EQ(system.Buffer(), nullptr);
    device->ClearCalls();
    system.draw(view, projection, eye);
    EXPECT_EQ(draws(), 0u);
    system.onResetDevice();
    // No update runs between the reset and this draw, so what it draws is the particle from before
    // the loss, in a buffer made anew.
    system.draw(view, projection, eye);
    EXPECT_EQ(draws(), 1u);
}

}  // namespace
