// The main frame's bar, context menu and commands over the fake controller.
#include "frame_fixture.h"

#include "frame/command_ids.h"
#include "frame/frame_look.h"
#include "frame/ribbon_bar.h"

#include <QAction>
#include <QTabBar>
#include <QToolButton>

namespace {

using shell_test::FrameFixture;

// The preprocessor splits a bare braced list at its commas when it stands in EXPECT_EQ. The
// parentheses of this call keep the list together as one macro argument.
std::vector<int> Ids(std::initializer_list<int> ids) { return ids; }

// Searches depth first. An entry that opens a submenu is only searched through and never matched
// itself. The result is nullptr when the id is nowhere in the menu, and the tests dereference it
// directly, so a missing entry crashes the test instead of failing an expectation.
QAction* ActionOf(QMenu* menu, int id) {
    for (QAction* action : menu->actions()) {
        if (QMenu* submenu = action->menu()) {
            // A miss in one submenu must not end the search, because later entries of the outer
            // menu are still to be looked at.
            if (QAction* found = ActionOf(submenu, id)) return found;
        } else if (CommandOf(action) == id) {
            return action;
        }
    }
    return nullptr;
}

// Adds nothing to the fixture but gives these tests a suite name of their own.
class mainframe_commands : public FrameFixture {};

}  // namespace

TEST_F(mainframe_commands, BarMeasuringMenuLeavesOutThePointItemsTheRightClickHas) {
    QMenu* bar = frame->RibbonBar()->Menu(RibbonMenu::Measuring);
    // Compared with the right-click list below, 5016, 5017 and 4992 are absent here.
    EXPECT_EQ(CommandsIn(bar), Ids({5011, 5012, 5013, 5014, 5015, 4990, 4991, 4993}));
    // In this mode Qt splits the button: the arrow opens the menu, and a click on the rest
    // triggers the button itself.
    EXPECT_EQ(frame->RibbonBar()->Button(RibbonMenu::Measuring)->popupMode(), QToolButton::MenuButtonPopup);

    // The mode has to be set before the menu is built, because it decides which of the two context
    // menus comes out, the measuring one or the scene one.
    controller.measureMode = true;
    auto menu = frame->BuildSceneContextMenu();
    EXPECT_EQ(CommandsIn(menu.get()), Ids({5011, 5012, 5013, 5014, 5015, 5016, 5017, 4992, 4990, 4991, 4993}));
    // Measuring: leaving it is allowed, instant machining is not.
    EXPECT_TRUE(ActionOf(menu.get(), cmd::kQuitMeasure)->isEnabled());
    EXPECT_FALSE(ActionOf(menu.get(), cmd::kInstantMachining)->isEnabled());
}

TEST_F(mainframe_commands, SceneMenuTextsFollowTheDoorAndTheBody) {
    struct Case {
        bool doorClosed, bodyShown;
        const char* door;
        const char* body;
    };
    // Each text names what choosing the item would do, not the present state: a closed door offers
    // DOOROPEN, a visible body offers HIDE. Both flags flip together, so two rounds cover all four
    // texts.
    for (const Case& c : {Case{true, true, "APP_MENU_DOOROPEN", "APP_MENU_HIDE"},
                          Case{false, false, "APP_MENU_DOORCLOSE", "APP_MENU_SHOW"}}) {
        controller.doorClosed = c.doorClosed;
        controller.showBody = c.bodyShown;
        // A new menu is built in each round, since the texts are taken from the controller at that
        // time.
        auto menu = frame->BuildSceneContextMenu();
        EXPECT_EQ(CommandsIn(menu.get()), Ids({5001, 5002, 5003, 5004, 5005, 5006, 5007, 5009, 5018}));
        EXPECT_EQ(ActionOf(menu.get(), cmd::kDoor)->text(), QString::fromLatin1(c.door));
        EXPECT_EQ(ActionOf(menu.get(), cmd::kShowHideBody)->text(), QString::fromLatin1(c.body));
    }
    // Locating is greyed in MEM mode, and choosing an item reaches the controller.
    controller.operatingMode = 2;
    auto menu = frame->BuildSceneContextMenu();
    EXPECT_FALSE(ActionOf(menu.get(), cmd::kLocate)->isEnabled());
    ActionOf(menu.get(), cmd::kDoor)->trigger();
    // The rounds above only built menus, so the single call in the log comes from the trigger.
    EXPECT_EQ(CallsStartingWith("OnOpenDoor").size(), 1u);
}

