// The stock's faces on the device: a face is uploaded whole when it is new or
// its layout changed, afterwards only the vertex rows its dirty height rows
// reach are written, and the copy of a destroyed face is freed.
#include "machine/device_draw_sink.h"
#include "machine/stock_face_geometry.h"
#include "recording_device_ref.h"

#include <engine/render_resources.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr D3DCOLOR kStock = 0xFF808080u;
constexpr D3DCOLOR kMachined = 0xFFC08040u;

// A flat top of nx by nz unit cells at height 10.
struct TopFace {
    StockFaceIdentity identity;
    std::vector<float> heights;
    int nx, nz;
    std::uint64_t generation = 1;
    int dirtyBegin = 0, dirtyEnd = 0;
    std::vector<std::uint32_t> highlight;

    TopFace(int cellsX, int cellsZ) : heights((cellsX + 1) * (cellsZ + 1), 10.0f), nx(cellsX), nz(cellsZ) {}

    void lower(int i, int j, float y) {
        heights[i * (nz + 1) + j] = y;
        if (dirtyBegin == dirtyEnd) dirtyBegin = i, dirtyEnd = i + 1;
        dirtyBegin = std::min(dirtyBegin, i);
        dirtyEnd = std::max(dirtyEnd, i + 1);
    }
    // What the face hands the sink, once: the dirty rows are then forgotten.
    StockFaceView view() {
        StockFaceView v;
        v.layout = StockFaceView::Layout::TopGrid;
        v.cellX = v.cellZ = 1.0;
        v.top = 10.0;
        v.nx = nx;
        v.nz = nz;
        v.topFace = true;
        v.triangleCount = 2 * nx * nz;
        v.heights = heights.data();
        v.heightCount = heights.size();
        v.rowLength = nz + 1;
        v.id = identity.id();
        v.generation = generation;
        v.dirtyRowBegin = dirtyBegin;
        v.dirtyRowEnd = dirtyEnd;
        v.diffuse = kStock;
        v.machined = kMachined;
        v.highlightTriangles = highlight.data();
        v.highlightCount = highlight.size();
        v.highlight = 0xFFFF0000u;
        dirtyBegin = dirtyEnd = 0;
        return v;
    }
};

std::vector<stock_face::Vertex> deviceVertices(const DeviceDrawSink& sink, std::uint64_t id) {
    const VertexBuffer* buffer = sink.StockFaces().VerticesOf(id);
    if (!buffer) return {};
    std::vector<stock_face::Vertex> out(buffer->SizeInBytes() / sizeof(stock_face::Vertex));
    std::memcpy(out.data(), buffer->Data(), out.size() * sizeof(stock_face::Vertex));
    return out;
}

std::vector<stock_face::Vertex> expectedVertices(const StockFaceView& view) {
    std::vector<stock_face::Vertex> out(view.heightCount);
    stock_face::VertexMaker(view).Rows(0, stock_face::RowCount(view), out.data());
    return out;
}

bool sameVertices(const std::vector<stock_face::Vertex>& a, const std::vector<stock_face::Vertex>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(stock_face::Vertex)) == 0;
}

struct StockFaceSinkTest : ::testing::Test {
    engine_test::RecordingDeviceRef device;
    DeviceDrawSink sink{device.device};

    std::size_t countOf(const std::string& name) const { return device.device->CallsNamed(name).size(); }
};

TEST_F(StockFaceSinkTest, UploadsWholeOnceThenOnlyTheRowsACutReaches) {
    TopFace face(6, 4);
    StockFaceView view = face.view();
    sink.drawStockFace(view);
    EXPECT_EQ(countOf("CreateVertexBuffer"), 1u);
    ASSERT_EQ(countOf("CreateIndexBuffer"), 1u);
    // 48 triangles of 32-bit indices.
    EXPECT_EQ(device->CallsNamed("CreateIndexBuffer")[0].arguments.rfind("576, ", 0), 0u);
    EXPECT_NE(device->CallsNamed("CreateIndexBuffer")[0].arguments.find(std::to_string(D3DFMT_INDEX32)),
              std::string::npos);
    EXPECT_EQ(sink.StockFaces().RowsWritten(), 7u);
    EXPECT_TRUE(sameVertices(deviceVertices(sink, view.id), expectedVertices(view)));
    for (const auto& v : deviceVertices(sink, view.id)) EXPECT_EQ(v.diffuse, kStock);

    // A cut in row 3: rows 2 to 4 change (heights, normals, colours), nothing is made again.
    face.lower(3, 2, 8.0f);
    view = face.view();
    sink.drawStockFace(view);
    EXPECT_EQ(countOf("CreateVertexBuffer"), 1u);
    EXPECT_EQ(sink.StockFaces().RowsWritten(), 7u + 3u);
    const auto afterCut = deviceVertices(sink, view.id);
    EXPECT_TRUE(sameVertices(afterCut, expectedVertices(view)));
    EXPECT_EQ(afterCut[3 * 5 + 2].diffuse, kMachined);
    EXPECT_EQ(afterCut[2 * 5 + 1].diffuse, kMachined);  // shares a sloped triangle
    EXPECT_EQ(afterCut[0].diffuse, kStock);
    EXPECT_GT(afterCut[2 * 5 + 2].nx, 0.0f);  // the slope down to the hole at larger x faces it

    // Cuts at both borders reach only their own side.
    face.lower(0, 0, 9.0f);
    face.lower(6, 4, 9.0f);
    view = face.view();
    sink.drawStockFace(view);
    EXPECT_EQ(sink.StockFaces().RowsWritten(), 10u + 7u);
    EXPECT_TRUE(sameVertices(deviceVertices(sink, view.id), expectedVertices(view)));

    // Nothing dirty: nothing written, still drawn.
    sink.drawStockFace(face.view());
    EXPECT_EQ(sink.StockFaces().RowsWritten(), 17u);
    EXPECT_EQ(countOf("DrawIndexedPrimitive"), 4u);
}

