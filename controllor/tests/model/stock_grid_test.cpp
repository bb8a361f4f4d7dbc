// The stock's faces and grids: building, refining, the derived vertices and
// triangles, the placement and the view the engine draws from.
#include <controllor/machine_workpiece.h>
#include <controllor/stock_face.h>
#include <engine/d3dx_math.h>
#include <testing/recording_draw_sink.h>

#include <gtest/gtest.h>

#include "stock_fixture.h"

#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <typeinfo>

namespace {

using testing_support::RecordingDrawSink;

// The cell count is rounded up: 10 / 3 gives 4 cells each way, so the grid reaches 12, past the
// tile's 10. That makes 5 x 5 = 25 vertices, 4 x 4 x 2 = 32 triangles and 96 indices.
TEST(stock_Grid, RefinedTileCounts) {
    CSquare tile;
    ASSERT_TRUE(tile.Build(10, 10, 20, 5, 5, 5, 5, 3, true));
    const FACE_GRID& g = tile.Grid();
    EXPECT_EQ(g.nx, 4);
    EXPECT_EQ(g.nz, 4);
    EXPECT_EQ(g.vertexCount, 25);
    EXPECT_EQ(g.indexCount, 96);
    EXPECT_EQ(g.triangleCount, 32);
    EXPECT_EQ(tile.Heights().size(), 25u);
    EXPECT_EQ(tile.ExpandTriangles().size(), 32u);

    // Unrefined: one cell over the tile; the cut refines it.
    CSquare fresh;
    ASSERT_TRUE(fresh.Build(10, 10, 20, 5, 5, 5, 5, 3, false));
    EXPECT_EQ(fresh.Grid().nx, 1);
    EXPECT_EQ(fresh.Grid().cellX, 10);
    EXPECT_EQ(fresh.Grid().vertexCount, 4);
    EXPECT_FALSE(fresh.Grid().refined);
    // The tile spans 0 to 10 in x and z, so this cutter is nowhere near it and must not cost a
    // refinement.
    const CutterSweep far{100, 0, 100, 100, 0, 100, 1};
    EXPECT_FALSE(fresh.Cut(CIntersectionWithFlat(), far));
    EXPECT_FALSE(fresh.Grid().refined);
    // The tip at 30 is above the top at 20, so no height changes and Cut answers false, yet the
    // grid is refined. The answer reports lowered material, not whether the grid was rebuilt.
    const CutterSweep near{11, 30, 5, 11, 30, 5, 1};  // overlaps, above the top
    EXPECT_FALSE(fresh.Cut(CIntersectionWithFlat(), near));
    EXPECT_TRUE(fresh.Grid().refined);
    EXPECT_EQ(fresh.Grid().vertexCount, 25);
}

// A wall has a single cell across and is divided only along its length: 10 / 3 rounds up to 4
// cells, so 5 pairs of vertices make 10 heights.
TEST(stock_Grid, WallOfBlockRefinesAlongItsLength) {
    CSquareLeft wall;
    ASSERT_TRUE(wall.Build(10, 0, 20, 0, 0, 5, 5, 3, true));
    EXPECT_EQ(wall.Grid().nx, 1);
    EXPECT_EQ(wall.Grid().nz, 4);
    EXPECT_EQ(wall.Grid().vertexCount, 10);
    ASSERT_EQ(wall.Heights().size(), 10u);
    // Pairs: the top at 2m, the bottom at 2m + 1.
    EXPECT_EQ(wall.Heights()[4], 20.0f);
    EXPECT_EQ(wall.Heights()[5], 0.0f);
}

// A block has n x n top tiles and n walls on each side, while a cylinder keeps four walls whatever
// the split. For n = 5 that is 45 and 29 faces.
TEST(stock_Grid, FaceCountsOfBlockAndCylinder) {
    for (int n : {1, 2, 5}) {
        StockFixture block(BlockInfo(100, 50, 80, n, 1));
        ASSERT_TRUE(block.built);
        EXPECT_EQ(block.stock->Faces().size(), static_cast<std::size_t>(n * n + 4 * n)) << n;
        StockFixture cylinder(CylinderInfo(30, 40, n, 1));
        ASSERT_TRUE(cylinder.built);
        EXPECT_EQ(cylinder.stock->Faces().size(), static_cast<std::size_t>(n * n + 4)) << n;
    }
    // With split 1 each kind of face occurs once, which pins the order: top, left, right, front,
    // back. Other tests pick faces by index and rely on it.
    StockFixture one(BlockInfo(100, 50, 80, 1, 1));
    const auto& faces = one.stock->Faces();
    const auto &top = *faces[0], &left = *faces[1], &right = *faces[2], &front = *faces[3], &back = *faces[4];
    EXPECT_EQ(typeid(top), typeid(CSquare));
    EXPECT_EQ(typeid(left), typeid(CSquareLeft));
    EXPECT_EQ(typeid(right), typeid(CSquareRight));
    EXPECT_EQ(typeid(front), typeid(CSquareFront));
    EXPECT_EQ(typeid(back), typeid(CSquareBack));
    // The block is centred on the origin in x and z, so the right wall stands at half the width,
    // 100 / 2, and the back wall at half the length, 80 / 2.
    EXPECT_EQ(faces[2]->Grid().x0, 50.0);
    EXPECT_EQ(faces[4]->Grid().z0, 40.0);
}

TEST(stock_Grid, CylinderTilesOutsideTheCircleDrawNothing) {
    // Split 4 over radius 30: the corner tiles' inner corner lies at 15√2 < 30,
    // so they keep cells; with split 8 the outermost corner tiles lie wholly
    // outside.
    StockFixture cylinder(CylinderInfo(30, 40, 8, 1));
    ASSERT_TRUE(cylinder.built);
    // Tiles are 60 / 8 = 7.5 wide, so the inner corner of face 0 is at (-22.5, -22.5), about 31.8
    // from the axis and outside radius 30. The tile is refined at build, before any cut, and still
    // has no triangles.
    const CSquare& corner = *cylinder.stock->Faces()[0];
    EXPECT_TRUE(corner.Grid().refined);
    EXPECT_EQ(corner.Grid().triangleCount, 0);
    EXPECT_TRUE(corner.ExpandTriangles().empty());
    // Tile (3, 3) spans -7.5 to 0 both ways, well inside the circle, so it stays one cell of two
    // triangles until a cut reaches it.
    const CSquare& centre = *cylinder.stock->Faces()[3 * 8 + 3];
    EXPECT_FALSE(centre.Grid().refined);
    EXPECT_EQ(centre.Grid().triangleCount, 2);
}

TEST(stock_Grid, CircularCellWithAllCornersOnTheCircleIsLeftOut) {
    // One cell from (-3, -3) to (3, 3) under a circle through its corners.
    const double radius = std::sqrt(18.0);
    CCircularFace cell;
    ASSERT_TRUE(cell.Build(6, 6, 10, radius - 3, radius - 3, radius, radius, 6, false));
    // The start is the centre offset minus the half size, (radius - 3) - radius. It must come out
    // as exactly -3, or the corners would not lie on the circle and the case would test something
    // else.
    ASSERT_EQ(cell.Grid().x0, -3.0);
    EXPECT_EQ(cell.Grid().triangleCount, 0);
    // A little wider circle keeps the cell.
    CCircularFace kept;
    // Adding 0.5 to both the offset and the radius leaves the cell at -3 to 3 and only widens the
    // circle, from about 4.24 to 4.74.
    ASSERT_TRUE(kept.Build(6, 6, 10, radius - 3 + 0.5, radius - 3 + 0.5, radius + 0.5, radius + 0.5, 6, false));
    EXPECT_EQ(kept.Grid().triangleCount, 2);
}

TEST(stock_Grid, CylinderWallSteps) {
    CSideFace wall(std::numbers::pi / 2);
    ASSERT_TRUE(wall.Build(20, 20, 40, 20, 0, 20, 20, 1, true));
    // The step is the angle asin(cell / (2 x radius)), here 1 / 40. A quarter turn divided by it
    // is about 62.8, rounded up to 63 steps, which gives 64 pairs of vertices and 126 triangles.
    EXPECT_DOUBLE_EQ(wall.Step(), std::asin(0.025));
    EXPECT_EQ(wall.Grid().nx, 63);
    EXPECT_EQ(wall.Grid().nz, 1);
    EXPECT_EQ(wall.Grid().vertexCount, 128);
    EXPECT_EQ(wall.Grid().triangleCount, 126);
    // Back at the start point; the arc ends a quarter turn on.
    EXPECT_NEAR(wall.Grid().x0, 20, 1e-12);
    EXPECT_NEAR(wall.Grid().x1, 0, 1e-12);
    EXPECT_NEAR(wall.Grid().z1, 20, 1e-12);
    // The first pair lies one step past the start, the normal is (x, 0, z).
    StockSharedState shared;
    const auto vertices = wall.ExpandVertices(shared);
    EXPECT_NEAR(vertices[0].x, 20 * std::cos(wall.Step()), 1e-5);
    EXPECT_NEAR(vertices[0].z, 20 * std::sin(wall.Step()), 1e-5);
    EXPECT_EQ(vertices[0].y, 40.0f);
    EXPECT_EQ(vertices[1].y, 0.0f);
    // The normal repeats the position's x and z, so its length is the radius, 20, and not 1.
    EXPECT_EQ(vertices[0].nx, vertices[0].x);
    EXPECT_EQ(vertices[0].ny, 0.0f);
    // A cell wider than the diameter still gives a wall.
    CSideFace coarse(std::numbers::pi / 2);
    // Here cell / (2 x radius) is 2.5, for which asin has no value. The build must still succeed
    // and cover the quarter turn in one step.
    ASSERT_TRUE(coarse.Build(1, 1, 5, 1, 0, 1, 1, 5, true));
    EXPECT_EQ(coarse.Grid().nx, 1);
}

TEST(stock_Grid, ExpandedTopTileInDrawOrder) {
    CSquare tile;
    // The first size runs along z and the second along x, and the half sizes follow the same
    // order: x starts at 10 - 1.5 and z at 20 - 1. Unequal sizes are used so that swapped axes
    // show up.
    ASSERT_TRUE(tile.Build(2, 3, 7, 10, 20, 1, 1.5, 1, true));  // x from 8.5, z from 19
    StockSharedState shared;
    shared.diffuse = 0xFF112233;
    shared.specular = 0xFF445566;
    const auto vertices = tile.ExpandVertices(shared);
    ASSERT_EQ(vertices.size(), 12u);  // nx 3, nz 2
    // Vertex k = i(nz + 1) + j.
    EXPECT_EQ(vertices[5].x, 9.5f);
    EXPECT_EQ(vertices[5].z, 21.0f);
    EXPECT_EQ(vertices[5].y, 7.0f);
    EXPECT_EQ(vertices[5].ny, 1.0f);
    EXPECT_EQ(vertices[5].diffuse, 0xFF112233u);
    EXPECT_EQ(vertices[5].specular, 0xFF445566u);
    const auto triangles = tile.ExpandTriangles();
    ASSERT_EQ(triangles.size(), 12u);
    // Cells j outer, i inner.
    EXPECT_EQ(triangles[0].a, 0u);
    EXPECT_EQ(triangles[0].b, 1u);
    EXPECT_EQ(triangles[0].c, 4u);
    EXPECT_EQ(triangles[1].a, 0u);
    EXPECT_EQ(triangles[1].b, 4u);
    EXPECT_EQ(triangles[1].c, 3u);
    EXPECT_EQ(triangles[2].a, 3u);  // i = 1, j = 0
    // Three cells of two triangles fill the row j = 0, so triangle 6 opens the next row at vertex
    // 1.
    EXPECT_EQ(triangles[6].a, 1u);  // i = 0, j = 1
}

// Vertices 0 and 1 are the top and bottom of the first pair, 2 and 3 those of the next. Back and
// left go round the cell in one direction, front and right in the other, and this winding decides
// which side of a wall counts as its front.
TEST(stock_Grid, WallTrianglesByClass) {
    struct Case {
        CSquare* wall;
        CFace first;
        CFace second;
    };
    CSquareBack back;
    CSquareFront front;
    CSquareLeft left;
    CSquareRight right;
    for (const Case& c : {Case{&back, {0, 1, 2}, {1, 3, 2}}, Case{&front, {0, 2, 3}, {1, 0, 3}},
                          Case{&left, {0, 1, 2}, {1, 3, 2}}, Case{&right, {0, 2, 3}, {1, 0, 3}}}) {
        // Unrefined, the wall is one cell although its length of 4 would hold two cells of 2, so
        // there are exactly two triangles to compare.
        ASSERT_TRUE(c.wall->Build(4, 4, 5, 0, 0, 0, 0, 2, false));
        const auto t = c.wall->ExpandTriangles();
        ASSERT_EQ(t.size(), 2u) << typeid(*c.wall).name();
        EXPECT_EQ((std::array{t[0].a, t[0].b, t[0].c, t[1].a, t[1].b, t[1].c}),
                  (std::array{c.first.a, c.first.b, c.first.c, c.second.a, c.second.b, c.second.c}))
            << typeid(*c.wall).name();
    }
}

// With the size-only flag the stored measures follow the new descriptor while the faces stay as
// built: split 3 would give 21 faces, but the 12 of split 2 remain. The grown halves add the
// cutter radius, 30 + 5 and 20 + 5.
TEST(stock_Build, SizeOnlyKeepsTheFaces) {
    StockFixture block(BlockInfo(100, 50, 80, 2, 1));
    block.Tool(14, 5);
    const CSquare* first = block.stock->Faces()[0].get();
    const FACE_GRID before = first->Grid();
    ASSERT_TRUE(block.stock->Build(BlockInfo(60, 30, 40, 3, 2), true));
    EXPECT_EQ(block.stock->Faces().size(), 12u);
    EXPECT_EQ(block.stock->Faces()[0].get(), first);
    EXPECT_EQ(first->Grid().sizeX, before.sizeX);
    EXPECT_EQ(block.stock->GetHalfWidth(), 30);
    EXPECT_EQ(block.stock->GetHalfLength(), 20);
    EXPECT_EQ(block.stock->GetGrownHalfWidth(), 35);
    EXPECT_EQ(block.stock->GetGrownHalfLength(), 25);
    EXPECT_EQ(block.stock->GetHeight(), 30);
}

// Build has to judge the whole descriptor before it touches the stock, so that a refusal leaves
// the faces, the measures and the built state as they were.
TEST(stock_Build, UnbuildableDescriptorKeepsTheOldStock) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* what;
        WORKPIECE_INFO info;
    };
    // NaN compares false with every number, so a plain test for quality <= 0 would let it through;
    // it needs its own case.
    for (const Case& c : {Case{"split 0", BlockInfo(100, 50, 80, 0, 1)}, Case{"split -2", BlockInfo(100, 50, 80, -2, 1)},
                          Case{"quality 0", BlockInfo(100, 50, 80, 2, 0)},
                          Case{"quality negative", BlockInfo(100, 50, 80, 2, -1)},
                          Case{"quality NaN", BlockInfo(100, 50, 80, 2, nan)},
                          Case{"width infinite", BlockInfo(inf, 50, 80, 2, 1)},
                          Case{"height 0", BlockInfo(100, 0, 80, 2, 1)},
                          Case{"grid too large", BlockInfo(100000, 50, 100000, 2, 0.01f)},
                          Case{"cylinder radius 0", CylinderInfo(0, 50, 2, 1)},
                          Case{"cylinder too fine", CylinderInfo(10000, 50, 2, 0.001f)}}) {
        StockFixture block(BlockInfo(100, 50, 80, 2, 1));
        StockFixture cylinder(CylinderInfo(30, 40, 2, 1));
        // The descriptor is tried on a stock of its own shape.
        StockFixture& fixture = c.info.shape == 1 ? cylinder : block;
        const CSquare* first = fixture.stock->Faces()[0].get();
        const std::size_t faces = fixture.stock->Faces().size();
        const double halfWidth = fixture.stock->GetHalfWidth();
        // Both modes must refuse, even though the size-only one would build no grid.
        for (bool sizeOnly : {false, true}) {
            EXPECT_FALSE(fixture.stock->Build(c.info, sizeOnly)) << c.what;
            EXPECT_EQ(fixture.stock->Faces().size(), faces) << c.what;
            EXPECT_EQ(fixture.stock->Faces()[0].get(), first) << c.what;
            EXPECT_EQ(fixture.stock->GetHalfWidth(), halfWidth) << c.what;
            EXPECT_TRUE(fixture.stock->IsBuilt());
        }
    }
    // Nothing built yet: a refused descriptor leaves the stock unbuilt.
    StockFixture never(BlockInfo(100, 50, 80, 0, 1));
    EXPECT_FALSE(never.built);
    EXPECT_FALSE(never.stock->IsBuilt());
    // Without faces or a cutter CutAt still has to answer, with the same 0 it gives for a tip
    // above the stock.
    EXPECT_EQ(never.stock->CutAt(0, 10, 0), 0);
}

