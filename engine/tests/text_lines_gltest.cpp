// Text lines on the OpenGL device: glyphs of the bundled faces reach the
// frame (Chinese included), where the rectangle says, in the colour asked.
#include "gl_test_support.h"
#include "text_test_support.h"

#include <engine/d3dx_math.h>
#include <engine/machine_texts.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using engine_test::GlDeviceFixture;
using engine_test::kClearColour;

constexpr UINT kWidth = 320, kHeight = 120;

// Which pixels of rect differ from the clear colour, row by row.
std::vector<bool> maskOf(const GlDeviceFixture& gl, const RECT& rect) {
    std::vector<bool> mask;
    for (LONG y = rect.top; y < rect.bottom; ++y)
        for (LONG x = rect.left; x < rect.right; ++x)
            mask.push_back((gl.pixel(x, y) & 0xFFFFFFu) != (kClearColour & 0xFFFFFFu));
    return mask;
}

class TextLinesGlTest : public ::testing::Test {
protected:
    void SetUp() override {
        SKIP_WITHOUT_GL();
        engine_test::ensureTextApplication();
        gl = std::make_unique<GlDeviceFixture>(kWidth, kHeight);
        texts = std::make_unique<CMachineTexts>(&gl->device());
    }
    void TearDown() override {
        texts.reset();
        gl.reset();
    }

    // One frame with text drawn in rect; returns the mask of rect.
    std::vector<bool> drawn(const wchar_t* text, const RECT& rect, D3DCOLOR colour = 0xFFFFFFFF) {
        gl->begin();
        texts->DrawTextLine(text, rect, 0, colour);
        gl->end();
        return maskOf(*gl, rect);
    }

    std::unique_ptr<GlDeviceFixture> gl;
    std::unique_ptr<CMachineTexts> texts;
};

TEST_F(TextLinesGlTest, ChineseCharactersGetTheirOwnGlyphs) {
    ASSERT_TRUE(texts->CreateD3DFont(14, false, L"宋体"));
    texts->Resize(kWidth, kHeight);
    const RECT rect{10, 10, 40, 40};
    const auto yong = drawn(L"永", rect);
    const auto guo = drawn(L"国", rect);
    const auto missing = drawn(L"\uE000", rect);  // a private-use character no face has
    const auto inked = [](const std::vector<bool>& m) { return std::count(m.begin(), m.end(), true); };
    EXPECT_GT(inked(yong), 10);
    EXPECT_GT(inked(guo), 10);
    EXPECT_NE(yong, guo);
    EXPECT_NE(yong, missing);
    EXPECT_NE(guo, missing);
}

TEST_F(TextLinesGlTest, ASansLineStartsAtItsRectangleAndTakesTheColour) {
    ASSERT_TRUE(texts->CreateD3DFont(16, false, L"Verdana"));
    texts->Resize(kWidth, kHeight);
    const RECT rect{50, 30, 300, 60};
    gl->begin();
    texts->DrawTextLine(L"Hold 25%", rect, 0, 0xFF00FF00);
    gl->end();
    LONG left = kWidth, top = kHeight, right = -1;
    bool green = false;
    for (LONG y = 0; y < LONG(kHeight); ++y)
        for (LONG x = 0; x < LONG(kWidth); ++x) {
            const std::uint32_t p = gl->pixel(x, y);
            if ((p & 0xFFFFFFu) == (kClearColour & 0xFFFFFFu)) continue;
            left = std::min(left, x);
            top = std::min(top, y);
            right = std::max(right, x);
            green = green || engine_test::colourNear(p, 0.0f, 1.0f, 0.0f, 8);
        }
    EXPECT_GE(left, rect.left);
    EXPECT_LE(left, rect.left + 2);
    EXPECT_GE(top, rect.top);
    EXPECT_LT(top, rect.top + 8);
    EXPECT_LT(right, rect.right);
    EXPECT_TRUE(green);
}

TEST_F(TextLinesGlTest, LinesInASmallerViewportKeepRenderTargetPixels) {
    // As the axis labels are drawn: the rectangle comes from projecting into
    // a corner viewport, so it is given in the whole target's pixels.
    ASSERT_TRUE(texts->CreateD3DFont(16, false, L"Arial"));
    texts->Resize(kWidth, kHeight);
    gl->begin();
    const D3DVIEWPORT9 corner{160, 60, 160, 60, 0.0f, 1.0f};
    gl->device().SetViewport(&corner);
    texts->DrawTextLine(L"X", RECT{200, 70, 300, 120}, 0, 0xFF00FFFF);
    gl->end();
    LONG left = kWidth, top = kHeight;
    for (LONG y = 0; y < LONG(kHeight); ++y)
        for (LONG x = 0; x < LONG(kWidth); ++x)
            if ((gl->pixel(x, y) & 0xFFFFFFu) != (kClearColour & 0xFFFFFFu)) {
                left = std::min(left, x);
                top = std::min(top, y);
            }
    EXPECT_GE(left, 200);
    EXPECT_LE(left, 203);
    EXPECT_GE(top, 70);
    EXPECT_LT(top, 80);
}

}  // namespace

namespace {

// The text panel seen by a 2D pass: one unit per pixel, origin at the centre.
TEST_F(TextLinesGlTest, TheTextPanelsOutlineRunsOnThePanelsEdgePixels) {
    ASSERT_TRUE(texts->CreateD3DFont(16, true, L"Verdana"));
    texts->Resize(kWidth, kHeight);
    D3DXMATRIX identity, projection;
    D3DXMatrixIdentity(&identity);
    D3DXMatrixOrthoLH(&projection, kWidth, kHeight, 0.0f, 1.0f);
    gl->device().SetTransform(D3DTS_VIEW, &identity);
    gl->device().SetTransform(D3DTS_PROJECTION, &projection);
    gl->device().SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE);
    gl->device().SetRenderState(D3DRS_LIGHTING, FALSE);
    gl->device().SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    const RECT rect{100, 40, 200, 70};
    gl->begin();
    texts->DrawTextLine(L" ", rect, 0, 0xFF000000);
    gl->end();
    const auto black = [&](LONG x, LONG y) { return (gl->pixel(x, y) & 0xFFFFFFu) == 0; };
    const auto pale = [&](LONG x, LONG y) { return (gl->pixel(x, y) & 0xFFFFFFu) == 0xFFFFE1u; };
    // Half-way down: the panel reaches from rect.left - 2 to rect.right - 1;
    // the left line lies on its first column and the right one just past its
    // last, as the lines' coordinates say.
    const LONG y = 55;
    EXPECT_TRUE(black(rect.left - 2, y));
    EXPECT_TRUE(pale(rect.left - 1, y));
    EXPECT_FALSE(black(rect.left - 3, y));
    EXPECT_TRUE(pale(rect.right - 1, y));
    EXPECT_TRUE(black(rect.right, y));
    EXPECT_FALSE(black(rect.right + 1, y));
}

}  // namespace
