// The tool panel and the tips panel on the recording device.
#include "scene_fixture.h"

#include "scene/tips_panel.h"
#include "scene/tool_panel.h"

#include <platform/notifier.h>

namespace {

using shell_test::kSceneWindow;
const HWND kMouseWindow = reinterpret_cast<HWND>(std::uintptr_t{0x38100});

// A device with no redraw thread drawing on it.
class PanelFixture : public shell_test::SceneFixture {
protected:
    // CreateScene makes the device, then QuitEngine ends the redraw thread, so the calls recorded
    // later come from the test alone. The pointer is borrowed: the device goes in the base
    // TearDown.
    void SetUp() override {
        SceneFixture::SetUp();
        ASSERT_TRUE(scene->CreateScene(kSceneWindow, false));
        scene->QuitEngine();
        device = static_cast<RecordingDevice*>(scene->GetDevice());
    }
    RecordingDevice* device = nullptr;
};

class toolpanel : public PanelFixture {
protected:
    void SetUp() override {
        PanelFixture::SetUp();
        panel.Create(device, nullptr);
        panel.InitVerBuf(D3DDLG_SLIDING | D3DDLG_FIXED);
        ASSERT_TRUE(panel.CreateQuad());
        panel.AddRow((scene->programFolder + L"/models/flat.x").c_str());
        panel.ResizePanel(640, 480);
    }
    void TearDown() override {
        owned.reset();  // before the device goes
        PanelFixture::TearDown();
    }
    // The button release alone counts as a click here, without a press before it. MAKELPARAM packs
    // x into the low word and y into the high one.
    LRESULT Click(int x, int y) { return panel.HandleMouse(kMouseWindow, WM_LBUTTONUP, 0, MAKELPARAM(x, y)); }
    // Held by pointer so that TearDown can destroy it early; a plain member would live until after
    // the device is gone. It has to be declared before panel, which refers to the same object and
    // must not be used after the reset.
    std::unique_ptr<CMachineTool> owned = std::make_unique<CMachineTool>();
    CMachineTool& panel = *owned;
};

}  // namespace

TEST_F(toolpanel, AfterAResizeTheIconRowSitsAtTheTopLeftCornerInsideTheEdge) {
    const RECT& rect = panel.rows[0].rect;
    EXPECT_EQ(rect.left, kSystemEdgePixels);
    EXPECT_EQ(rect.top, kSystemEdgePixels);
    EXPECT_EQ(rect.bottom - rect.top, panel.rowHeight);
    panel.ResizePanel(1000, 300);
    EXPECT_EQ(panel.rows[0].rect.left, kSystemEdgePixels);
    EXPECT_EQ(panel.rows[0].rect.top, kSystemEdgePixels);
}

TEST_F(toolpanel, AClickOnTheIconIsKeptUntilTheSceneClearsIt) {
    Click(20, 20);
    EXPECT_EQ(panel.IsRowClicked(), 1);
    EXPECT_EQ(panel.selectedRow, 0);
    // A second click does not toggle the flag, and reading it does not clear it.
    Click(30, 30);
    EXPECT_EQ(panel.IsRowClicked(), 1);
    panel.SetRowClicked(0);
    // A click beside the rows leaves the flag at 0 and also drops the selection.
    Click(300, 300);  // no row there
    EXPECT_EQ(panel.IsRowClicked(), 0);
    EXPECT_EQ(panel.selectedRow, CMachineTool::kNoRow);
}

TEST_F(toolpanel, EveryRowIsDrawnWithItsOwnMatrixOnly) {
    panel.AddRow((scene->programFolder + L"/models/flat.x").c_str());
    // With equal placements both SetTransform calls must carry the same matrix. If the first row's
    // matrix were carried over into the second, the arguments would differ.
    panel.rows[1].placement = panel.rows[0].placement;
    device->ClearCalls();
    panel.OnRender();
    const auto transforms = device->CallsNamed("SetTransform");
    ASSERT_EQ(transforms.size(), 2u);
    EXPECT_EQ(transforms[0].arguments, transforms[1].arguments);
}

namespace {

class tipspanel : public PanelFixture {
protected:
    void SetUp() override {
        PanelFixture::SetUp();
        previous = platform::installNotifier(notifier);
        panel.Create(device, nullptr);
        panel.InitVerBuf(D3DDLG_CAPTION);
    }
    void TearDown() override {
        owned.reset();  // before the device goes
        platform::installNotifier(previous);
        PanelFixture::TearDown();
    }
    std::shared_ptr<platform::RecordingNotifier> notifier = std::make_shared<platform::RecordingNotifier>();
    std::shared_ptr<platform::Notifier> previous;
    std::unique_ptr<CMachineToolBar> owned = std::make_unique<CMachineToolBar>();
    CMachineToolBar& panel = *owned;
};

}  // namespace

TEST_F(tipspanel, CentredAtTheBottomEvenWhenWiderThanTheView) {
    ASSERT_TRUE(panel.Setup(scene->programFolder));
    panel.Resize(300, 400);
    RECT rect;
    panel.GetWindowRect(rect);
    // The panel is 400 wide, so left is (300 - 400) / 2 = -50: it is centred, not pushed to 0. The
    // top is 150 above the bottom of the 400 high view. The text begins 138 inside the panel, at
    // 88.
    EXPECT_EQ(rect.left, -50);
    EXPECT_EQ(rect.top, 250);
    EXPECT_EQ(rect.right - rect.left, 400);
    EXPECT_EQ(panel.TextRect().left, -50 + 138);
}

TEST_F(tipspanel, TickingTheBoxStoresShowtipAndAFailedWriteSaysSoOnce) {
    ASSERT_TRUE(panel.Setup(scene->programFolder));
    panel.CheckBox().SetCheck(true);
    panel.OnChildCtrlClicked();
    // The stored value is the opposite of the tick: ticked writes 0, cleared writes 1.
    EXPECT_EQ(controller.ini[L"MODEL/showtip"], 0);
    panel.CheckBox().SetCheck(false);
    panel.OnChildCtrlClicked();
    EXPECT_EQ(controller.ini[L"MODEL/showtip"], 1);
    EXPECT_TRUE(notifier->posted().empty());

    controller.writable = false;
    panel.CheckBox().SetCheck(true);
    panel.OnChildCtrlClicked();
    ASSERT_EQ(notifier->posted().size(), 1u);
    EXPECT_EQ(notifier->posted()[0].text, L"APP_WRITEFAILED");
    EXPECT_TRUE(panel.HasCheckBox());
}

TEST_F(tipspanel, WithoutItsPictureThePanelStillResizesDrawsAndTakesTheMouse) {
    QTemporaryDir emptyFolder;
    EXPECT_FALSE(panel.Setup(emptyFolder.path().toStdWString()));
    EXPECT_FALSE(panel.HasCheckBox());
    panel.Resize(640, 480);
    panel.ResetDevice();
    panel.Render();
    // By the numbers of the centred panel, 400 wide with its top 150 above the bottom, this point
    // would lie inside it, below left 120 and top 330. The calls only have to return, as nothing
    // is checked after them.
    panel.HandleMouse(kMouseWindow, WM_LBUTTONDOWN, 0, MAKELPARAM(320, 400));
    panel.HandleMouse(kMouseWindow, WM_LBUTTONUP, 0, MAKELPARAM(320, 400));
    panel.LostDevice();
}
