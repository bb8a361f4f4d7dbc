// A stock top on the OpenGL device: after a cut, the cut part shows the
// machined colour and the rest the stock's, through the rows written again;
// lit, the colours stand for the material's diffuse colour.
#include "unlit_sink_fixture.h"

#include <engine/stock_face_view.h>

#include <vector>

namespace {

constexpr D3DCOLOR kStock = 0xFF0000FFu;
constexpr D3DCOLOR kMachined = 0xFFFFFF00u;

// The top's x and z across the screen, its heights into the depth.
const D3DXMATRIX kTopOnScreen{1, 0, 0, 0, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 1};

// An 8 by 8 top over the whole screen at height 0.5; cutting lowers its
// left half (rows 0 to 3 along x) to 0.3.
struct ScreenTop {
    StockFaceIdentity identity;
    std::vector<float> heights = std::vector<float>(9 * 9, 0.5f);
    StockFaceView face;

    ScreenTop() {
        face.layout = StockFaceView::Layout::TopGrid;
        face.x0 = face.z0 = -0.8;
        face.cellX = face.cellZ = 0.2;
        face.top = 0.5;
        face.nx = face.nz = 8;
        face.topFace = true;
        face.triangleCount = 128;
        face.heights = heights.data();
        face.heightCount = heights.size();
        face.rowLength = 9;
        face.id = identity.id();
        face.generation = 1;
        face.diffuse = kStock;
        face.machined = kMachined;
    }
    void cutLeftHalf() {
        for (int k = 0; k < 4 * 9; ++k) heights[k] = 0.3f;
        face.dirtyRowBegin = 0;
        face.dirtyRowEnd = 4;
    }
};

// Draws one frame of the face and probes its left and right halves.
void expectHalves(engine_test::UnlitSinkFixture& fixture, const StockFaceView& face, D3DCOLOR left,
                  D3DCOLOR right) {
    fixture.gl.begin();
    fixture.sink.drawStockFace(face);
    fixture.gl.end();
    EXPECT_TRUE(engine_test::colourNear(fixture.gl.pixel(16, 32), left & 0xFFFFFFu));
    EXPECT_TRUE(engine_test::colourNear(fixture.gl.pixel(52, 32), right & 0xFFFFFFu));
}

TEST(StockFaceGl, ACutShowsTheMachinedColourOnlyWhereItCut) {
    SKIP_WITHOUT_GL();
    engine_test::UnlitSinkFixture fixture;
    fixture.sink.setWorld(kTopOnScreen);
    ScreenTop top;
    expectHalves(fixture, top.face, kStock, kStock);
    top.cutLeftHalf();
    expectHalves(fixture, top.face, kMachined, kStock);
    EXPECT_EQ(fixture.sink.StockFaces().UploadCount(), 1u);
}

TEST(StockFaceGl, LitTheFaceColoursReplaceTheMaterialsDiffuse) {
    SKIP_WITHOUT_GL();
    engine_test::UnlitSinkFixture fixture;
    auto& sink = fixture.sink;
    sink.setWorld(kTopOnScreen);
    sink.setLighting(true);
    D3DMATERIAL9 grey{};
    grey.Diffuse = {0.5f, 0.5f, 0.5f, 1.0f};
    sink.setMaterial(grey);
    // A white light straight onto the top.
    D3DLIGHT9 light{};
    light.Type = D3DLIGHT_DIRECTIONAL;
    light.Diffuse = {1.0f, 1.0f, 1.0f, 1.0f};
    light.Direction = {0.0f, 0.0f, -1.0f};
    fixture.gl.device().SetLight(0, &light);
    fixture.gl.device().LightEnable(0, TRUE);
    ScreenTop top;
    top.cutLeftHalf();
    expectHalves(fixture, top.face, kMachined, kStock);
}

}  // namespace
