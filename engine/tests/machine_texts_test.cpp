// The text facility on a device that keeps each draw with its state: the text
// panel and its outline, the lines handed to the font, the narrow text's
// measured panel, lost and reset, and the text mesh's failure path.
#include "draw_capture_device.h"
#include "text_test_support.h"

#include "text/text_line_font.h"

#include <engine/d3dx_math.h>
#include <engine/machine_texts.h>
#include <engine/vertex_layout.h>
#include <platform/drawtext_flags.h>

#include <gtest/gtest.h>

#include <QFontMetrics>

#include <algorithm>

namespace {

using engine_test::CapturedDraw;
using engine_test::DrawCaptureDeviceRef;

// Draws text through CMachineTexts on a device that keeps the vertices, world matrix and texture
// of each draw. The bound texture tells the draws apart: the panel and its outline have none, the
// text quad has one. Expected positions follow from the rectangle and the 800 by 600 size given to
// Resize, while text extents are measured again with QFontMetrics on the same font, so they do not
// depend on which font the system supplies. PanelVertex is the 16-byte layout used to read the
// panel's vertices back, and it must stay in step with what is drawn.
struct PanelVertex {
    float x, y, z;
    D3DCOLOR colour;
};

struct Span {
    float minX, maxX, minY, maxY;
};

Span spanOf(const std::vector<PanelVertex>& vertices) {
    // Starts inside out, so the first vertex sets all four limits. An empty list returns these
    // start values, with a negative width and height.
    Span s{1e9f, -1e9f, 1e9f, -1e9f};
    for (const PanelVertex& v : vertices) {
        s.minX = std::min(s.minX, v.x);
        s.maxX = std::max(s.maxX, v.x);
        s.minY = std::min(s.minY, v.y);
        s.maxY = std::max(s.maxY, v.y);
    }
    return s;
}

class MachineTextsTest : public ::testing::Test {
protected:
    // Qt needs its application object before fonts can be used, so it is made once, ahead of the
    // first fixture.
    static void SetUpTestSuite() { engine_test::ensureTextApplication(); }

    MachineTextsTest() {
        EXPECT_TRUE(texts.CreateD3DFont(16, true, L"Verdana"));
        texts.Resize(800, 600);
        // Drops the calls made by creating the font and resizing, so that each test counts from an
        // empty log.
        device->clear();
    }

    // The draws that are not the text quad (no texture bound).
    std::vector<CapturedDraw> panelDraws() const {
        // Drawing order is kept, so each line of text with a panel contributes two neighbouring
        // entries: the panel, then its outline.
        std::vector<CapturedDraw> out;
        for (const CapturedDraw& d : device->draws)
            if (!d.texture) out.push_back(d);
        return out;
    }
    std::vector<CapturedDraw> textDraws() const {
        std::vector<CapturedDraw> out;
        for (const CapturedDraw& d : device->draws)
            if (d.texture) out.push_back(d);
        return out;
    }

