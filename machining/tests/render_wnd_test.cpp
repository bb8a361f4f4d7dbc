// The render window's host handler: nothing reaches the scene before it is
// loaded, and a size with a negative component arrives with that component 0.
#include "scene_fixture.h"

#include "app/shell_messages.h"
#include "view/render_wnd.h"

namespace {

using shell_test::kSceneWindow;

class RenderWndTest : public shell_test::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        ASSERT_TRUE(scene->CreateScene(kSceneWindow, false));
        scene->QuitEngine();  // no frames drawn meanwhile
        device = static_cast<RecordingDevice*>(scene->GetDevice());
        device->ClearCalls();
    }
    std::vector<std::string> Resets() const {
        std::vector<std::string> resets;
        for (const RecordedCall& call : device->CallsNamed("Reset")) resets.push_back(call.arguments);
        return resets;
    }
    RecordingDevice* device = nullptr;
};

}  // namespace

TEST_F(RenderWndTest, InputBeforeTheLoadDoesNotReachTheScene) {
    CRenderWnd handler(kSceneWindow, scene.get());
    EXPECT_EQ(handler.WindowProc(WM_SIZE, SIZE_RESTORED, MAKELPARAM(200, 100)), 0);
    EXPECT_EQ(handler.WindowProc(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10)), 0);
    EXPECT_EQ(handler.WindowProc(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(50, 10)), 0);
    EXPECT_TRUE(Resets().empty());
    EXPECT_EQ(scene->m_nLastWidth, 0);
}

TEST_F(RenderWndTest, NegativeSizeComponentsArriveAsZero) {
    scene->sceneLoaded.store(1);
    CRenderWnd handler(kSceneWindow, scene.get());
    EXPECT_EQ(handler.WindowProc(WM_SIZE, SIZE_RESTORED, MAKELPARAM(-5, 100)), 1);
    EXPECT_EQ(handler.WindowProc(WM_SIZE, SIZE_RESTORED, MAKELPARAM(300, -1)), 1);
    // A zero side resizes nothing; a wrapped width would have reset the device.
    EXPECT_TRUE(Resets().empty());
    EXPECT_EQ(handler.WindowProc(WM_SIZE, SIZE_RESTORED, MAKELPARAM(200, 100)), 1);
    const auto resets = Resets();
    ASSERT_EQ(resets.size(), 1u);
    EXPECT_EQ(resets[0].rfind("200, 100", 0), 0u) << resets[0];
}

TEST_F(RenderWndTest, RightClickAsksForTheContextMenuButARightDragDoesNot) {
    CRenderWnd handler(kSceneWindow, scene.get());
    std::vector<std::pair<int, int>> clicks;
    handler.SetOnRightClick([&clicks](int x, int y) { clicks.emplace_back(x, y); });
    handler.WindowProc(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(10, 10));
    handler.WindowProc(WM_RBUTTONUP, 0, MAKELPARAM(12, 11));
    // A drag turns the view: no menu at its end.
    handler.WindowProc(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(10, 10));
    handler.WindowProc(WM_MOUSEMOVE, MK_RBUTTON, MAKELPARAM(60, 10));
    handler.WindowProc(WM_RBUTTONUP, 0, MAKELPARAM(60, 10));
    EXPECT_EQ(clicks, (std::vector<std::pair<int, int>>{{12, 11}}));
}