TEST_F(mainframe_commands, MenusTakeTheirStatesWhenTheyOpen) {
    // Unlike the context menu, this one is kept by the bar and is not rebuilt. Its states are
    // brought up to date by the aboutToShow signal, which the test emits itself so that no pop-up
    // has to open.
    QMenu* bar = frame->RibbonBar()->Menu(RibbonMenu::Measuring);
    controller.instantMode = true;
    emit bar->aboutToShow();
    // Instant mode blocks starting it again and blocks measuring, but the report can still be
    // exported.
    EXPECT_FALSE(ActionOf(bar, cmd::kInstantMachining)->isEnabled());
    EXPECT_TRUE(ActionOf(bar, cmd::kExportReport)->isEnabled());
    EXPECT_FALSE(ActionOf(bar, cmd::kMeasureTop)->isEnabled());
    controller.instantMode = false;
    controller.measureMode = true;
    // The check mark follows the shared measuring command, not the last item clicked. The third
    // face is therefore set here without going through the menu.
    SetMeasuringCommand(cmd::kMeasureTop + 2);
    emit bar->aboutToShow();
    EXPECT_TRUE(ActionOf(bar, cmd::kMeasureTop + 2)->isChecked());
    EXPECT_FALSE(ActionOf(bar, cmd::kMeasureTop)->isChecked());
    // There is no instant mode to leave any more, so the quit item is greyed although measuring is
    // on.
    EXPECT_FALSE(ActionOf(bar, cmd::kQuitInstant)->isEnabled());
}

TEST_F(mainframe_commands, LoadingStockOrToolsIsRefusedDuringARun) {
    // The fixture answers the file dialog with this path. It is set during the refused part too,
    // so that a dialog opened by mistake would lead on to a read or write and be noticed.
    chosenPath = QStringLiteral("/tmp/stock.wp");
    controller.autoRun = true;
    frame->OnCommand(cmd::kLoadStock);
    frame->OnCommand(cmd::kLoadTools);
    // Saving during a run is turned down as well, but with a text of its own.
    frame->OnCommand(cmd::kSaveStock);
    EXPECT_EQ(BoxTexts(), (std::vector<std::wstring>{L"APP_WARNING_STOP", L"APP_WARNING_STOP", L"APP_SAVE_WP"}));
    // The refusal comes before the file dialog: the user is not asked for a file that would then
    // be ignored.
    EXPECT_TRUE(choices.empty());
    EXPECT_TRUE(CallsStartingWith("ReadWP").empty());
    EXPECT_TRUE(CallsStartingWith("ReadTool").empty());
    EXPECT_TRUE(CallsStartingWith("WriteWP").empty());

    controller.autoRun = false;
    frame->OnCommand(cmd::kLoadStock);
    // Asserted, because choices[0] is read next.
    ASSERT_EQ(choices.size(), 1u);
    EXPECT_FALSE(choices[0].save);
    // The suffix is passed without its dot.
    EXPECT_EQ(choices[0].suffix, QStringLiteral("wp"));
    EXPECT_EQ(CallsStartingWith("ReadWP"), (std::vector<std::string>{"ReadWP(/tmp/stock.wp)"}));
    // A cancelled dialog does nothing.
    chosenPath.clear();
    // No run is going on at this point, so the empty path alone must stop the save.
    frame->OnCommand(cmd::kSaveTools);
    EXPECT_TRUE(CallsStartingWith("WriteTool").empty());
}

TEST_F(mainframe_commands, LoadedToolsRefreshTheMagazineDialog) {
    int refreshed = 0;
    // The hook stands in for the scene's dialog refresh. It captures a local by reference and so
    // must not be called once the test body has ended.
    frame->magazine.refreshMagazineDialog = [&refreshed] { ++refreshed; };
    chosenPath = QStringLiteral("/tmp/t.tls");
    frame->OnCommand(cmd::kLoadTools);
    EXPECT_EQ(CallsStartingWith("ReadTool"), (std::vector<std::string>{"ReadTool(/tmp/t.tls)"}));
    // Exactly one refresh for one load.
    EXPECT_EQ(refreshed, 1);
}

TEST_F(mainframe_commands, PluginEntryIsNotSwitchedDuringARun) {
    std::vector<int> switched;
    frame->panelHost.entryCount = [] { return 2; };
    frame->panelHost.switchToEntry = [&switched](int entry) { switched.push_back(entry); };
    controller.autoRun = true;
    // The entry index is the command id minus kFirstPluginEntry, so this asks for entry 1, which
    // lies within the two entries the host reports.
    frame->OnCommand(cmd::kFirstPluginEntry + 1);
    EXPECT_EQ(BoxTexts(), std::vector<std::wstring>{L"APP_STOPAUTO"});
    EXPECT_TRUE(switched.empty());
    controller.autoRun = false;
    frame->OnCommand(cmd::kFirstPluginEntry + 1);
    EXPECT_EQ(switched, std::vector<int>{1});
}