    // Must be declared before texts: members are constructed in this order and destroyed in
    // reverse, so the device is there for the whole life of the object that uses it.
    DrawCaptureDeviceRef device{800, 600};
    CMachineTexts texts{device.device};
};

TEST_F(MachineTextsTest, PanelSitsBehindTheRectangleInTheTwoDimensionalFrame) {
    texts.DrawTextLine(L"Spindle", RECT{100, 50, 300, 70}, 0, 0xFF000000);
    ASSERT_EQ(device->draws.size(), 3u);
    const CapturedDraw& panel = device->draws[0];
    const CapturedDraw& outline = device->draws[1];
    EXPECT_EQ(panel.type, D3DPT_TRIANGLESTRIP);
    // A strip of 4 triangles takes 6 vertices, and the outline's strip of 4 lines takes 5; these
    // are the counts read back below.
    EXPECT_EQ(panel.primitiveCount, 4u);
    EXPECT_EQ(panel.fvf, D3DFVF_XYZ | D3DFVF_DIFFUSE);
    EXPECT_EQ(panel.stride, 16u);
    EXPECT_EQ(outline.type, D3DPT_LINESTRIP);
    EXPECT_EQ(outline.primitiveCount, 4u);
    for (const CapturedDraw* d : {&panel, &outline}) {
        // The origin is the centre of the view with y pointing up. The rectangle's corner (100,
        // 50) becomes x = 100 - 800/2 = -300 and y = 600/2 - 50 = 250.
        EXPECT_FLOAT_EQ(d->world._41, -300.0f);
        EXPECT_FLOAT_EQ(d->world._42, 250.0f);
        EXPECT_FLOAT_EQ(d->world._43, 0.0f);
    }

    const auto panelVertices = panel.as<PanelVertex>(6);
    const Span span = spanOf(panelVertices);
    // The rectangle is 200 by 20, and the panel adds 2 at the left and top only: x runs from -2 to
    // 200, which is 202 wide, and y from -20 to 2, which is 22 high.
    EXPECT_FLOAT_EQ(span.maxX - span.minX, 202.0f);
    EXPECT_FLOAT_EQ(span.maxY - span.minY, 22.0f);
    EXPECT_FLOAT_EQ(span.minX, -2.0f);
    EXPECT_FLOAT_EQ(span.maxY, 2.0f);
    for (const PanelVertex& v : panelVertices) {
        EXPECT_FLOAT_EQ(v.z, 1.0f);
        EXPECT_EQ(v.colour, 0xFFFFFFE1u);
    }
    const auto outlineVertices = outline.as<PanelVertex>(5);
    EXPECT_EQ(outlineVertices.front().x, outlineVertices.back().x);  // closed
    EXPECT_EQ(outlineVertices.front().y, outlineVertices.back().y);
    for (const PanelVertex& v : outlineVertices) {
        EXPECT_FLOAT_EQ(v.z, 0.5f);
        EXPECT_EQ(v.colour, 0xFF000000u);
    }

    // The text comes last, and the panel's world transform stays set.
    EXPECT_NE(device->draws[2].texture, nullptr);
    D3DXMATRIX world;
    device->GetTransform(D3DTS_WORLD, &world);
    // Still the panel's translation, so code that draws after a text line with a panel has to set
    // its own world matrix.
    EXPECT_FLOAT_EQ(world._41, -300.0f);
    EXPECT_FLOAT_EQ(world._42, 250.0f);
}

TEST_F(MachineTextsTest, AnEmptyTextDrawsNothingWithThePanelAndReachesTheFontWithout) {
    TextLineFont* font = texts.GetFont();
    ASSERT_NE(font, nullptr);
    const unsigned before = font->Requests();
    texts.DrawTextLine(L"", RECT{100, 50, 300, 70}, 0, 0xFF000000);
    texts.DrawTextLine("", RECT{100, 50, 300, 70}, 0, 0xFF000000);
    // With the panel on, an empty text returns before any device call, so not even a state is
    // changed; both the wide and the narrow form do this.
    EXPECT_TRUE(device->calls.empty());
    EXPECT_EQ(font->Requests(), before);

    texts.HasPanel(false);
    texts.DrawTextLine(L"", RECT{100, 50, 300, 70}, 0, 0xFF000000);
    // Without the panel the empty text is passed on and counted as a request, yet it produces no
    // draw.
    EXPECT_EQ(font->Requests(), before + 1);
    EXPECT_TRUE(device->draws.empty());
}

TEST_F(MachineTextsTest, WithoutThePanelOnlyTheTextIsDrawnTintedByTheColour) {
    texts.HasPanel(false);
    texts.DrawTextLine(L"X 12.500", RECT{10, 10, 200, 30}, 0, 0xFF00FF00);
    ASSERT_EQ(device->draws.size(), 1u);
    const CapturedDraw& quad = device->draws[0];
    EXPECT_EQ(quad.type, D3DPT_TRIANGLESTRIP);
    EXPECT_EQ(quad.primitiveCount, 2u);
    struct QuadVertex {
        float x, y, z;
        D3DCOLOR colour;
        float u, v;
    };
    const auto corners = quad.as<QuadVertex>(4);
    for (const QuadVertex& v : corners) {
        // The text colour is carried by the vertices, not by the texture, so one line's texture
        // can serve several colours.
        EXPECT_EQ(v.colour, 0xFF00FF00u);
        EXPECT_EQ(v.x, std::round(v.x));  // whole pixels
        EXPECT_EQ(v.y, std::round(v.y));
    }
    // The quad starts at the rectangle's own corner (10, 10), in pixels from the top left, unlike
    // the panel, which is placed from the centre.
    EXPECT_FLOAT_EQ(corners[0].x, 10.0f);
    EXPECT_FLOAT_EQ(corners[0].y, 10.0f);
    // Guards against a blank texture: a quad of the right shape would pass the other checks even
    // with no glyph on it.
    EXPECT_FALSE(engine_test::inkBox(quad.texels.data(), int(quad.textureWidth), int(quad.textureHeight)).empty());
}

TEST_F(MachineTextsTest, ATextWiderThanItsRectangleWrapsIntoTwoLines) {
    texts.HasPanel(false);
    const wchar_t* text = L"Spindle speed override";
    const QFontMetrics metrics(texts.GetFont()->Font());
    // Wide enough for the first two words with 4 pixels to spare, but not for the third, so the
    // break must fall before "override".
    const LONG width = metrics.horizontalAdvance(QStringLiteral("Spindle speed")) + 4;
    texts.DrawTextLine(text, RECT{0, 0, 1000, 100}, 0, 0xFF000000);
    texts.DrawTextLine(text, RECT{0, 0, width, 100}, 0, 0xFF000000);
    ASSERT_EQ(device->draws.size(), 2u);
    const auto& wide = device->draws[0];
    const auto& narrow = device->draws[1];
    const auto oneLine = engine_test::inkBox(wide.texels.data(), int(wide.textureWidth), int(wide.textureHeight));
    const auto twoLines =
        engine_test::inkBox(narrow.texels.data(), int(narrow.textureWidth), int(narrow.textureHeight));
    // A second line adds about one full line height. Asking for more than half of it leaves room
    // for the inked heights of the lines to differ.
    EXPECT_GT(twoLines.height(), oneLine.height() + metrics.height() / 2);
    EXPECT_LE(twoLines.right, width);
}

TEST_F(MachineTextsTest, CallerStateIsKeptAcrossATextLine) {
    // The panel has to be off here, because it leaves its own world transform on the device.
    texts.HasPanel(false);
    device->SetRenderState(D3DRS_ZENABLE, TRUE);
    device->SetRenderState(D3DRS_LIGHTING, TRUE);
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
    device->SetFVF(D3DFVF_XYZ | D3DFVF_NORMAL);
    D3DXMATRIX projection;
    // Not an identity matrix, so resetting the projection to a default instead of the caller's
    // would be noticed.
    D3DXMatrixTranslation(&projection, 1.0f, 2.0f, 3.0f);
    device->SetTransform(D3DTS_PROJECTION, &projection);
    // Must be a copy: after refers to the device's live state, and two references would compare
    // that state with itself.
    const DeviceState before = device->State();
    texts.DrawTextLine(L"abc", RECT{0, 0, 100, 20}, 0, 0xFFFFFFFF);
    // Unchanged state proves something only if a draw really took place.
    ASSERT_EQ(device->draws.size(), 1u);
    const DeviceState& after = device->State();
    EXPECT_EQ(after.renderStates, before.renderStates);
    EXPECT_EQ(after.stageStates, before.stageStates);
    EXPECT_EQ(after.samplerStates, before.samplerStates);
    EXPECT_EQ(after.textures, before.textures);
    EXPECT_EQ(after.fvf, before.fvf);
    EXPECT_EQ(std::memcmp(&after.projection, &before.projection, sizeof(D3DXMATRIX)), 0);
    EXPECT_EQ(std::memcmp(&after.world, &before.world, sizeof(D3DXMATRIX)), 0);
}

TEST_F(MachineTextsTest, NarrowTextPanelFitsTheMeasuredTextAndIsWrittenOnlyWhenItChanges) {
    texts.DrawTextLine("Table", RECT{100, 50, 300, 70}, 0, 0xFF000000);
    texts.DrawTextLine("Table", RECT{100, 50, 300, 70}, 0, 0xFF000000);
    const auto first = panelDraws();
    ASSERT_EQ(first.size(), 4u);
    // Same text: the buffers keep their contents (same version).
    EXPECT_EQ(first[0].stream, first[2].stream);
    // The version tells whether a buffer was written between two draws; the same stream at the
    // same version means the second line reused the vertices as they were.
    EXPECT_EQ(first[0].streamVersion, first[2].streamVersion);
    EXPECT_EQ(first[1].streamVersion, first[3].streamVersion);
    const QFontMetrics metrics(texts.GetFont()->Font());
    const Span span = spanOf(first[0].as<PanelVertex>(6));
    // The narrow text's panel ends at the measured width of the text, not at the rectangle's width
    // of 200, and reaches down by one line height.
    EXPECT_FLOAT_EQ(span.maxX, float(metrics.horizontalAdvance(QStringLiteral("Table"))));
    EXPECT_FLOAT_EQ(span.minY, -float(metrics.height()));

    // Another extent writes them again.
    device->clear();
    texts.DrawTextLine("Table and vise", RECT{100, 50, 300, 70}, 0, 0xFF000000);
    const auto second = panelDraws();
    ASSERT_EQ(second.size(), 2u);
    // A higher version shows that the buffer was written again for the longer text.
    EXPECT_GT(second[0].streamVersion, first[0].streamVersion);
    EXPECT_FLOAT_EQ(spanOf(second[0].as<PanelVertex>(6)).maxX,
                    float(metrics.horizontalAdvance(QStringLiteral("Table and vise"))));
}

TEST_F(MachineTextsTest, NarrowTextAfterAWideOneGetsItsOwnPanelBack) {
    texts.DrawTextLine("Table", RECT{100, 50, 300, 70}, 0, 0xFF000000);
    // The wide form sizes the panel from its rectangle, here 400 by 40. The narrow text that
    // follows is the same as before, so a check on that text alone could leave the wide panel's
    // vertices in place.
    texts.DrawTextLine(L"Table", RECT{100, 50, 500, 90}, 0, 0xFF000000);
    device->clear();
    texts.DrawTextLine("Table", RECT{100, 50, 300, 70}, 0, 0xFF000000);
    const auto draws = panelDraws();
    ASSERT_EQ(draws.size(), 2u);
    const QFontMetrics metrics(texts.GetFont()->Font());
    EXPECT_FLOAT_EQ(spanOf(draws[0].as<PanelVertex>(6)).maxX,
                    float(metrics.horizontalAdvance(QStringLiteral("Table"))));
}

TEST_F(MachineTextsTest, ResizeResetsTheFontEvenAtTheSameSize) {
    texts.HasPanel(false);
    texts.DrawTextLine(L"25.00 fps", RECT{0, 0, 100, 20}, 0, 0xFF00FF00);
    texts.DrawTextLine(L"25.00 fps", RECT{0, 0, 100, 20}, 0, 0xFF00FF00);
    EXPECT_EQ(device->calls["CreateTexture"], 1);  // the second comes from the cache
    texts.Resize(800, 600);
    // The size equals the one set in the constructor, so the emptied cache cannot be the result of
    // a change in size.
    EXPECT_EQ(texts.GetFont()->CachedLines(), 0u);
    texts.DrawTextLine(L"25.00 fps", RECT{0, 0, 100, 20}, 0, 0xFF00FF00);
    EXPECT_EQ(device->calls["CreateTexture"], 2);
}

TEST_F(MachineTextsTest, TheLineCacheIsBounded) {
    texts.HasPanel(false);
    for (int i = 0; i < int(TextLineFont::kCachedLines) + 20; ++i)
        texts.DrawTextLine(std::to_wstring(i).c_str(), RECT{0, 0, 100, 20}, 0, 0xFF00FF00);
    // The loop draws 20 more distinct lines than the cache holds, and its size stops at the limit.
    EXPECT_EQ(texts.GetFont()->CachedLines(), TextLineFont::kCachedLines);
    // The most recent line is still cached; the first has gone.
    const int created = device->calls["CreateTexture"];
    // The last index of the loop is kCachedLines + 19. The line is found although the colour is
    // now 0 instead of green, so the colour plays no part in the lookup.
    texts.DrawTextLine(std::to_wstring(int(TextLineFont::kCachedLines) + 19).c_str(), RECT{0, 0, 100, 20}, 0, 0);
    EXPECT_EQ(device->calls["CreateTexture"], created);
    texts.DrawTextLine(L"0", RECT{0, 0, 100, 20}, 0, 0);
    // "0" was the first line drawn and has been pushed out, so it needs a new texture.
    EXPECT_EQ(device->calls["CreateTexture"], created + 1);
}

TEST(MachineTextsWithoutFont, DrawsNothing) {
    engine_test::ensureTextApplication();
    DrawCaptureDeviceRef device(800, 600);
    CMachineTexts texts(device.device);
    texts.HasPanel(true);
    texts.Resize(800, 600);
    texts.DrawTextLine(L"tip", RECT{0, 0, 100, 20}, 0, 0xFF000000);
    texts.DrawTextLine("tip", RECT{0, 0, 100, 20}, 0, 0xFF000000);
    // The panel is switched on, but without a font not even the panel is drawn.
    EXPECT_TRUE(device->draws.empty());
    // No device: no font either.
    CMachineTexts detached(nullptr);
    EXPECT_FALSE(detached.CreateD3DFont(16, true, L"Arial"));
    // Nothing can be recorded without a device; the call only has to return.
    detached.DrawTextLine(L"tip", RECT{0, 0, 100, 20}, 0, 0xFF000000);
}

TEST(MachineTextsMesh, AFailedMeshReturnsNotImplementedAndKeepsTheMaterial) {
    engine_test::ensureTextApplication();
    DrawCaptureDeviceRef device(800, 600);
    CMachineTexts texts(device.device);
    // The material a new object starts with, blue, is the one that must survive the failed call
    // below.
    const D3DMATERIAL9 blue = texts.GetMaterial();
    EXPECT_FLOAT_EQ(blue.Diffuse.b, 1.0f);
    EXPECT_FLOAT_EQ(blue.Ambient.b, 1.0f);
    EXPECT_FLOAT_EQ(blue.Diffuse.r + blue.Diffuse.g, 0.0f);
    D3DMATERIAL9 red{};
    red.Diffuse = {1.0f, 0.0f, 0.0f, 1.0f};
    // No text cannot make a mesh.
    EXPECT_EQ(texts.CreateD3DXTextMesh(L"Arial", red, nullptr, 50), E_NOTIMPL);
    EXPECT_EQ(texts.GetTextMesh(), nullptr);
    // Red was passed in, but the material is taken over only when the mesh is made.
    EXPECT_FLOAT_EQ(texts.GetMaterial().Diffuse.b, 1.0f);
    // Drawing without a mesh does nothing and does not fail.
    texts.DrawMeshText();
    EXPECT_TRUE(device->draws.empty());
}

TEST(MachineTextsMesh, AMadeMeshTakesTheMaterialAndIsDrawnWithIt) {
    engine_test::ensureTextApplication();
    DrawCaptureDeviceRef device(800, 600);
    CMachineTexts texts(device.device);
    D3DMATERIAL9 red{};
    red.Diffuse = {1.0f, 0.0f, 0.0f, 1.0f};
    // Success is reported as 1, not as S_OK, which is 0, so a comparison with S_OK would take a
    // finished mesh for a failure.
    ASSERT_EQ(texts.CreateD3DXTextMesh(L"Arial", red, L"H", 50), 1);
    ASSERT_NE(texts.GetTextMesh(), nullptr);
    EXPECT_FLOAT_EQ(texts.GetMaterial().Diffuse.r, 1.0f);
    // The face is copied: the caller's buffer may change afterwards.
    wchar_t face[] = L"Arial";
    texts.SetTextFont(face);
    face[0] = L'\0';
    // This form takes only the text. It uses the stored face and leaves the material from the
    // earlier call in place, as the red read back below shows.
    EXPECT_EQ(texts.CreateD3DXTextMesh(L"X"), 1);
    texts.DrawMeshText();
    EXPECT_EQ(device->calls["DrawMeshSubset"], 1);
    D3DMATERIAL9 used{};
    // Reads the material from the device, not from texts, so it shows that the red was really set
    // for the draw.
    device->GetMaterial(&used);
    EXPECT_FLOAT_EQ(used.Diffuse.r, 1.0f);
}

}  // namespace
