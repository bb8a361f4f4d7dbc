// In-scene panels: placing, sliding, dragging, closing and the check box,
// on the recording device with a fake render window.
#include "fake_window_services.h"
#include "recording_device_ref.h"
#include "resources/engine_resources.h"
#include "text_test_support.h"

#include <engine/d3d_check_box.h>
#include <engine/d3d_dialog.h>
#include <engine/vertex_layout.h>

#include <gtest/gtest.h>

#include <cstring>
#include <variant>
#include <string>
#include <vector>

namespace {

using engine_test::FakeWindowServices;
using engine_test::RecordingDeviceRef;

// A panel that places itself on resize, as the program's panels do, and
// shows what the hooks and the rectangles saw.
class TestPanel : public CD3DDialog {
public:
    RECT placement{100, 100, 300, 200};  // x, y, width, height for OnResize
    std::vector<float> moves;            // dx of every MoveWindow
    std::vector<bool> panelShows;
    int childClicks = 0;

    void OnResize(int, int) override {
        SetWindowPos(placement.left, placement.top, placement.right, placement.bottom);
    }
    // Slides are horizontal, so the vertical part is dropped.
    void OnMoveWindow(float dx, float) override { moves.push_back(dx); }
    void OnPanelShow(const bool& shown, const POINT&) override { panelShows.push_back(shown); }
    void OnChildCtrlClicked() override { ++childClicks; }

    RECT Tab() const { return m_rcTab; }
    RECT Button() const { return m_rcButton; }
    RECT Caption() const { return m_rcCaption; }
    CModelVertextBuf& FrameBuffer() { return m_FrameBuf; }
    CModelVertextBuf& QuadBuffer() { return m_QuadBuf; }
};

// Holds the recording device and a fake window whose cursor field the drag tests set by hand.
struct PanelFixture : ::testing::Test {
    RecordingDeviceRef device{800, 600};
    FakeWindowServices window;

    // Created, sized for the 800 x 600 back buffer and placed at (x, y).
    void Make(TestPanel& panel, UINT style, LONG x, LONG y, LONG width, LONG height) {
        // The placement must be set before Resize, because the panel places itself from OnResize.
        panel.placement = {x, y, width, height};
        panel.Create(device.device, nullptr);
        panel.InitVerBuf(style);
        panel.Resize(800, 600);
        panel.ResetDevice();
    }