// Without a tool matrix the call is ignored as a whole. Type 16, radius 4 and length 50 stay, and
// so does the grown half width of 50 + 4, rather than a mix of old and new values.
TEST(stock_Build, SetCutterWithoutToolMatrixChangesNothing) {
    StockFixture block(BlockInfo(100, 50, 80, 2, 1));
    block.Tool(16, 4);
    ASSERT_NE(dynamic_cast<CIntersectionWithBall*>(block.shared.strategy.get()), nullptr);
    block.stock->SetCutter(14, nullptr, 9, 70, nullptr);
    EXPECT_EQ(block.stock->GetToolType(), 16);
    EXPECT_EQ(block.stock->GetCutterRadius(), 4);
    EXPECT_EQ(block.stock->GetCutterLength(), 50);
    EXPECT_EQ(block.stock->GetGrownHalfWidth(), 54);
    EXPECT_NE(dynamic_cast<CIntersectionWithBall*>(block.shared.strategy.get()), nullptr);
    // Every other type gets the flat strategy, also one that cuts nothing.
    block.Tool(18, 3);
    EXPECT_NE(dynamic_cast<CIntersectionWithFlat*>(block.shared.strategy.get()), nullptr);
    // Deleting the stock drops the strategy.
    block.stock.reset();
    // The strategy is held in the shared state, which outlives the stock here, so the stock has to
    // clear it when it is destroyed.
    EXPECT_EQ(block.shared.strategy, nullptr);
}

