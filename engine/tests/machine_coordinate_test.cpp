// The axis triad: its cone and line geometry, what it draws and in which
// order, its labels and where they stand on the screen.
#include "device/call_text.h"
#include "triad/axis_label.h"
#include "triad/triad_geometry.h"

#include <engine/d3dx_math.h>
#include <engine/machine_coordinate.h>
#include <engine/machine_texts.h>
#include <engine/picking.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "font_test_support.h"
#include "recording_device_ref.h"

namespace {

using engine::device::callText;
using namespace engine::triad;

// The tolerance is tight on purpose: floats near 4, the largest coordinate tested here, are about
// 5e-7 apart, so 1e-6 allows only about two rounding steps. The checks are EXPECT, so a wrong
// vector reports each bad component; loops add SCOPED_TRACE to tell which element failed.
void ExpectVector(const D3DXVECTOR3& v, float x, float y, float z) {
    EXPECT_NEAR(v.x, x, 1e-6f);
    EXPECT_NEAR(v.y, y, 1e-6f);
    EXPECT_NEAR(v.z, z, 1e-6f);
}

// The vertex order is a contract with the index list: 0 is the apex, 1 to 6 the rim and 7 the base
// centre. Moving one without changing ConeIndices would draw a broken cone. The cone points along
// +y, from its base at 2.5 to its apex at 4.
TEST(TriadGeometry, ConeHasApexRimAndBaseCentreWithTheirNormals) {
    const auto cone = ConeVertices();
    // Stops the test on a short list, because the lines below index up to cone[7].
    ASSERT_EQ(cone.size(), 8u);
    ExpectVector(cone[0].position, 0, 4, 0);
    ExpectVector(cone[0].normal, 0, 1, 0);
    ExpectVector(cone[7].position, 0, 2.5f, 0);
    ExpectVector(cone[7].normal, 0, -1, 0);
    for (int i = 1; i <= 6; ++i) {
        SCOPED_TRACE(i);
        const D3DXVECTOR3& p = cone[i].position;
        // Rim vertices stand 60 degrees apart, starting on +x: vertex 1 is at (0.5, 2.5, 0) and
        // vertex 2 at about (0.25, 2.5, 0.433).
        const float angle = static_cast<float>(i - 1) * D3DX_PI / 3;
        ExpectVector(p, 0.5f * std::cos(angle), 2.5f, 0.5f * std::sin(angle));
        // Each rim vertex keeps the normal of the side triangle that ends at
        // it last: unit length, pointing out of the cone and up towards the apex.
        const D3DXVECTOR3& n = cone[i].normal;
        EXPECT_NEAR(D3DXVec3Length(&n), 1.0f, 1e-5f);
        EXPECT_GT(n.y, 0.0f);
        EXPECT_GT(n.x * p.x + n.z * p.z, 0.0f);
    }
    // Vertex 1 is last touched by the closing step (rim 6 to rim 1), vertex 2
    // by the step from rim 2: their normals lie half a step either side.
    const float before = std::atan2(cone[1].normal.z, cone[1].normal.x);
    const float after = std::atan2(cone[2].normal.z, cone[2].normal.x);
    // The closing step spans 300 to 360 degrees, so its middle is 330, which atan2 returns as -30.
    // The step from rim 2 spans 60 to 120 degrees, with its middle at 90.
    EXPECT_NEAR(before, -D3DX_PI / 6, 1e-5f);
    EXPECT_NEAR(after, D3DX_PI / 2, 1e-5f);
}

TEST(TriadGeometry, ConeIndicesPairASideAndABaseTrianglePerRimStep) {
    const auto indices = ConeIndices();
    // Six rim steps of two triangles with three indices each make 36. The ranges taken below need
    // at least six entries, hence ASSERT.
    ASSERT_EQ(indices.size(), 36u);
    const std::vector<std::uint16_t> first(indices.begin(), indices.begin() + 6);
    const std::vector<std::uint16_t> last(indices.end() - 6, indices.end());
    EXPECT_EQ(first, (std::vector<std::uint16_t>{1, 0, 2, 1, 2, 7}));
    // The last step must wrap from rim 6 back to rim 1. Plain counting would give 7, which is the
    // base centre, and leave a gap in the side.
    EXPECT_EQ(last, (std::vector<std::uint16_t>{6, 0, 1, 6, 1, 7}));
    // An index of 8 or more would make the draw read beyond the eight cone vertices.
    for (const auto index : indices) EXPECT_LT(index, 8u);
}

// The lines come in the order y, x, z, unlike the labels, whose index 0 is x and 1 is y. Each line
// starts at 2.5, where the base of its cone sits, so line and cone meet without a gap.
TEST(TriadGeometry, AxisLinesAreRedYellowBlueFromTheirEndsToTheOrigin) {
    const auto lines = AxisLines();
    struct Expected {
        D3DXVECTOR3 from;
        D3DCOLOR colour;
    } const expected[3] = {{{0, 2.5f, 0}, 0xFFFF0000}, {{2.5f, 0, 0}, 0xFFFFFF00}, {{0, 0, 2.5f}, 0xFF0000FF}};
    for (int line = 0; line < 3; ++line) {
        SCOPED_TRACE(line);
        ExpectVector(lines[2 * line].position, expected[line].from.x, expected[line].from.y, expected[line].from.z);
        ExpectVector(lines[2 * line + 1].position, 0, 0, 0);
        EXPECT_EQ(lines[2 * line].colour, expected[line].colour);
        // Both ends carry the same colour, as vertex colours are interpolated and a differing end
        // would shade the line.
        EXPECT_EQ(lines[2 * line + 1].colour, expected[line].colour);
    }
}

D3DXMATRIX Translation(float x, float y, float z) {
    D3DXMATRIX m;
    D3DXMatrixTranslation(&m, x, y, z);
    return m;
}

// The aspect ratio matches the 800 by 600 viewport and device used by the tests. The label tests
// depend on that size for their exact pixel positions.
D3DXMATRIX Projection() {
    D3DXMATRIX m;
    D3DXMatrixPerspectiveFovLH(&m, D3DX_PI / 4, 800.0f / 600.0f, 1.0f, 1000.0f);
    return m;
}

// With this view the triad's origin falls in the middle of the viewport and +z runs straight away
// from the eye, as the AxisLabel test checks.
D3DXMATRIX TriadView() {
    D3DXMATRIX m;
    MakeViewMatrix(m, -100.0f);
    return m;
}

// Googletest builds a new fixture for each test, so recorded calls never carry over from one to
// the next. The triads are locals of the test bodies and are therefore destroyed before the device
// member.
class MachineCoordinateTest : public ::testing::Test {
protected:
    engine_test::RecordingDeviceRef device{800, 600};

