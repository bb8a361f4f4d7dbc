// Effects on the OpenGL device: a technique whose first pass marks the
// stencil and whose second draws only where it was marked, and a pass whose
// GLSL does not compile.
#include "gl_test_support.h"

#include <engine/d3dx_math.h>
#include <engine/effect.h>
#include <filesystem>

namespace {

using engine_test::colourNear;
using engine_test::GlDeviceFixture;
using engine_test::kClearColour;

constexpr UINT kWidth = 64, kHeight = 64;

struct Vertex {
    float x, y, z;
};
constexpr DWORD kFVF = D3DFVF_XYZ;

std::wstring fixture(const char* name) {
    return (std::filesystem::path(NCSIM_SOURCE_DIR) / "engine" / "tests" / "effects" / name).wstring();
}

class GlEffect : public ::testing::Test {
protected:
    static Effect* create(GlDeviceFixture& gl, const char* name) {
        Effect* effect = nullptr;
        std::string error;
        EXPECT_EQ(gl.device().CreateEffectFromFile(fixture(name).c_str(), &effect, &error), S_OK) << error;
        return effect;
    }

    // Draws each pass of the current technique; with mark, the first pass
    // gets the small triangle and the others a quad over the whole target.
    static void drawPasses(GlDeviceFixture& gl, Effect& effect, HRESULT* drawResult) {
        const std::vector<Vertex> triangle = {{-0.8f, -0.8f, 0.5f}, {-0.8f, 0.0f, 0.5f}, {0.0f, -0.8f, 0.5f}};
        const std::vector<Vertex> quad = {{-1, -1, 0.5f}, {-1, 1, 0.5f}, {1, 1, 0.5f},
                                          {-1, -1, 0.5f}, {1, 1, 0.5f},  {1, -1, 0.5f}};
        UINT passes = 0;
        ASSERT_EQ(effect.Begin(&passes, 0), S_OK);
        for (UINT pass = 0; pass < passes; ++pass) {
            ASSERT_EQ(effect.BeginPass(pass), S_OK);
            effect.CommitChanges();
            const auto& vertices = pass == 0 ? triangle : quad;
            VertexBuffer* vb = gl.buffer(vertices, kFVF);
            gl.device().SetFVF(kFVF);
            gl.device().SetStreamSource(0, vb, 0, sizeof(Vertex));
            *drawResult = gl.device().DrawPrimitive(D3DPT_TRIANGLELIST, 0, static_cast<UINT>(vertices.size() / 3));
            gl.device().SetStreamSource(0, nullptr, 0, 0);
            vb->Release();
            effect.EndPass();
        }
        effect.End();
    }
};

TEST_F(GlEffect, TheSecondPassDrawsOnlyWhereTheFirstMarkedTheStencil) {
    SKIP_WITHOUT_GL();
    GlDeviceFixture gl(kWidth, kHeight);
    Effect* effect = create(gl, "mask.fx");
    ASSERT_NE(effect, nullptr);
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    ASSERT_EQ(effect->SetTechnique(effect->GetTechniqueByName("RenderMask")), S_OK);
    ASSERT_EQ(effect->SetMatrix("g_mWorldViewProjection", &identity), S_OK);
    const D3DXVECTOR4 green{0.0f, 1.0f, 0.0f, 1.0f};
    ASSERT_EQ(effect->SetVector("g_vMatColor", &green), S_OK);

    gl.begin();
    HRESULT drawn = E_FAIL;
    drawPasses(gl, *effect, &drawn);
    EXPECT_EQ(drawn, S_OK);
    gl.end();

    // Inside the marked triangle (lower left), outside it, and the far corner.
    EXPECT_TRUE(colourNear(gl.pixel(16, 44), 0x00FF00u));
    EXPECT_TRUE(colourNear(gl.pixel(40, 20), kClearColour));
    EXPECT_TRUE(colourNear(gl.pixel(60, 60), kClearColour));
    EXPECT_GT(gl.countNot(kClearColour), 100u);
    // End put the device's stencil state back.
    DWORD stencil = 1;
    gl.device().GetRenderState(D3DRS_STENCILENABLE, &stencil);
    EXPECT_EQ(stencil, 0u);
    EXPECT_TRUE(effect->IsUsable());
    effect->Release();
}

TEST_F(GlEffect, APassThatDoesNotCompileMakesTheEffectAbsent) {
    SKIP_WITHOUT_GL();
    GlDeviceFixture gl(kWidth, kHeight);
    Effect* effect = create(gl, "glsl_broken.fx");
    ASSERT_NE(effect, nullptr);
    gl.begin();
    HRESULT drawn = S_OK;
    drawPasses(gl, *effect, &drawn);
    EXPECT_EQ(drawn, D3DERR_INVALIDCALL);
    gl.end();
    EXPECT_FALSE(effect->IsUsable());
    EXPECT_EQ(gl.countNot(kClearColour), 0u);
    UINT passes = 0;
    EXPECT_EQ(effect->Begin(&passes, 0), E_FAIL);
    effect->Release();
}

}  // namespace