    // The point travels packed in the message as client coordinates. The tests read a result of 0
    // as a message the panel used and 1 as one it left alone.
    LRESULT Send(CD3DDialog& panel, UINT message, LONG x, LONG y) {
        return panel.HandleMouseMessages(window.Window(), message, 0, MAKELPARAM(x, y));
    }
    LRESULT Send(CD3DCheckBox& box, UINT message, LONG x, LONG y) {
        return box.HandleMouseMessages(window.Window(), message, 0, MAKELPARAM(x, y));
    }
    // The move comes first, so the panel already has the mouse over the part that is then pressed.
    template <typename Panel>
    void Click(Panel& panel, LONG x, LONG y) {
        Send(panel, WM_MOUSEMOVE, x, y);
        Send(panel, WM_LBUTTONDOWN, x, y);
        Send(panel, WM_LBUTTONUP, x, y);
    }
};

bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST(D3DDialog, CaptionKeepsAtMost255Characters) {
    CD3DDialog panel;
    EXPECT_STREQ(panel.GetCaption(), L"D3DDialog");
    // The character is not ASCII, so the limit is shown to count characters and not bytes.
    const std::wstring longCaption(300, L'字');
    panel.SetCaption(longCaption.c_str());
    EXPECT_EQ(std::wstring(panel.GetCaption()), longCaption.substr(0, 255));
    panel.SetCaption(L"Tools");
    EXPECT_STREQ(panel.GetCaption(), L"Tools");
    // Null clears the caption and does not bring the default back.
    panel.SetCaption(nullptr);
    EXPECT_STREQ(panel.GetCaption(), L"");
}

TEST_F(PanelFixture, WindowInfoLeavesOutOnlyTheCaptionBar) {
    struct Case {
        UINT style;
        float height;
    };
    // Style 0x01 gives up its 20-row caption bar, so 200 becomes 180; the other two report their
    // full height.
    for (const Case& c : {Case{0x01, 180.0f}, Case{0x44, 200.0f}, Case{0x42, 200.0f}}) {
        TestPanel panel;
        Make(panel, c.style, 100, 100, 300, 200);
        float width = 0.0f;
        float height = 0.0f;
        panel.GetWindowInfo(width, height);
        EXPECT_EQ(width, 300.0f) << "style " << c.style;
        EXPECT_EQ(height, c.height) << "style " << c.style;
    }
}

TEST_F(PanelFixture, PlacingSetsTheRectanglesInBackBufferPixels) {
    TestPanel captioned;
    Make(captioned, 0x01, 100, 50, 300, 200);
    RECT rect;
    captioned.GetWindowRect(rect);
    // The size is turned into edges: 100 + 300 = 400 and 50 + 200 = 250.
    EXPECT_TRUE(SameRect(rect, {100, 50, 400, 250}));
    EXPECT_TRUE(SameRect(captioned.Caption(), {100, 50, 400, 70}));
    // The button is a 14-pixel square set 3 pixels in from the caption bar's top right: 400 - 3 -
    // 14 = 383 and 50 + 3 = 53.
    EXPECT_TRUE(SameRect(captioned.Button(), {383, 53, 397, 67}));

    TestPanel sliding;
    Make(sliding, 0x44, 0, 40, 203, 300);
    // The tab hangs outside the panel's right edge, 18 pixels wide and 60 high, level with its
    // top.
    EXPECT_TRUE(SameRect(sliding.Tab(), {203, 40, 221, 100}));

    // Placing again is absolute, not on top of the first place.
    captioned.SetWindowPos(10, 20, 300, 200);
    captioned.GetWindowRect(rect);
    EXPECT_TRUE(SameRect(rect, {10, 20, 310, 220}));
}

TEST_F(PanelFixture, ShowPanelOnlyTurnsAShownPanelHiddenAndBack) {
    TestPanel panel;
    Make(panel, 0x44, 0, 40, 200, 300);

    panel.ShowPanel(2);  // already shown
    EXPECT_TRUE(panel.IsPanelShown());
    EXPECT_FALSE(panel.IsPanelMoving());
    // Of the values tried here, 1 hides and 2 shows, while 7 is ignored.
    panel.ShowPanel(7);
    EXPECT_FALSE(panel.IsPanelMoving());

    panel.ShowPanel(1);
    // The shown state changes at once, while the slide goes on until FrameMove has finished it.
    // The slide has to end before the next call, so that a restarted one would be noticed.
    EXPECT_FALSE(panel.IsPanelShown());
    EXPECT_EQ(panel.GetPanelSlide(), 1);
    while (panel.IsPanelMoving()) panel.FrameMove(0.0f);
    panel.ShowPanel(1);  // already hidden
    EXPECT_FALSE(panel.IsPanelShown());
    EXPECT_FALSE(panel.IsPanelMoving());
}

TEST_F(PanelFixture, ClicksOnTheTabAlternateHidingAndShowing) {
    TestPanel panel;
    Make(panel, 0x44, 0, 40, 200, 300);
    for (bool expected : {false, true, false}) {
        // The tab travels with the panel, so its rectangle is read afresh for each click.
        Click(panel, panel.Tab().left + 5, panel.Tab().top + 5);
        EXPECT_EQ(panel.IsPanelShown(), expected);
        EXPECT_EQ(panel.GetPanelSlide(), expected ? 2 : 1);
        while (panel.IsPanelMoving()) panel.FrameMove(0.0f);
    }
    // The hook runs once per click, not once per frame of the slide.
    EXPECT_EQ(panel.panelShows, (std::vector<bool>{false, true, false}));
}

TEST_F(PanelFixture, ASlideMovesFivePixelsAFrameAndTheRestLast) {
    TestPanel panel;
    Make(panel, 0x44, 0, 40, 203, 300);
    // Placing the panel may already have recorded moves, and only those of the slide are to be
    // counted.
    panel.moves.clear();
    panel.ShowPanel(1);
    int frames = 0;
    // The limit keeps a slide that never ends from hanging the test.
    while (panel.IsPanelMoving() && frames < 100) {
        // The step does not depend on the time passed in; other tests pass 0 and their slides
        // still finish.
        panel.FrameMove(0.016f);
        ++frames;
    }
    // A width of 203 takes 40 steps of 5 pixels and a last one of 3.
    EXPECT_EQ(frames, 41);
    ASSERT_EQ(panel.moves.size(), 41u);
    EXPECT_EQ(panel.moves.front(), -5.0f);
    EXPECT_EQ(panel.moves.back(), -3.0f);
    RECT rect;
    panel.GetWindowRect(rect);
    EXPECT_EQ(rect.left, -203);
    EXPECT_EQ(panel.Tab().left, 0);  // only the tab is left in the view
}

TEST_F(PanelFixture, TurningRoundInASlideEndsWhereTheSlideStarted) {
    TestPanel panel;
    Make(panel, 0x44, 0, 40, 203, 300);
    panel.ShowPanel(1);
    // Ten frames move the panel 50 pixels to the left, so the way back must also be 50 and not the
    // full width of 203.
    for (int i = 0; i < 10; ++i) panel.FrameMove(0.0f);
    panel.ShowPanel(2);
    while (panel.IsPanelMoving()) panel.FrameMove(0.0f);
    RECT rect;
    panel.GetWindowRect(rect);
    EXPECT_EQ(rect.left, 0);
}

TEST_F(PanelFixture, ASlidingPanelPlacedHiddenStartsOneWidthToTheLeft) {
    TestPanel panel;
    panel.ShowPanel(1);  // hidden before it is ever placed
    Make(panel, 0x44, 100, 40, 203, 300);
    RECT rect;
    panel.GetWindowRect(rect);
    EXPECT_EQ(rect.left, 100 - 203);
    EXPECT_FALSE(panel.IsPanelMoving());  // placing stops the slide
}

TEST_F(PanelFixture, DraggingByTheCaptionStopsOutsideTheClientArea) {
    TestPanel panel;
    Make(panel, 0x01, 100, 100, 300, 200);
    // Row 110 lies in the caption bar, which covers rows 100 to 120.
    Send(panel, WM_MOUSEMOVE, 150, 110);
    Send(panel, WM_LBUTTONDOWN, 150, 110);

    window.cursor = {900, 110};  // beyond the right edge of the 800-px client area
    // The message's own point is inside the client area, so it is the window's cursor position
    // that stops the drag. The message still counts as used, because the drag is not over.
    EXPECT_EQ(Send(panel, WM_MOUSEMOVE, 160, 120), 0);
    RECT rect;
    panel.GetWindowRect(rect);
    EXPECT_TRUE(SameRect(rect, {100, 100, 400, 300}));

    window.cursor = {160, 120};
    EXPECT_EQ(Send(panel, WM_MOUSEMOVE, 160, 120), 0);
    panel.GetWindowRect(rect);
    // The panel moves by 10 in each direction, the distance from the press at (150, 110). The
    // refused move has therefore not shifted the point the drag is measured from.
    EXPECT_TRUE(SameRect(rect, {110, 110, 410, 310}));

    Send(panel, WM_LBUTTONUP, 160, 120);
    EXPECT_EQ(Send(panel, WM_MOUSEMOVE, 170, 130), 1);  // released: no more dragging
    panel.GetWindowRect(rect);
    EXPECT_EQ(rect.left, 110);
}

TEST_F(PanelFixture, AFixedPanelIsNotDragged) {
    TestPanel panel;
    // Adding 0x40 to the captioned style holds the panel in place, so a press and move that would
    // otherwise drag it are left alone.
    Make(panel, 0x01 | 0x40, 100, 100, 300, 200);
    Send(panel, WM_LBUTTONDOWN, 150, 110);
    window.cursor = {160, 120};
    EXPECT_EQ(Send(panel, WM_MOUSEMOVE, 160, 120), 1);
    RECT rect;
    panel.GetWindowRect(rect);
    EXPECT_EQ(rect.left, 100);
}

TEST_F(PanelFixture, ThePressedCloseButtonHidesThePanelOnReleaseAnywhere) {
    TestPanel panel;
    Make(panel, 0x01, 100, 100, 300, 200);
    const RECT button = panel.Button();
    Send(panel, WM_MOUSEMOVE, button.left + 2, button.top + 2);
    EXPECT_TRUE(panel.IsMouseEnters());
    Send(panel, WM_LBUTTONDOWN, button.left + 2, button.top + 2);
    // Leaving the button while it is pressed neither hides the panel nor cancels the press; the
    // release decides.
    Send(panel, WM_MOUSEMOVE, 700, 500);
    EXPECT_TRUE(panel.IsWindowVisible());
    Send(panel, WM_LBUTTONUP, 700, 500);
    EXPECT_FALSE(panel.IsWindowVisible());
    // Hiding also clears the hover state, and the next move over the old button position is left
    // alone.
    EXPECT_FALSE(panel.IsMouseEnters());
    EXPECT_EQ(Send(panel, WM_MOUSEMOVE, button.left + 2, button.top + 2), 1);

    // Shown again, a release without a press on the button leaves it shown.
    panel.ShowWindow(true);
    Send(panel, WM_MOUSEMOVE, button.left + 2, button.top + 2);
    Send(panel, WM_LBUTTONUP, button.left + 2, button.top + 2);
    EXPECT_TRUE(panel.IsWindowVisible());
}

TEST_F(PanelFixture, PanelsWithoutACloseButtonOrTabIgnoreTheCorner) {
    // Rectangles a style does not have hold no point, not even (0, 0).
    TestPanel panel;
    // At the origin the point (0, 0) is a corner of the panel and would also lie in a zeroed
    // rectangle that counts its edges as inside.
    Make(panel, 0x44, 0, 0, 200, 300);
    Click(panel, 0, 0);
    EXPECT_TRUE(panel.IsWindowVisible());
    // Only a hit on the tab would have cleared the class cursor.
    EXPECT_EQ(window.classCursorClears, 0);
}

TEST_F(PanelFixture, TheTabClearsTheClassCursorAndShowsTheUserCursor) {
    TestPanel panel;
    Make(panel, 0x44, 0, 40, 200, 300);
    // The handle is never used as a cursor, only compared, so its value does not matter.
    HICON cursor = reinterpret_cast<HICON>(0x1234);
    panel.SetUserCursor(cursor);
    // The tab covers x 200 to 218 and y 40 to 100, so this point is on it.
    EXPECT_EQ(Send(panel, WM_MOUSEMOVE, 205, 50), 0);
    EXPECT_TRUE(panel.IsMouseEnters());
    EXPECT_EQ(window.classCursorClears, 1);
    ASSERT_FALSE(window.cursors.empty());
    EXPECT_EQ(std::get<HICON>(window.cursors.back()), cursor);

    // Not while the panel slides.
    panel.ShowPanel(1);
    // No FrameMove has run, so the tab is still under the mouse and only the running slide can
    // hold the cursor back.
    window.cursors.clear();
    Send(panel, WM_MOUSEMOVE, 205, 50);
    EXPECT_TRUE(window.cursors.empty());
}

struct CheckBoxFixture : PanelFixture {
    TestPanel parent;
    CD3DCheckBox box;

