// Panels drawn by the OpenGL device, seen as a 2D pass sees them: an
// orthographic view of the back buffer, one unit per pixel.
#include "gl_test_support.h"

#include <engine/d3d_dialog.h>
#include <engine/d3dx_math.h>

namespace {

using engine_test::colourNear;
using engine_test::GlDeviceFixture;
using engine_test::kClearColour;

constexpr UINT kWidth = 200, kHeight = 150;

void UseTwoDimensionalPass(RenderDevice& device) {
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    D3DXMATRIX projection;
    D3DXMatrixOrthoLH(&projection, kWidth, kHeight, 0.0f, 1.0f);
    device.SetTransform(D3DTS_VIEW, &identity);
    device.SetTransform(D3DTS_PROJECTION, &projection);
    device.SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE);
    device.SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
}

void Place(CD3DDialog& panel, RenderDevice& device, UINT style, LONG x, LONG y, LONG width, LONG height) {
    panel.Create(&device, nullptr);
    panel.InitVerBuf(style);
    panel.Resize(kWidth, kHeight);
    panel.ResetDevice();
    panel.SetWindowPos(x, y, width, height);
}

// The colour blending of the panels: the source colour weighs itself against the scene.
float Mix(unsigned source, unsigned destination) {
    const float s = source / 255.0f, d = destination / 255.0f;
    return s * s + d * (1.0f - s);
}

int Red(std::uint32_t pixel) { return static_cast<int>((pixel >> 16) & 0xFF); }

TEST(D3DDialogGl, ACaptionedPanelDrawsItsBackgroundAndCloseButtonWhereItIsPlaced) {
    SKIP_WITHOUT_GL();
    GlDeviceFixture gl(kWidth, kHeight);
    UseTwoDimensionalPass(gl.device());
    CD3DDialog panel;
    Place(panel, gl.device(), 0x01, 20, 20, 160, 100);
    gl.begin();
    panel.Render();
    gl.end();

    const auto background = [](int x, int y, const GlDeviceFixture& frame) {
        return colourNear(frame.pixel(x, y), Mix(0x22, 0x2D), Mix(0x23, 0x32), Mix(0x25, 0xAA));
    };
    EXPECT_TRUE(background(100, 90, gl));  // client area
    EXPECT_TRUE(background(140, 30, gl));  // caption bar, right of its text
    EXPECT_TRUE(colourNear(gl.pixel(10, 10), kClearColour));
    EXPECT_TRUE(colourNear(gl.pixel(190, 130), kClearColour));
    // The close button's cross, 3 px in from the caption bar's top right.
    EXPECT_GT(Red(gl.pixel(170, 30)), Red(gl.pixel(140, 30)) + 60);
}

TEST(D3DDialogGl, AHiddenSlidingPanelShowsOnlyItsTab) {
    SKIP_WITHOUT_GL();
    GlDeviceFixture gl(kWidth, kHeight);
    UseTwoDimensionalPass(gl.device());
    CD3DDialog panel;
    panel.SetCaption(L"");  // the tab's colours alone, without its text
    panel.ShowPanel(1);
    Place(panel, gl.device(), 0x44, 0, 20, 100, 100);
    gl.begin();
    panel.Render();
    gl.end();

    EXPECT_TRUE(colourNear(gl.pixel(9, 25), Mix(0xFF, 0x2D), Mix(0xF2, 0x32), Mix(0xC2, 0xAA), 8));  // top of the tab
    EXPECT_TRUE(colourNear(gl.pixel(50, 50), kClearColour));
    EXPECT_TRUE(colourNear(gl.pixel(9, 90), kClearColour));  // below the 60-px tab
}

}  // namespace
