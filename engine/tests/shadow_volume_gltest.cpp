// Stencil shadows on the OpenGL device: a box above a floor, lit from high
// above, darkens the floor below it only while shadow volumes are shown.
#include "gl_test_support.h"

#include <engine/d3dx_math.h>
#include <engine/machine_model.h>

#include <testing/temp_dir.h>

#include <fstream>

namespace {

// (The matrices need decimal points to be read.)
// A floor quad facing up at y = 0 and a closed cube of edge 4 whose centre
// is 6 above it; both in one grey material.
const char* const kBoxOverFloor = R"(xof 0303txt 0032
Frame Floor {
 FrameTransformMatrix { 1.0,0.0,0.0,0.0, 0.0,1.0,0.0,0.0, 0.0,0.0,1.0,0.0, 0.0,0.0,0.0,1.0;; }
 Mesh FloorMesh {
  4; -20;0;-20;, -20;0;20;, 20;0;20;, 20;0;-20;;
  2; 3;0,1,2;, 3;0,2,3;;
  MeshMaterialList { 1; 2; 0, 0;; Material Grey { 0.8;0.8;0.8;1.0;; 0.0; 0;0;0;; 0;0;0;; } }
 }
}
Frame Box {
 FrameTransformMatrix { 1.0,0.0,0.0,0.0, 0.0,1.0,0.0,0.0, 0.0,0.0,1.0,0.0, 0.0,6.0,0.0,1.0;; }
 Mesh BoxMesh {
  8; -2;-2;-2;, 2;-2;-2;, 2;2;-2;, -2;2;-2;, -2;-2;2;, 2;-2;2;, 2;2;2;, -2;2;2;;
  12; 3;0,2,1;, 3;0,3,2;, 3;4,5,6;, 3;4,6,7;, 3;0,1,5;, 3;0,5,4;,
      3;3,6,2;, 3;3,7,6;, 3;0,4,7;, 3;0,7,3;, 3;1,2,6;, 3;1,6,5;;
  MeshMaterialList { 1; 12; 0,0,0,0,0,0,0,0,0,0,0,0;; Material Grey { 0.8;0.8;0.8;1.0;; 0.0; 0;0;0;; 0;0;0;; } }
 }
}
)";

constexpr UINT kWidth = 160, kHeight = 120;

float brightness(std::uint32_t pixel) {
    return static_cast<float>(((pixel >> 16) & 0xFF) + ((pixel >> 8) & 0xFF) + (pixel & 0xFF)) / (3 * 255.0f);
}

TEST(ShadowVolumeGl, ABoxDarkensTheFloorBelowItOnlyWithShadowsShown) {
    SKIP_WITHOUT_GL();
    testing_support::TempDir folder("shadow");
    const auto file = folder.path() / "box_over_floor.x";
    std::ofstream(file) << kBoxOverFloor;

    const HWND window = reinterpret_cast<HWND>(std::uintptr_t{0x5AD0});
    ASSERT_TRUE(RegisterOffscreenSurface(window, kWidth, kHeight));
    {
        CMachineModel model;
        ASSERT_TRUE(model.CreateTheD3DDevice(window, false));
        auto& device = static_cast<GlDevice&>(*model.GetDevice());
        RenderThreadScope scope(device);
        ASSERT_TRUE(scope.ok());
        model.CreateCamera(D3DXVECTOR3(0, 10, -30), D3DXVECTOR3(0, 10, 0), D3DXVECTOR3(0, 1, 0), 1.0f, 3000.0f, false,
                           0, 0);
        // So high that both floor points see it at the same angle and distance.
        D3DLIGHT9 light;
        light.Type = D3DLIGHT_POINT;
        light.Position = D3DXVECTOR3(0, 1000, 0);
        light.Diffuse = {1, 1, 1, 1};
        light.Range = 5000.0f;
        light.Attenuation0 = 1.0f;
        model.CreateLight(light);
        model.SetPointLight();
        CMeshInfo* node = model.InsertChildMesh(nullptr, file.wstring().c_str(), L"scene", false, false);
        ASSERT_NE(node, nullptr);
        ASSERT_NE(node->pMesh, nullptr);
        model.InitializeEffect((std::wstring(NCSIM_BIN_DIR L"/effect/shadowvolume.fx")).c_str());
        ASSERT_NE(model.GetEffect(), nullptr);
        ASSERT_EQ(model.ResetDevice(), 1);  // far plane, projection and the shadow meshes

        auto pixelAt = [&](const D3DXVECTOR3& world, const std::vector<std::uint32_t>& pixels) {
            const _CAMERA& camera = model.GetCamera(0);
            D3DXMATRIX viewProjection;
            D3DXMatrixMultiply(&viewProjection, &camera.view, &camera.projection);
            D3DXVECTOR3 ndc;
            D3DXVec3TransformCoord(&ndc, &world, &viewProjection);
            const int x = static_cast<int>((ndc.x + 1.0f) / 2.0f * kWidth);
            const int y = static_cast<int>((1.0f - ndc.y) / 2.0f * kHeight);
            return pixels.at(static_cast<std::size_t>(y) * kWidth + x);
        };
        auto frame = [&](bool shadows) {
            model.ShowShadowVolume(shadows);
            model.FrameMove(0.0f);
            model.Render();
            UINT w = 0, h = 0;
            auto pixels = device.ReadPixels(&w, &h);
            EXPECT_EQ(w, kWidth);
            return pixels;
        };
        // The same distance from the eye; the light is straight above the box.
        const D3DXVECTOR3 inShadow(0, 0, -1.5f), lit(-8, 0, -1.5f);

        ASSERT_TRUE(model.IsShadowVolumeSupported());
        const auto shadowed = frame(true);
        ASSERT_TRUE(CMachineModel::IsShadowVolumeShown());
        const float dark = brightness(pixelAt(inShadow, shadowed)), bright = brightness(pixelAt(lit, shadowed));
        EXPECT_GT(bright, 0.3f);
        EXPECT_LE(dark, 0.8f * bright) << "shadowed " << dark << ", lit " << bright;

        const auto plain = frame(false);
        EXPECT_TRUE(engine_test::colourNear(pixelAt(inShadow, plain), pixelAt(lit, plain), 4));
        model.ShowShadowVolume(false);
    }
    UnregisterSurface(window);
}

}  // namespace