    // The parent has to be created and placed first, because the box takes it in Create and is
    // positioned from its corner.
    void SetUp() override {
        Make(parent, 0x01, 100, 100, 300, 200);
        box.Create(device.device, &parent);
        box.InitVerBuf(0x42);
        box.Resize(800, 600);
        box.ResetDevice();
        box.SetWindowPos(10, 30, 120, 20);
    }
};

TEST_F(CheckBoxFixture, IsPlacedInsideItsParent) {
    RECT rect;
    box.GetWindowRect(rect);
    // The parent's corner (100, 100) is added to (10, 30), which gives (110, 130). The parent's
    // caption bar adds no extra offset.
    EXPECT_TRUE(SameRect(rect, {110, 130, 230, 150}));
}

TEST_F(CheckBoxFixture, AClickOnItsBoxTogglesAndTellsTheParentOnce) {
    // The box is drawn in the bottom 16 rows of the 20-row window.
    struct Case {
        LONG y;
        bool toggles;
    };
    // The window covers rows 130 to 150, so the box begins at 150 - 16 = 134. Row 133 just misses
    // it, and the bottom edge at 150 still counts.
    for (const Case& c : {Case{131, false}, Case{133, false}, Case{134, true}, Case{142, true}, Case{150, true}}) {
        // Toggles carry over from case to case, so each one is compared with the state just before
        // it.
        const bool before = box.GetCheck();
        const int clicks = parent.childClicks;
        Send(box, WM_MOUSEMOVE, 115, c.y);
        // The hover state is 0 away from the box, 1 with the mouse over it and 2 while pressed.
        EXPECT_EQ(box.GetHoverState(), c.toggles ? 1 : 0) << "row " << c.y;
        Send(box, WM_LBUTTONDOWN, 115, c.y);
        EXPECT_EQ(box.GetHoverState(), c.toggles ? 2 : 0) << "row " << c.y;
        Send(box, WM_LBUTTONUP, 115, c.y);
        EXPECT_EQ(box.GetCheck(), c.toggles ? !before : before) << "row " << c.y;
        EXPECT_EQ(parent.childClicks - clicks, c.toggles ? 1 : 0) << "row " << c.y;
    }
    // A click on the label does not toggle.
    const bool before = box.GetCheck();
    // Column 200 is inside the box's window but over its text.
    Click(box, 200, 142);
    EXPECT_EQ(box.GetCheck(), before);
}

TEST_F(PanelFixture, ACheckBoxWithoutParentTogglesAlone) {
    CD3DCheckBox box;
    box.Create(device.device, nullptr);
    box.InitVerBuf(0x42);
    box.Resize(800, 600);
    box.ResetDevice();
    // Without a parent the position is taken straight from the back buffer's corner, so the window
    // covers (10, 30) to (130, 50) and row 40 falls in the box.
    box.SetWindowPos(10, 30, 120, 20);
    Send(box, WM_MOUSEMOVE, 12, 40);
    Send(box, WM_LBUTTONDOWN, 12, 40);
    Send(box, WM_LBUTTONUP, 12, 40);
    EXPECT_TRUE(box.GetCheck());
}

// The vertices the frame buffer holds, read back from its CPU copy.
template <typename Vertex>
std::vector<Vertex> VerticesOf(CModelVertextBuf& buffer) {
    // Without a buffer the result is empty, so the caller's size check fails before a vertex is
    // read.
    const VertexBuffer* vb = buffer.GetVB();
    std::vector<Vertex> vertices(vb ? vb->SizeInBytes() / sizeof(Vertex) : 0);
    if (vb) std::memcpy(vertices.data(), vb->Data(), vertices.size() * sizeof(Vertex));
    return vertices;
}

// Must match the vertex layout in the buffer field for field, because VerticesOf copies raw bytes
// into it.
struct FrameVertex {
    float x, y, z;
    DWORD colour;
};
// The same holds for the textured quad, which adds texture coordinates after the colour.
struct QuadVertex {
    float x, y, z;
    DWORD colour;
    float u, v;
};

TEST_F(PanelFixture, FrameGeometryOfEachStyle) {
    struct Corner {
        UINT style;
        size_t vertexCount;
        size_t vertex;
        float x, y, z;
        DWORD colour;
    };
    // Coordinates run from the panel's bottom left with y upwards: the caption bar's lower edge is
    // at 200 - 20 = 180, and the tab ends at x 300 + 18 = 318 and y 200 - 60 = 140. Frame lines
    // have depth 0.6 and backgrounds 0.58.
    const Corner corners[] = {
        {0x01, 14, 3, 0, 180, 0.6f, 0xFF646464},    // frame at the caption bar's lower edge
        {0x01, 14, 11, 300, 200, 0.58f, 0xFF222325}, // caption background, top right
        {0x44, 15, 4, 318, 200, 0.6f, 0xFF646464},  // the tab's outer top corner
        {0x44, 15, 12, 318, 200, 0.58f, 0xFFFFF2C2},
        {0x44, 15, 14, 318, 140, 0.58f, 0xFFFFDB76},
        {0x42, 8, 7, 300, 0, 0.58f, 0xFF222325},
    };
    for (const Corner& c : corners) {
        TestPanel panel;
        Make(panel, c.style, 100, 100, 300, 200);
        const auto vertices = VerticesOf<FrameVertex>(panel.FrameBuffer());
        // A wrong count ends the test here, before the index below could run past the end.
        ASSERT_EQ(vertices.size(), c.vertexCount) << "style " << c.style;
        const FrameVertex& v = vertices[c.vertex];
        EXPECT_EQ(v.x, c.x) << "style " << c.style << " vertex " << c.vertex;
        EXPECT_EQ(v.y, c.y) << "style " << c.style << " vertex " << c.vertex;
        EXPECT_EQ(v.z, c.z) << "style " << c.style << " vertex " << c.vertex;
        EXPECT_EQ(v.colour, c.colour) << "style " << c.style << " vertex " << c.vertex;
    }

    TestPanel captioned;
    Make(captioned, 0x01, 100, 100, 300, 200);
    const auto quad = VerticesOf<QuadVertex>(captioned.QuadBuffer());
    ASSERT_EQ(quad.size(), 4u);
    // 300 - 3 - 14 = 283 across and 200 - 3 - 14 = 183 up.
    EXPECT_EQ(quad[0].x, 283.0f);  // 14 px square, 3 px from the caption bar's top right
    EXPECT_EQ(quad[0].y, 183.0f);
    EXPECT_EQ(quad[3].x, 297.0f);
    EXPECT_EQ(quad[3].y, 197.0f);
    // The lower edge takes v = 1, since texture rows run downwards while y runs upwards.
    EXPECT_EQ(quad[0].v, 1.0f);
    EXPECT_EQ(quad[3].u, 1.0f);
}

TEST_F(PanelFixture, BuffersCannotBeWrittenWhileTheDeviceIsLost) {
    TestPanel panel;
    Make(panel, 0x01, 100, 100, 300, 200);
    EXPECT_TRUE(panel.UpdateVertices());
    // Between the loss and the reset the panel must report failure instead of writing.
    panel.LostDevice();
    EXPECT_FALSE(panel.UpdateVertices());
    panel.ResetDevice();
    EXPECT_TRUE(panel.UpdateVertices());
}

TEST_F(PanelFixture, AResetKeepsTheCloseButtonTextures) {
    TestPanel panel;
    Make(panel, 0x01, 100, 100, 300, 200);
    // One texture for the plain close button and one for its hover picture. The count covers the
    // device's whole life, so a reload after the reset would raise it.
    EXPECT_EQ(device->CallsNamed("CreateTexture").size(), 2u);
    panel.Resize(1024, 768);
    panel.ResetDevice();
    EXPECT_EQ(device->CallsNamed("CreateTexture").size(), 2u);
}

// The picture of the texture bound to stage 0 after the last draw.
bool StageZeroShows(RecordingDevice* device, int resource) {
    Texture* texture = nullptr;
    device->GetTexture(0, &texture);
    if (!texture) return false;
    // The conversion gives four bytes per pixel, the form in which the texels are compared.
    const QImage picture = engine::resources::LoadPicture(resource).convertToFormat(QImage::Format_ARGB32);
    bool same = texture->Width() == static_cast<UINT>(picture.width()) &&
                texture->Height() == static_cast<UINT>(picture.height());
    // If the sizes differ the loop never starts, so no row is read beyond either picture;
    // otherwise it stops at the first differing row.
    for (int y = 0; same && y < picture.height(); ++y) {
        same = std::memcmp(texture->Texels() + y * picture.width(), picture.constScanLine(y),
                           static_cast<size_t>(picture.width()) * 4) == 0;
    }
    // GetTexture hands out a reference of its own, which has to be given back.
    texture->Release();
    return same;
}

TEST_F(PanelFixture, TheCloseButtonShowsItsHoverPictureUnderTheMouse) {
    TestPanel panel;
    Make(panel, 0x01, 100, 100, 300, 200);
    // The button is drawn last, so its picture is the one still bound after Render.
    panel.Render();
    EXPECT_TRUE(StageZeroShows(device.device, engine::resources::kCloseButton));
    EXPECT_EQ(device->CallsNamed("DrawIndexedPrimitive").size(), 1u);  // the 7 frame lines
    EXPECT_EQ(device->CallsNamed("DrawPrimitive").size(), 3u);         // two backgrounds and the button

    Send(panel, WM_MOUSEMOVE, panel.Button().left + 1, panel.Button().top + 1);
    panel.Render();
    EXPECT_TRUE(StageZeroShows(device.device, engine::resources::kCloseButtonHover));
}

TEST_F(CheckBoxFixture, TheBoxShowsThePictureOfItsStateAndHover) {
    struct Case {
        bool checked;
        LONG y;  // where the mouse is
        int resource;
    };
    using namespace engine::resources;
    for (const Case& c : {Case{false, 300, kUncheckedBox}, Case{true, 300, kCheckedBox},
                          Case{false, 140, kUncheckedBoxHover}, Case{true, 140, kCheckedBoxHover}}) {
        // The state is set directly, without a click, so the mouse position alone decides the
        // hover: row 140 is on the box and row 300 far below it.
        box.SetCheck(c.checked);
        Send(box, WM_MOUSEMOVE, 115, c.y);
        box.Render();
        EXPECT_TRUE(StageZeroShows(device.device, c.resource)) << "picture " << c.resource;
    }
}

// The caption is drawn again after a resize (the text facility is lost and reset with the panel).
TEST_F(PanelFixture, TheCaptionIsDrawnAfterAResize) {
    // Without the text application the caption would not be drawn and the count below could not
    // rise above the panel's own calls.
    engine_test::ensureTextApplication();
    TestPanel panel;
    Make(panel, 0x01, 100, 100, 300, 200);
    panel.Resize(1024, 768);
    panel.ResetDevice();
    // Forgets the calls made while creating and resizing, so only those of Render are counted.
    device->ClearCalls();
    panel.Render();
    // Three strips and the frame lines are the panel's; the rest is its caption.
    EXPECT_GT(device->CallsNamed("DrawPrimitive").size() + device->CallsNamed("DrawIndexedPrimitive").size(), 4u);
}

TEST_F(PanelFixture, AHiddenPanelDrawsNothingAndAHiddenSlidingPanelOnlyItsTab) {
    // With the text facility, as in the program: the tab's caption is drawn too.
    engine_test::ensureTextApplication();
    TestPanel captioned;
    Make(captioned, 0x01, 100, 100, 300, 200);
    captioned.ShowWindow(false);
    device->ClearCalls();
    captioned.Render();
    // Not even a render state may be set for a hidden panel.
    EXPECT_TRUE(device->Calls().empty());

    TestPanel sliding;
    Make(sliding, 0x44, 0, 40, 200, 300);
    // No FrameMove follows, so the panel has not moved yet: the body is left out as soon as the
    // panel counts as hidden, not when the slide ends.
    sliding.ShowPanel(1);
    device->ClearCalls();
    sliding.Render();
    EXPECT_TRUE(device->CallsNamed("DrawIndexedPrimitive").empty());
    // The tab's gradient strip, then its caption; none of the panel's body.
    const auto strips = device->CallsNamed("DrawPrimitive");
    ASSERT_EQ(strips.size(), 2u);
    // A triangle strip of two triangles from vertex 11, which are the last four of the 15 frame
    // vertices and hold the tab's background.
    EXPECT_EQ(strips[0].arguments, "5, 11, 2");
}

}  // namespace