    // Clearing first limits the log to a single frame. The result is returned by value, so a
    // caller can keep one frame and compare it with a later one.
    std::vector<RecordedCall> RenderCalls(CMachineCoordinate& triad) {
        device->ClearCalls();
        triad.Render(Translation(1, 2, 3), TriadView(), Projection());
        return device->Calls();
    }

    // The state changes and draws of one frame, as "Name(arguments)". The
    // labels' own drawing comes after the first 13.
    std::vector<std::string> Drawing(CMachineCoordinate& triad) {
        std::vector<std::string> drawing;
        for (const auto& call : RenderCalls(triad))
            if (call.name == "SetRenderState" || call.name == "SetTransform" || call.name == "SetMaterial" ||
                call.name.rfind("Draw", 0) == 0)
                drawing.push_back(call.name + "(" + call.arguments + ")");
        return drawing;
    }
};

// Clamps the count, so a list that is too short gives a failed comparison instead of a read past
// its end.
std::vector<std::string> Head(const std::vector<std::string>& calls, std::size_t count) {
    return {calls.begin(), calls.begin() + static_cast<std::ptrdiff_t>(std::min(count, calls.size()))};
}

TEST_F(MachineCoordinateTest, CreatesManagedBuffersForTheConeAndTheLines) {
    device->ClearCalls();
    CMachineCoordinate triad(device.device);
    EXPECT_EQ(triad.GetColor(), 0xFFC800C8u);
    std::vector<std::string> created;
    for (const auto& call : device->Calls())
        if (call.name == "CreateVertexBuffer" || call.name == "CreateIndexBuffer")
            created.push_back(call.name + "(" + call.arguments + ")");
    // The order is fixed too: cone vertices, cone indices, line vertices. A cone vertex is a
    // position and a normal, six floats or 24 bytes; a line vertex is three floats and a 4-byte
    // colour, 16 bytes.
    ASSERT_EQ(created.size(), 3u);
    EXPECT_NE(created[0].find("CreateVertexBuffer(192"), std::string::npos) << created[0];  // 8 x 24 bytes
    EXPECT_NE(created[1].find("CreateIndexBuffer(72"), std::string::npos) << created[1];    // 36 x 2 bytes
    EXPECT_NE(created[2].find("CreateVertexBuffer(96"), std::string::npos) << created[2];   // 6 x 16 bytes
}

TEST_F(MachineCoordinateTest, DrawsLinesUnlitThenThreeLitConesTurnedOntoTheirAxes) {
    CMachineCoordinate triad(device.device);
    const D3DXMATRIX world = Translation(1, 2, 3);
    D3DXMATRIX turn, toX, toZ;
    // The turn is multiplied before the world matrix, so the cone rotates about the triad's own
    // origin and is moved afterwards. Minus 90 degrees about z takes +y to +x, and plus 90 degrees
    // about x takes +y to +z.
    D3DXMatrixMultiply(&toX, D3DXMatrixRotationZ(&turn, -D3DX_PI / 2), &world);
    D3DXMatrixMultiply(&toZ, D3DXMatrixRotationX(&turn, D3DX_PI / 2), &world);
    D3DMATERIAL9 red{}, yellow{}, blue{};
    red.Diffuse = {1, 0, 0, 1};
    yellow.Diffuse = {1, 1, 0, 1};
    blue.Diffuse = {0, 0, 1, 1};
    // All three cones share one draw call: 8 vertices and 36 / 3 = 12 triangles. Only the world
    // matrix and the material differ between them.
    const std::string cone = callText(unsigned{D3DPT_TRIANGLELIST}, 0, 0u, 8u, 0u, 12u);

    const std::vector<std::string> drawing = Drawing(triad);
    const std::vector<std::string> expected = {
        "SetRenderState(" + callText(unsigned{D3DRS_LIGHTING}, 0u) + ")",
        "DrawPrimitive(" + callText(unsigned{D3DPT_LINELIST}, 0u, 3u) + ")",
        "SetTransform(" + callText(unsigned{D3DTS_WORLD}, world) + ")",
        "SetRenderState(" + callText(unsigned{D3DRS_LIGHTING}, 1u) + ")",
        "SetMaterial(" + callText(red) + ")",
        "DrawIndexedPrimitive(" + cone + ")",
        "SetTransform(" + callText(unsigned{D3DTS_WORLD}, toX) + ")",
        "SetMaterial(" + callText(yellow) + ")",
        "DrawIndexedPrimitive(" + cone + ")",
        "SetTransform(" + callText(unsigned{D3DTS_WORLD}, toZ) + ")",
        "SetMaterial(" + callText(blue) + ")",
        "DrawIndexedPrimitive(" + cone + ")",
        "SetRenderState(" + callText(unsigned{D3DRS_LIGHTING}, 0u) + ")",  // then the labels
    };
    // Only the first 13 entries are compared, since the label calls that follow are not fixed
    // here. The last entry is checked separately: lighting must be on again when the frame ends.
    EXPECT_EQ(Head(drawing, expected.size()), expected);
    ASSERT_FALSE(drawing.empty());
    EXPECT_EQ(drawing.back(), "SetRenderState(" + callText(unsigned{D3DRS_LIGHTING}, 1u) + ")");
}

TEST_F(MachineCoordinateTest, ColourIsKeptButChangesNothingDrawn) {
    CMachineCoordinate triad(device.device);
    RenderCalls(triad);  // the labels' first frame may make what later frames reuse
    // Compares the unfiltered log, so a changed buffer binding or other state call would be
    // noticed as well as a changed draw.
    const auto before = RenderCalls(triad);
    triad.SetColor(0xFFC8C800);
    EXPECT_EQ(triad.GetColor(), 0xFFC8C800u);
    const auto after = RenderCalls(triad);
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
        EXPECT_EQ(after[i].name, before[i].name);
        EXPECT_EQ(after[i].arguments, before[i].arguments);
    }
}