// The order of the steps shows in y: (20 - 20) x 2 + 2 = 2, whereas scaling before lowering would
// give 22. In x and z the point becomes 10 x 2 + 1 and 30 x 2 + 3.
TEST(stock_Placement, MeasuringPanelThree) {
    StockFixture block(BlockInfo(100, 40, 80, 1, 1));
    block.stock->SetPanel(3);
    D3DXMATRIX parent;
    D3DXMatrixTranslation(&parent, 1, 2, 3);
    block.stock->UpdatePanelMatrix(parent);
    // Lowered by half the height, scaled by 2, then the parent.
    D3DXVECTOR3 p(10, 20, 30), out;
    D3DXVec3TransformCoord(&out, &p, &block.stock->GetWorld());
    EXPECT_FLOAT_EQ(out.x, 21);
    EXPECT_FLOAT_EQ(out.y, 2);
    EXPECT_FLOAT_EQ(out.z, 63);

    // Outside measuring mode: the vise's place and the table under the parent.
    D3DXMATRIX table;
    D3DXMatrixTranslation(&table, 100, 0, 0);
    block.shared.worktable = &table;
    // UpdatePlacement replaces the matrix outright, so nothing of the panel's scaling or lowering
    // is left: x is 10 + 100 + 1 and y is 20 + 2.
    block.stock->UpdatePlacement(parent);
    D3DXVec3TransformCoord(&out, &p, &block.stock->GetWorld());
    EXPECT_FLOAT_EQ(out.x, 111);
    EXPECT_FLOAT_EQ(out.y, 22);
    EXPECT_FLOAT_EQ(out.z, 33);
}

