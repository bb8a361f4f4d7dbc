// A stock top on the OpenGL device: after a cut, the cut part shows the
// machined colour and the rest the stock's, through the rows written again.
#include "unlit_sink_fixture.h"

#include <engine/stock_face_view.h>

#include <vector>

namespace {

constexpr D3DCOLOR kStock = 0xFF0000FFu;
constexpr D3DCOLOR kMachined = 0xFFFFFF00u;

TEST(StockFaceGl, ACutShowsTheMachinedColourOnlyWhereItCut) {
    SKIP_WITHOUT_GL();
    engine_test::UnlitSinkFixture fixture;
    auto& gl = fixture.gl;
    auto& sink = fixture.sink;
    // The top's x and z across the screen, its heights into the depth.
    const D3DXMATRIX topOnScreen{1, 0, 0, 0, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 1};
    sink.setWorld(topOnScreen);

    StockFaceIdentity identity;
    std::vector<float> heights(9 * 9, 0.5f);
    StockFaceView face;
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

    gl.begin();
    sink.drawStockFace(face);
    gl.end();
    EXPECT_TRUE(engine_test::colourNear(gl.pixel(16, 32), kStock & 0xFFFFFFu));
    EXPECT_TRUE(engine_test::colourNear(gl.pixel(52, 32), kStock & 0xFFFFFFu));

    // Lower the left half (rows 0 to 3 along x) below the top.
    for (int k = 0; k < 4 * 9; ++k) heights[k] = 0.3f;
    face.dirtyRowBegin = 0;
    face.dirtyRowEnd = 4;
    gl.begin();
    sink.drawStockFace(face);
    gl.end();
    EXPECT_TRUE(engine_test::colourNear(gl.pixel(16, 32), kMachined & 0xFFFFFFu));
    EXPECT_TRUE(engine_test::colourNear(gl.pixel(52, 32), kStock & 0xFFFFFFu));
    EXPECT_EQ(sink.StockFaces().UploadCount(), 1u);
}

}  // namespace
