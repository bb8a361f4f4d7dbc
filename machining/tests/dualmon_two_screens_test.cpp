// The dual-monitor layout on a desktop of two screens (the offscreen
// platform configured with two).
#include "frame_fixture.h"
#include "two_screens.h"

#include "app/settings.h"
#include "frame/command_ids.h"

#include <QDockWidget>
#include <QGuiApplication>
#include <QScreen>

namespace {

class dualmon_two_screens : public shell_test::FrameFixture {
protected:
    void SetUp() override {
        // The base SetUp creates the application, and the offscreen platform takes its screens
        // when that starts, so the two screens must be configured before it.
        shell_test::useTwoOffscreenScreens();
        FrameFixture::SetUp();
        frame->panelHost.placePlugin = [this](bool second) { placed.push_back(second); };
    }
    int StoredDualMonitor() const {
        // The default of -1 tells a setting that was not written from a stored 0.
        return MachiningSettings()->value(QStringLiteral("Settings/DualMonitor"), -1).toInt();
    }
    std::vector<bool> placed;
};

}  // namespace

TEST_F(dualmon_two_screens, TheCommandFloatsThePaneOnTheSecondScreenAndBack) {
    // The positions and states below mean nothing with a single screen, so the test stops here
    // without two.
    ASSERT_EQ(QGuiApplication::screens().size(), 2);
    frame->show();
    // The fixture cleared the settings, so no flag is stored and the pane starts docked.
    frame->RestoreLayout();
    ASSERT_FALSE(frame->IsDualMonitor());
    EXPECT_TRUE(CommandStateOf(cmd::kDualMonitor, frame->CurrentState()).enabled);

    frame->OnCommand(cmd::kDualMonitor);
    EXPECT_TRUE(frame->IsDualMonitor());
    QDockWidget* pane = frame->PanelPane();
    EXPECT_TRUE(pane->isFloating());
    // The second screen begins at x = 1280, and the floating pane is put against its left edge.
    EXPECT_EQ(pane->geometry().left(), 1280);
    EXPECT_EQ(StoredDualMonitor(), 1);
    EXPECT_TRUE(CommandStateOf(cmd::kDualMonitor, frame->CurrentState()).checked);

    // The same command toggles back, and the 0 it stores keeps the next start docked.
    frame->OnCommand(cmd::kDualMonitor);
    EXPECT_FALSE(frame->IsDualMonitor());
    EXPECT_FALSE(pane->isFloating());
    EXPECT_EQ(StoredDualMonitor(), 0);
    // Only the key-panel variant moves the plug-in itself.
    EXPECT_TRUE(placed.empty());
}

TEST_F(dualmon_two_screens, StoredFlagFloatsThePaneAtStart) {
    MachiningSettings()->setValue(QStringLiteral("Settings/DualMonitor"), 1);
    frame->show();
    frame->RestoreLayout();
    EXPECT_TRUE(frame->IsDualMonitor());
    EXPECT_TRUE(frame->PanelPane()->isFloating());
    EXPECT_EQ(frame->PanelPane()->geometry().left(), 1280);
}

TEST_F(dualmon_two_screens, KeyPanelVariantMovesThePluginAndLeavesTheSettingAlone) {
    // The variant is chosen before RestoreLayout, which picks hiding over floating by it.
    frame->panelHost.serialKeyPanel = [] { return true; };
    frame->show();
    frame->RestoreLayout();
    // At start the panel host has put the plug-in on the second screen already.
    EXPECT_TRUE(frame->IsDualMonitor());
    // Dual mode here means a hidden pane, not a floating one, because the plug-in itself is on the
    // other screen.
    EXPECT_FALSE(frame->PanelPane()->isVisible());
    EXPECT_TRUE(placed.empty());
    frame->OnCommand(cmd::kDualMonitor);
    EXPECT_FALSE(frame->IsDualMonitor());
    EXPECT_TRUE(frame->PanelPane()->isVisible());
    frame->OnCommand(cmd::kDualMonitor);
    EXPECT_FALSE(frame->PanelPane()->isVisible());
    // The start adds no entry; the first command brings the plug-in back (false) and the second
    // sends it to the second screen again (true).
    EXPECT_EQ(placed, (std::vector<bool>{false, true}));
    // Still -1 after two toggles: this variant wrote nothing, not even a 0.
    EXPECT_EQ(StoredDualMonitor(), -1);
}