TEST(stock_Highlight, TriangleLowOnlyAtItsThirdVertex) {
    CSquare tile;
    ASSERT_TRUE(tile.Build(2, 2, 10, 1, 1, 1, 1, 2, false));  // one cell: (0, 1, 3), (0, 3, 2)
    FACE_GRID grid = tile.Grid();
    // The heights are set directly, without a cut, so that vertex 2 alone is low. Triangle 0 does
    // not use it and triangle 1 has it last, so one low corner in any position must be enough to
    // mark a triangle.
    ASSERT_TRUE(tile.Assign(grid, {10, 10, 9.5f, 10}));
    tile.BuildMachinedHighlight();
    EXPECT_TRUE(tile.IsHighlighted());
    EXPECT_EQ(tile.HighlightTriangles(), (std::vector<std::uint32_t>{1}));
    tile.ReleaseMachinedHighlight();
    EXPECT_FALSE(tile.IsHighlighted());
    EXPECT_TRUE(tile.HighlightTriangles().empty());
}

// The cutter reaches 3 from the centre and the walls stand at 10, so the cut stays within the
// single top tile.
TEST(stock_Highlight, OnlyTopTilesAndTheMaterialAfterThem) {
    StockFixture block(BlockInfo(20, 10, 20, 1, 1));
    block.Tool(14, 3);
    ASSERT_EQ(block.stock->CutAt(0, 8, 0), 2);
    block.stock->BuildMachinedHighlight();
    const auto& faces = block.stock->Faces();
    EXPECT_TRUE(faces[0]->IsHighlighted());
    EXPECT_FALSE(faces[0]->HighlightTriangles().empty());
    for (std::size_t i = 1; i < faces.size(); ++i) EXPECT_FALSE(faces[i]->IsHighlighted());

    RecordingDrawSink sink;
    block.stock->Render(sink);
    ASSERT_GE(sink.records.size(), 3u);
    EXPECT_EQ(sink.records[0].call, RecordingDrawSink::Call::World);
    EXPECT_EQ(sink.records[1].call, RecordingDrawSink::Call::StockFace);
    EXPECT_EQ(sink.records[1].highlightTriangles, faces[0]->HighlightTriangles());
    EXPECT_EQ(sink.records[1].stockFace.highlight, 0xFF404040u);
    // The material is set again straight after the highlighted tile, before the walls are drawn.
    EXPECT_EQ(sink.records[2].call, RecordingDrawSink::Call::Material);
    EXPECT_EQ(sink.of(RecordingDrawSink::Call::StockFace).size(), faces.size());
}