TEST_F(MachineCoordinateTest, StillDrawsEverythingAfterADeviceReset) {
    CMachineCoordinate triad(device.device);
    const auto before = Drawing(triad);
    // The order matters: in Direct3D 9 a reset fails while default-pool resources are still held,
    // so they are let go before Reset and made again after it.
    triad.OnLostDevice();
    D3DPRESENT_PARAMETERS parameters = device->PresentParameters();
    ASSERT_EQ(device->Reset(&parameters), S_OK);
    triad.OnResetDevice();
    EXPECT_TRUE(triad.OnResize(1024, 768));
    EXPECT_EQ(Head(Drawing(triad), 13), Head(before, 13));
}

TEST_F(MachineCoordinateTest, LabelsKeepElevenCharactersAndIgnoreOtherIndices) {
    CMachineCoordinate triad(device.device);
    EXPECT_EQ(std::wstring(triad.GetLabel(0).text), L"X");
    EXPECT_EQ(std::wstring(triad.GetLabel(1).text), L"Y");
    EXPECT_EQ(std::wstring(triad.GetLabel(2).text), L"Z");
    for (int i = 0; i < 3; ++i) EXPECT_NE(triad.GetLabel(i).font, nullptr);

    // The rows build on each other, because one triad is used throughout: x, y and z are the texts
    // after this row and all rows before it. Row three empties Z, and it stays empty while indices
    // 3 and -1 and the null text change nothing.
    struct Case {
        int index;
        const wchar_t* text;
        const wchar_t* x;
        const wchar_t* y;
        const wchar_t* z;
    } const cases[] = {
        {0, L"ABCDEFGHIJK", L"ABCDEFGHIJK", L"Y", L"Z"},   // 11: kept whole
        {1, L"ABCDEFGHIJKL", L"ABCDEFGHIJK", L"ABCDEFGHIJK", L"Z"},  // 12: cut to 11
        {2, L"", L"ABCDEFGHIJK", L"ABCDEFGHIJK", L""},
        {3, L"W", L"ABCDEFGHIJK", L"ABCDEFGHIJK", L""},
        {-1, L"W", L"ABCDEFGHIJK", L"ABCDEFGHIJK", L""},
        {0, nullptr, L"ABCDEFGHIJK", L"ABCDEFGHIJK", L""},
        {0, L"机床X", L"机床X", L"ABCDEFGHIJK", L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        triad.SetText(c.index, c.text);
        EXPECT_EQ(std::wstring(triad.GetLabel(0).text), c.x);
        EXPECT_EQ(std::wstring(triad.GetLabel(1).text), c.y);
        EXPECT_EQ(std::wstring(triad.GetLabel(2).text), c.z);
    }
}

// Needs the text facility itself (and its fonts): each label gets a 16-pixel
// font and is drawn between the unlit and the lit switch.
TEST_F(MachineCoordinateTest, LabelsHaveFontsAndReachTheDevice) {
    // Must come before the triad is built, since its labels have their fonts from construction on
    // and Qt needs the application for font work.
    engine_test::ensureGuiApplication();
    CMachineCoordinate triad(device.device);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(triad.GetLabel(i).font->HasFont());
    const std::vector<std::string> drawing = Drawing(triad);
    // The 13 leading calls and the closing lighting switch make 14, so more than that means the
    // labels added something. It also keeps the range counted below valid.
    ASSERT_GT(drawing.size(), 14u);
    const auto labels = std::count_if(drawing.begin() + 13, drawing.end() - 1,
                                      [](const std::string& call) { return call.rfind("Draw", 0) == 0; });
    EXPECT_GE(labels, 3);
}

TEST_F(MachineCoordinateTest, TextMeshColourReachesEveryLabel) {
    CMachineCoordinate triad(device.device);
    D3DMATERIAL9 green{};
    green.Diffuse = {0, 1, 0, 1};
    triad.SetTextMeshColor(green);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(triad.GetLabel(i).font->GetMaterial().Diffuse.g, 1.0f);
}

TEST(AxisLabel, XStandsRightOfTheOriginAndYAboveIt) {
    D3DVIEWPORT9 viewport;
    viewport.Width = 800;
    viewport.Height = 600;
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    const RECT origin = AxisLabelRect({0, 0, 0}, viewport, Projection(), TriadView(), identity);
    const RECT x = AxisLabelRect(LabelAnchor(0), viewport, Projection(), TriadView(), identity);
    const RECT y = AxisLabelRect(LabelAnchor(1), viewport, Projection(), TriadView(), identity);
    const RECT z = AxisLabelRect(LabelAnchor(2), viewport, Projection(), TriadView(), identity);
    // The origin projects to the viewport's centre, 800 / 2 and 600 / 2. The rectangle's top left
    // corner is the projected point, and screen y grows downwards, so the Y label has the smaller
    // top.
    EXPECT_EQ(origin.left, 400);
    EXPECT_EQ(origin.top, 300);
    EXPECT_GT(x.left, origin.left);
    EXPECT_EQ(x.top, origin.top);
    EXPECT_LT(y.top, origin.top);
    EXPECT_EQ(y.left, origin.left);
    // z points away from the eye, straight into the screen.
    EXPECT_EQ(z.left, origin.left);
    EXPECT_EQ(z.top, origin.top);
    for (const RECT& r : {origin, x, y, z}) {
        EXPECT_EQ(r.right - r.left, 100);
        EXPECT_EQ(r.bottom - r.top, 50);
    }
}

// An all-zero projection gives w = 0, so the perspective divide is 0 / 0 and yields NaN.
// Converting NaN to an integer is undefined in C++, so the position is left open and only the 100
// by 50 size is required.
TEST(AxisLabel, APointThatProjectsToNoNumberStillGivesARectangle) {
    D3DVIEWPORT9 viewport;
    viewport.Width = 800;
    viewport.Height = 600;
    D3DXMATRIX zero{}, identity;
    D3DXMatrixIdentity(&identity);
    const RECT r = AxisLabelRect(LabelAnchor(0), viewport, zero, identity, identity);
    EXPECT_EQ(r.right - r.left, 100);
    EXPECT_EQ(r.bottom - r.top, 50);
}

}  // namespace
