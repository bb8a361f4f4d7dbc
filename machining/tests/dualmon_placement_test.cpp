// Where the control panel pane goes for the screens there are.
#include "frame_fixture.h"

#include "app/settings.h"
#include "frame/pane_placement.h"

#include <QDockWidget>

TEST(dualmon_placement, StartFollowsTheStoredFlagOnlyWithASecondScreen) {
    struct Case {
        bool keyPanel;
        int screens;
        bool stored;
        // The braces give whether the dual layout is on, where the pane goes, and the value to
        // store for the setting; nullopt leaves the setting as it is.
        PaneLayout expected;
    };
    // The key-panel variant ignores the stored flag: with two screens the pane is hidden even when
    // false is stored. With one screen both variants dock, and the stored true is not overwritten,
    // so it can take effect again at a later start.
    const Case cases[] = {
        {false, 1, true, {false, PanePlacement::Docked, std::nullopt}},
        {false, 2, true, {true, PanePlacement::FloatingOnSecondScreen, std::nullopt}},
        {false, 2, false, {false, PanePlacement::Docked, std::nullopt}},
        {true, 2, false, {true, PanePlacement::HiddenForKeyPanel, std::nullopt}},
        {true, 1, true, {false, PanePlacement::Docked, std::nullopt}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StartupPaneLayout(c.keyPanel, c.screens, c.stored), c.expected)
            << c.keyPanel << " " << c.screens << " " << c.stored;
}

TEST(dualmon_placement, ToggleStoresTheFlagExceptInTheKeyPanelVariant) {
    // The last argument is the present state, which the toggle reverses: false becomes a floating
    // pane and true a docked one, and the new state is also the value to store.
    EXPECT_EQ(ToggledPaneLayout(false, 2, false), (PaneLayout{true, PanePlacement::FloatingOnSecondScreen, true}));
    EXPECT_EQ(ToggledPaneLayout(false, 2, true), (PaneLayout{false, PanePlacement::Docked, false}));
    EXPECT_EQ(ToggledPaneLayout(true, 2, false), (PaneLayout{true, PanePlacement::HiddenForKeyPanel, std::nullopt}));
    EXPECT_EQ(ToggledPaneLayout(true, 2, true), (PaneLayout{false, PanePlacement::Docked, std::nullopt}));
    // No second screen to float on.
    EXPECT_EQ(ToggledPaneLayout(false, 1, false), (PaneLayout{false, PanePlacement::Docked, false}));
    // With the dual layout off there is nothing to apply. With it on the pane is docked and false
    // is stored, whatever the number of screens is now.
    EXPECT_EQ(PaneLayoutAfterDisplayChange(false), std::nullopt);
    EXPECT_EQ(PaneLayoutAfterDisplayChange(true), (PaneLayout{false, PanePlacement::Docked, false}));
}

TEST(dualmon_placement, PaneRectIsOnTheFirstScreenThatIsNotPrimary) {
    // The primary screen is second in the list here, so neither list order nor position tells
    // which screen is the primary one; its index is passed in.
    const QList<QRect> screens{QRect(1920, 0, 1280, 1024), QRect(0, 0, 1920, 1080)};
    const QList<QRect> areas{QRect(1920, 0, 1280, 1000), QRect(0, 0, 1920, 1040)};
    // With index 1 as the primary the pane goes to index 0: left edge 1920, the asked width of
    // 700, and the height 1000 of the usable area instead of the screen's full 1024.
    EXPECT_EQ(SecondScreenPaneRect(screens, areas, 1, 700), QRect(1920, 0, 700, 1000));
    EXPECT_EQ(SecondScreenPaneRect(screens, areas, 0, 700), QRect(0, 0, 700, 1040));
    // A lone primary screen gives a null rectangle, and the empty list of areas must not be
    // indexed.
    EXPECT_TRUE(SecondScreenPaneRect({QRect(0, 0, 800, 600)}, {}, 0, 700).isNull());
}

namespace {
class dualmon_frame : public shell_test::FrameFixture {};
}  // namespace

TEST_F(dualmon_frame, StoredDualMonitorOnOneScreenDocksThePane) {
    // The flag has to be stored before RestoreLayout, which chooses the layout from it.
    MachiningSettings()->setValue(QStringLiteral("Settings/DualMonitor"), 1);
    frame->RestoreLayout();
    EXPECT_FALSE(frame->IsDualMonitor());
    EXPECT_FALSE(frame->PanelPane()->isFloating());
    EXPECT_EQ(frame->dockWidgetArea(frame->PanelPane()), Qt::RightDockWidgetArea);
}

TEST_F(dualmon_frame, ScreenChangeWhileFloatingDocksThePaneAndClearsTheSetting) {
    // Offscreen there is one screen: the frame is put into the floating
    // layout as a second screen would have allowed.
    frame->panelHost.serialKeyPanel = [] { return false; };
    // Starting from a stored 1 makes the final 0 meaningful. The layout applied next carries
    // nullopt, so it does not write the setting itself.
    MachiningSettings()->setValue(QStringLiteral("Settings/DualMonitor"), 1);
    frame->ApplyPaneLayout(PaneLayout{true, PanePlacement::FloatingOnSecondScreen, std::nullopt});
    ASSERT_TRUE(frame->IsDualMonitor());
    ASSERT_TRUE(frame->PanelPane()->isFloating());
    // Called directly, since no screen really comes or goes in this test.
    frame->OnDisplayChange();
    EXPECT_FALSE(frame->IsDualMonitor());
    EXPECT_FALSE(frame->PanelPane()->isFloating());
    EXPECT_EQ(MachiningSettings()->value(QStringLiteral("Settings/DualMonitor")).toInt(), 0);
}