TEST_F(StockFaceSinkTest, ANewGenerationUploadsAgainAndADestroyedFaceIsFreed) {
    auto face = std::make_unique<TopFace>(3, 3);
    sink.drawStockFace(face->view());
    face->generation = 2;
    face->heights.assign(5 * 5, 4.0f);
    face->nx = face->nz = 4;
    const StockFaceView view = face->view();
    sink.drawStockFace(view);
    EXPECT_EQ(countOf("CreateVertexBuffer"), 2u);
    EXPECT_EQ(sink.StockFaces().UploadCount(), 2u);
    EXPECT_EQ(sink.StockFaces().CopyCount(), 1u);
    EXPECT_TRUE(sameVertices(deviceVertices(sink, view.id), expectedVertices(view)));

    // A face whose heights do not fit its layout is not drawn.
    StockFaceView broken = face->view();
    broken.heightCount -= 1;
    sink.drawStockFace(broken);
    EXPECT_EQ(countOf("DrawIndexedPrimitive"), 2u);

    face.reset();
    sink.ReleaseFreed();
    EXPECT_EQ(sink.StockFaces().CopyCount(), 0u);
}

TEST_F(StockFaceSinkTest, HighlightRunsAreDrawnInTheHighlightColourThenTheMaterialIsBack) {
    TopFace face(2, 2);
    face.highlight = {1, 2, 5, 40};  // 40 lies past the face's 8 triangles
    D3DMATERIAL9 material{};
    material.Diffuse = {0.5f, 0.5f, 0.5f, 1.0f};
    sink.setMaterial(material);
    sink.drawStockFace(face.view());
    const auto draws = device->CallsNamed("DrawIndexedPrimitive");
    ASSERT_EQ(draws.size(), 3u);
    EXPECT_EQ(draws[1].arguments, "4, 0, 0, 9, 3, 2");
    EXPECT_EQ(draws[2].arguments, "4, 0, 0, 9, 15, 1");
    D3DMATERIAL9 after{};
    device->GetMaterial(&after);
    EXPECT_EQ(after.Diffuse.r, 0.5f);
    DWORD colourVertex = 0;
    device->GetRenderState(D3DRS_COLORVERTEX, &colourVertex);
    EXPECT_EQ(colourVertex, static_cast<DWORD>(TRUE));
}

TEST(StockFaceGeometry, TrianglesFollowEachLayoutsOrder) {
    std::vector<float> heights(6, 0.0f);
    StockFaceView wall;
    wall.heights = heights.data();
    wall.heightCount = heights.size();
    struct Case {
        StockFaceView::Layout layout;
        std::vector<std::uint32_t> first;
    };
    for (const Case& c : {Case{StockFaceView::Layout::WallBack, {0, 1, 2, 1, 3, 2}},
                          Case{StockFaceView::Layout::WallFront, {0, 2, 3, 1, 0, 3}},
                          Case{StockFaceView::Layout::ArcWall, {0, 2, 1, 1, 2, 3}}}) {
        wall.layout = c.layout;
        const auto t = stock_face::Triangles(wall);
        ASSERT_EQ(t.size(), 12u);
        EXPECT_EQ(std::vector<std::uint32_t>(t.begin(), t.begin() + 6), c.first);
        EXPECT_EQ(t[6], c.first[0] + 2);
    }

    // A circular top skips the cells whose corners all lie on or outside the circle.
    std::vector<float> top(9, 0.0f);
    StockFaceView circle;
    circle.layout = StockFaceView::Layout::CircularTop;
    circle.x0 = circle.z0 = 0.0;
    circle.cellX = circle.cellZ = 5.0;
    circle.radius = 5.0;
    circle.nx = circle.nz = 2;
    circle.heights = top.data();
    circle.heightCount = top.size();
    EXPECT_EQ(stock_face::Triangles(circle), (std::vector<std::uint32_t>{0, 1, 4, 0, 4, 3}));
}

}  // namespace
