// Particles on the OpenGL device: a point sprite is as large on screen as its
// size at its distance, tinted by its colour, and moved by its age.
#include "gl_test_support.h"

#include <engine/d3dx_math.h>
#include <engine/particle_system.h>

namespace {

// One red particle of size 2 at the origin, still.
class OneParticle : public PSystem {
public:
    explicit OneParticle(RenderDevice* device, const D3DXVECTOR3& velocity)
        : PSystem(device, nullptr, NCSIM_BIN_DIR L"/coolant/sprinkler.fx", L"SprinklerTech",
                  NCSIM_BIN_DIR L"/coolant/bolt.png", D3DXVECTOR3(0, 0, 0), AABB(), 4, 0.0f),
          velocity_(velocity) {}
    void initParticle(Particle& out) override {
        out.initialPos = D3DXVECTOR3(0, 0, 0);
        out.initialVelocity = velocity_;
        out.initialSize = 2.0f;
        out.initialTime = getTime();
        out.lifeTime = 100.0f;
        out.initialColor = 0xFFFF0000u;
    }

private:
    D3DXVECTOR3 velocity_;
};

struct RedArea {
    std::size_t pixels = 0;
    float centreX = 0;
};

RedArea redArea(const engine_test::GlDeviceFixture& gl, int width) {
    RedArea area;
    float sumX = 0;
    for (std::size_t i = 0; i < gl.pixels().size(); ++i) {
        const std::uint32_t p = gl.pixels()[i];
        if (((p >> 16) & 0xFF) > 0x80 && ((p >> 8) & 0xFF) < 0x60) {
            ++area.pixels;
            sumX += static_cast<float>(static_cast<int>(i) % width);
        }
    }
    if (area.pixels) area.centreX = sumX / static_cast<float>(area.pixels);
    return area;
}

TEST(ParticleSystemGl, DrawsASpriteSizedByDistanceAndPlacedByAge) {
    SKIP_WITHOUT_GL();
    constexpr int kSide = 100;
    engine_test::GlDeviceFixture gl(kSide, kSide);
    D3DXVECTOR3 eye(0, 0, -20);
    const D3DXVECTOR3 at(0, 0, 0), up(0, 1, 0);
    D3DXMATRIX view, projection;
    D3DXMatrixLookAtLH(&view, &eye, &at, &up);
    D3DXMatrixPerspectiveFovLH(&projection, D3DX_PI / 4, 1.0f, 1.0f, 100.0f);

    OneParticle still(&gl.device(), D3DXVECTOR3(0, 0, 0));
    ASSERT_NE(still.GetEffect(), nullptr);
    still.Start();
    still.update(0.1f);
    gl.begin(0xFF000000u);
    still.draw(view, projection, eye);
    gl.end();
    // Size 2 at distance 20 under 45 degrees: about a tenth of the height across.
    const RedArea near = redArea(gl, kSide);
    EXPECT_GT(near.pixels, 20u);
    EXPECT_LT(near.pixels, 400u);
    EXPECT_NEAR(near.centreX, kSide / 2.0f, 2.0f);

    // Moving right at 5 per second: after a second, a quarter of the view further right.
    OneParticle moving(&gl.device(), D3DXVECTOR3(5, 0, 0));
    moving.Start();
    moving.update(0.0f);
    moving.Stop();
    moving.update(1.0f);
    gl.begin(0xFF000000u);
    moving.draw(view, projection, eye);
    gl.end();
    const RedArea moved = redArea(gl, kSide);
    EXPECT_GT(moved.pixels, 20u);
    EXPECT_GT(moved.centreX, kSide / 2.0f + 20.0f);
}

}  // namespace