// The view tells the receiver what changed since the last draw: the generation changes when the
// grid is rebuilt, and the dirty rows give the range of changed heights.
TEST(stock_Render, ViewCarriesHeightsGenerationAndDirtyRows) {
    StockFixture block(BlockInfo(20, 10, 20, 1, 1));
    RecordingDrawSink sink;
    block.stock->Render(sink);
    const auto fresh = sink.of(RecordingDrawSink::Call::StockFace);
    ASSERT_EQ(fresh.size(), 5u);
    EXPECT_EQ(fresh[0].stockFace.layout, StockFaceView::Layout::TopGrid);
    EXPECT_EQ(fresh[0].heights, (std::vector<float>{10, 10, 10, 10}));
    EXPECT_EQ(fresh[1].stockFace.layout, StockFaceView::Layout::WallLeft);
    EXPECT_EQ(fresh[1].stockFace.rowLength, 2);

    block.Tool(14, 2);
    // Row i stands at x = -10 + i. Rows 8 and 12 lie exactly on the circle of radius 2 and keep
    // their height, so the dirty range runs from 9 up to, but not including, 12.
    ASSERT_EQ(block.stock->CutAt(0, 8, 0), 2);  // refines the top tile, lowers rows 8..12
    sink.clear();
    block.stock->Render(sink);
    const auto cut = sink.of(RecordingDrawSink::Call::StockFace);
    ASSERT_EQ(cut.size(), 5u);
    // Refining changes the grid but not the face's identity, so the id can be used to recognise a
    // face between draws.
    EXPECT_EQ(cut[0].stockFace.id, fresh[0].stockFace.id);
    EXPECT_NE(cut[0].stockFace.generation, fresh[0].stockFace.generation);
    EXPECT_EQ(cut[0].stockFace.nx, 20);
    EXPECT_EQ(cut[0].stockFace.rowLength, 21);
    EXPECT_EQ(cut[0].stockFace.dirtyRowBegin, 9);
    EXPECT_EQ(cut[0].stockFace.dirtyRowEnd, 12);
    EXPECT_EQ(cut[0].heights.size(), 441u);
    EXPECT_EQ(cut[0].heights[10 * 21 + 10], 8.0f);
    EXPECT_EQ(cut[0].stockFace.machined, 0xFF303030u);

    // Drawn again without a cut: nothing dirty, same generation.
    sink.clear();
    // Drawing hands the dirty rows over once and empties the range, so a second draw reports begin
    // equal to end.
    block.stock->Render(sink);
    const auto again = sink.of(RecordingDrawSink::Call::StockFace);
    EXPECT_EQ(again[0].stockFace.generation, cut[0].stockFace.generation);
    EXPECT_EQ(again[0].stockFace.dirtyRowBegin, again[0].stockFace.dirtyRowEnd);
}