TEST_F(mainframe_commands, MeasuringCommandsReachTheSceneModes) {
    std::vector<std::pair<int, int>> entered;
    int returned = 0;
    frame->sceneModes.enterMeasureMode = [&entered](int face, int id) { entered.emplace_back(face, id); };
    frame->sceneModes.returnToNormalMode = [&returned] { ++returned; };
    frame->OnCommand(cmd::kMeasureTop + 1);
    frame->OnCommand(cmd::kMeasureBack);
    // The face is the distance from kMeasureTop, which is 5011: command 5012 gives face 1, and
    // 5015 gives face 4. The command id travels along with it.
    EXPECT_EQ(entered, (std::vector<std::pair<int, int>>{{1, 5012}, {4, 5015}}));

    // The hook above merely records and stores no command, so the state that quitting has to clear
    // is set by hand.
    SetMeasuringCommand(5012);
    controller.measureMode = true;
    frame->OnCommand(cmd::kQuitMeasure);
    // Quitting does both: it resets the shared command to -1 and sends the scene back to its
    // normal view once.
    EXPECT_EQ(MeasuringCommand(), -1);
    EXPECT_EQ(returned, 1);
    frame->OnCommand(cmd::kMeasureRemovePoints);
    frame->OnCommand(cmd::kMeasureCancelPoint);
    // Both items use the same controller call and differ only in its argument, all points or the
    // last one.
    EXPECT_EQ(CallsStartingWith("WPMeasureCancelPoints"),
              (std::vector<std::string>{"WPMeasureCancelPoints(all)", "WPMeasureCancelPoints(last)"}));
}

TEST_F(mainframe_commands, BarHoldsItsButtonsInOrderAndHelpOpensTheManual) {
    CMFCRibbonBarEx* bar = frame->RibbonBar();
    EXPECT_EQ(frame->menuWidget(), bar);
    std::vector<std::string> texts;
    // The search goes through all levels and also finds the scroll buttons a QTabBar makes for
    // itself, which are not part of the bar's layout and are left out.
    for (QToolButton* button : bar->findChildren<QToolButton*>())
        if (!qobject_cast<QTabBar*>(button->parent())) texts.push_back(button->text().toStdString());
    // The first and the last button carry no text, hence the empty strings at both ends.
    EXPECT_EQ(texts, (std::vector<std::string>{"", "DLL_MEASURE", "APP_FILE", "IDS_OPTION_WND", "IDS_RIBBON_VIEWS",
                                               "IDS_RIBBON_PANEL", "IDS_RIBBON_OPTIONS", "IDS_CHECK_FOR_UPDATE", ""}));
    EXPECT_EQ(CommandsIn(bar->Menu(RibbonMenu::Application)), Ids({cmd::kExit}));
    EXPECT_FALSE(bar->HelpButton()->icon().isNull());
    bar->HelpButton()->click();
    EXPECT_EQ(CallsStartingWith("OpenHelp").size(), 1u);
}

TEST_F(mainframe_commands, PluginMenuIsShownAsItIsAndMarksTheEntryInUse) {
    QMenu plugins;
    for (int entry = 0; entry < 2; ++entry) AddCommand(&plugins, cmd::kFirstPluginEntry + entry, QString::number(entry));
    QMenu* control = plugins.addMenu("Mill");
    std::vector<int> switched;
    frame->panelHost.entryCount = [] { return 2; };
    frame->panelHost.currentEntry = [] { return 1; };
    frame->panelHost.switchToEntry = [&switched](int entry) { switched.push_back(entry); };
    frame->SetPluginMenu(&plugins);
    // The host's menu is used directly, not copied, so entries the host holds stay the ones on
    // screen.
    EXPECT_EQ(frame->RibbonBar()->Menu(RibbonMenu::Plugin), &plugins);
    // The pop-ups the host built take the frame's black look like its own menus.
    for (const QMenu* popup : {&plugins, control}) EXPECT_EQ(popup->palette().color(QPalette::Window), BlackPalette().color(QPalette::Window));
    emit plugins.aboutToShow();
    EXPECT_FALSE(plugins.actions()[0]->isChecked());
    EXPECT_TRUE(plugins.actions()[1]->isChecked());
    plugins.actions()[0]->trigger();
    EXPECT_EQ(switched, std::vector<int>{0});
    // The menu is a local of this test. The frame has to let go of it before it is destroyed, or
    // it would keep a dangling pointer.
    frame->SetPluginMenu(nullptr);
}