TEST(stock_Render, MachinedColourAndNormalsFromTheHeights) {
    StockFixture block(BlockInfo(20, 10, 20, 1, 1));
    block.Tool(14, 2);
    ASSERT_EQ(block.stock->CutAt(0, 8, 0), 2);
    const CSquare& top = *block.stock->Faces()[0];
    const auto v = top.ExpandVertices(block.shared);
    // Twenty cells make rows of 21 vertices; [i * n + j] is the vertex at x = -10 + i, z = -10 +
    // j.
    const int n = 21;
    // The pocket's floor: flat below the top, machined, normal up.
    EXPECT_EQ(v[10 * n + 10].diffuse, 0xFF303030u);
    EXPECT_EQ(v[10 * n + 10].ny, 1.0f);
    // On its +x rim the surface rises outward: the normal leans back
    // toward the pocket.
    EXPECT_LT(v[12 * n + 10].nx, 0.0f);
    EXPECT_LT(v[12 * n + 10].ny, 1.0f);
    // The rim's triangles are not flat: machined, though the rim vertex itself
    // still stands at the top.
    EXPECT_EQ(v[12 * n + 10].y, 10.0f);
    EXPECT_EQ(v[12 * n + 10].diffuse, 0xFF303030u);
    // Walls keep the stock colour and their own normal.
    const auto wall = block.stock->Faces()[1]->ExpandVertices(block.shared);
    // Face 1 is the left wall, whose outward direction is -x.
    EXPECT_EQ(wall[0].diffuse, 0xFF101010u);
    EXPECT_EQ(wall[0].nx, -1.0f);
    // Far away: untouched, stock colour, straight up.
    EXPECT_EQ(v[0].diffuse, 0xFF101010u);
    EXPECT_EQ(v[0].ny, 1.0f);
    EXPECT_EQ(v[0].nx, 0.0f);
}

}  // namespace
