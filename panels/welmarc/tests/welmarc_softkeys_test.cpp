// The Welmarc soft keys replayed as key sequences: captions, pop-up lists,
// pages, controller calls and refusals.
#include "softkeys/popup_lists.h"
#include "softkeys/soft_key_captions.h"
#include "softkeys/welmarc_soft_keys.h"

#include "recording_screen.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using namespace welmarc;
using namespace welmarc_test;
using ::testing::ElementsAre;

// Every test drives one WelmarcSoftKeys against recording doubles: a press goes in through Press,
// and the outcome is read back from the key captions, the SoftKeyState, the screen's lists, pages
// and log, and the controller's log.
class SoftKeys : public ::testing::Test {
protected:
    void SetUp() override { keys.InitSoftKeys(); }

    // Presses F<n> for each n.
    void Press(std::initializer_list<int> fkeys) {
        // OnSoftKey counts from 0, so F10 goes in as 9. The keys go in one at a time, each meeting
        // the state the one before it left: {1, 1, 1} enters the auto level, opens its list, then
        // picks the list's first row.
        for (int n : fkeys) keys.OnSoftKey(n - 1);
    }
    // n is the number printed on the key, 1 to 10. A 0 would turn into a huge index in the cast to
    // size_t.
    const SoftKeyCaption& Key(int n) const { return keys.Captions()[static_cast<size_t>(n - 1)]; }
    const SoftKeyState& State() const { return keys.State(); }
    // True only if the window holds exactly this list. The display menu and the lists below it
    // share MenuWindow::Display, so the window alone doesn't tell which one is up. A window with
    // no entry counts as closed.
    bool ListOpen(MenuWindow window, PopupList list) const {
        const auto found = screen.lists.find(window);
        return found != screen.lists.end() && found->second == list;
    }

    NotifierScope notifier;
    RecordingScreen screen;
    RecordingController controller;
    // Declared last because it is built on screen and controller and keeps working on them:
    // members are constructed in declaration order and destroyed in reverse, so both outlive it.
    WelmarcSoftKeys keys{screen, controller};
};

// Caption index i belongs to key F(i+1). A caption has three text lines and then the key's name.
// Unused lines hold a single space, except an unused first line, which is empty, as on F7 of the
// main level.
TEST(SoftKeyCaptions, AreFourLinesEndingInTheKeyName) {
    const CaptionSet main = MainCaptions();
    EXPECT_EQ(main[0].text, QStringLiteral("自动\n加工\n \nF1"));
    EXPECT_EQ(main[2].text, QStringLiteral("参数\n \n \nF3"));
    EXPECT_EQ(main[6].text, QStringLiteral("\n \n \nF7"));
    EXPECT_EQ(LevelCaptions(0)[7].text, QStringLiteral("从指\n定行\n运行\nF8"));
    EXPECT_EQ(LevelCaptions(0)[9].text, QStringLiteral("返回\n \n \nF10"));
    for (const SoftKeyCaption& caption : main) EXPECT_FALSE(caption.grey || caption.pressed);
    // Grey captions of the auto level: F2-F7.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(LevelCaptions(0)[static_cast<size_t>(i)].grey, i >= 1 && i <= 6) << i;
}

// A list stands on the bottom edge of its strip and grows upward by one row height per item: six
// items of 21 make 126, so a list ending at 322 starts at 196. Widths are a share of the screen
// width with the fraction dropped: 151 fits 45 percent of 336 (151.2) and 117 fits 35 percent
// (117.6).
TEST(PopupLists, OpenAtTheirStripWithTheirShare) {
    // Three anchors come from these strips: the program choice starts at the command strip's left
    // edge (18), the file and edit lists start at its right edge (354), and the display lists end
    // at the input strip's right edge (438).
    const RECT command{18, 301, 354, 322};
    const RECT input{18, 322, 438, 343};
    struct Case {
        PopupList list;
        RECT place;
        size_t items;
        // Command ids run on without gaps from list to list: the display menu's five items take
        // 10000 to 10004 and the display modes start at 10005. Adding an item in the middle
        // therefore shifts the ids of the lists after it.
        int firstId;
    };
    // ScreenWidth 336, RowHeight 21.
    const Case cases[] = {
        {PopupList::ProgramChoice, RECT{18, 322 - 42, 18 + 151, 322}, 2, 10026},
        {PopupList::FileManagement, RECT{354, 322 - 126, 354 + 134, 322}, 6, 10028},
        {PopupList::EditProgram, RECT{354, 322 - 42, 354 + 134, 322}, 2, 10034},
        {PopupList::DisplayMenu, RECT{438 - 100, 343 - 105, 438, 343}, 5, 10000},
        {PopupList::DisplayMode, RECT{438 - 151, 343 - 168, 438, 343}, 8, 10005},
        {PopupList::DisplayValue, RECT{438 - 117, 343 - 126, 438, 343}, 6, 10013},
        {PopupList::CoordinateSystem, RECT{438 - 117, 343 - 63, 438, 343}, 3, 10019},
        {PopupList::GraphicsParameter, RECT{438 - 134, 343 - 84, 438, 343}, 4, 10022},
    };
    for (const Case& c : cases) {
        const PopupListLayout& layout = ListLayout(c.list);
        SCOPED_TRACE(layout.items.front().caption.toStdString());
        EXPECT_EQ(layout.list, c.list);
        const RECT place = PlaceList(layout, command, input, 336, 21);
        EXPECT_EQ(place.left, c.place.left);
        EXPECT_EQ(place.top, c.place.top);
        EXPECT_EQ(place.right, c.place.right);
        EXPECT_EQ(place.bottom, c.place.bottom);
        ASSERT_EQ(layout.items.size(), c.items);
        EXPECT_EQ(layout.items.front().commandId, c.firstId);
    }
    EXPECT_FALSE(ListLayout(PopupList::ProgramChoice).background.has_value());  // button face
    // The optional compares equal only when it holds a colour, so this also fails for a list left
    // on the default background.
    EXPECT_EQ(ListLayout(PopupList::DisplayMenu).background, COLORREF{0x00DCDCDC});
    EXPECT_EQ(ListLayout(PopupList::GraphicsParameter).items.back().commandId, 10025);
    EXPECT_EQ(ListLayout(PopupList::EditProgram).items.back().commandId, 10035);
}

// Unset is -1 because 0 is a real step: it marks the first list of a level as open.
TEST_F(SoftKeys, StartAtTheMainLevelWithEveryStepUnset) {
    EXPECT_TRUE(screen.Logged("init bar"));
    EXPECT_EQ(keys.Captions(), MainCaptions());
    EXPECT_EQ(State().AutoStep, -1);
    EXPECT_EQ(State().ProgramStep, -1);
    EXPECT_EQ(State().ParameterStep, -1);
    EXPECT_EQ(State().MdiStep, -1);
    Press({7, 8, 10});  // no function at the main level
    EXPECT_EQ(keys.Captions(), MainCaptions());
    EXPECT_FALSE(State().AnyLevelSelected());
}

// The first F1 only enters the auto level, the second opens the list. While the list is up, F2 to
// F9 are grey and F10 stays usable.
TEST_F(SoftKeys, SecondF1OpensTheProgramChoiceWithF1Pressed) {
    Press({1});
    EXPECT_EQ(State().AutoSelected, 1);
    EXPECT_EQ(keys.Captions(), LevelCaptions(0));
    Press({1});
    EXPECT_EQ(State().AutoStep, 0);
    EXPECT_TRUE(ListOpen(MenuWindow::ProgramChoice, PopupList::ProgramChoice));
    EXPECT_TRUE(Key(1).pressed);
    EXPECT_FALSE(Key(1).grey);
    for (int n = 2; n <= 9; ++n) EXPECT_TRUE(Key(n).grey) << n;
    // F8 loses its level text and keeps only the key name, while F9 keeps its text and merely
    // turns grey.
    EXPECT_EQ(Key(8).text, QStringLiteral("\n \n \nF8"));
    EXPECT_EQ(Key(9).text, QStringLiteral("显示\n方式\n \nF9"));
    EXPECT_FALSE(Key(10).grey);
}

// AutoStep traces the path: -1 on entering the level, 0 with the list open, 10 while the file page
// waits for a choice, 11 once that choice is over.
TEST_F(SoftKeys, DiskProgramChoiceOpensTheFilePageInAutoMode) {
    Press({1, 1, 1});
    EXPECT_EQ(State().AutoStep, 10);
    EXPECT_TRUE(screen.lists.empty());
    EXPECT_EQ(keys.Captions(), LevelCaptions(0));
    EXPECT_TRUE(screen.IsPageVisible(Page::ProgramFile));
    EXPECT_EQ(screen.filePageTitle, QStringLiteral("选择G代码程序"));
    EXPECT_THAT(controller.log, ElementsAre("mode 2"));
    EXPECT_TRUE(screen.lamps[560]);
    for (int key = 561; key <= 564; ++key) EXPECT_FALSE(screen.lamps[key]) << key;
    EXPECT_EQ(screen.modeText, QStringLiteral("自动"));
    EXPECT_TRUE(screen.editorRunMode);
    EXPECT_TRUE(screen.Logged("clear input"));

    // The file page waits: F3 nothing, other keys only redraw it.
    screen.log.clear();
    // Three presses leave two log entries, since F3 is ignored and F4 and F9 each redraw. The log
    // is cleared beforehand so that opening the page doesn't count.
    Press({3, 4, 9});
    EXPECT_THAT(screen.log, ElementsAre("redraw file", "redraw file"));
    // F10 leaves the choice and the level.
    Press({10});
    EXPECT_EQ(State().AutoStep, 11);
    EXPECT_EQ(State().AutoSelected, 0);
    EXPECT_EQ(keys.Captions(), MainCaptions());
    EXPECT_TRUE(screen.IsPageVisible(Page::LargeCoordinate));
}

// The list's second row skips the file page: the step goes from 0 straight to 11, and the code
// comes from the controller while the file name comes from the file page. The large coordinate
// page is made visible first so that its hiding can be seen.
TEST_F(SoftKeys, ProgramInTheEditorRunsFromTheChoiceList) {
    screen.filePageProgram = QStringLiteral("O0007");
    screen.visible.insert(Page::LargeCoordinate);
    Press({1, 1, 2});
    EXPECT_EQ(State().AutoStep, 11);
    EXPECT_EQ(State().ProgramCode, controller.code);
    EXPECT_EQ(screen.loadedProgram, controller.code);
    EXPECT_TRUE(screen.editorRunMode);
    EXPECT_TRUE(screen.IsPageVisible(Page::Editor));
    EXPECT_FALSE(screen.IsPageVisible(Page::LargeCoordinate));
    EXPECT_EQ(State().CurrentFileName, QStringLiteral("O0007"));
}

TEST_F(SoftKeys, ProgramChoiceIsRefusedWhileRunningOrWhileTheProgramIsOpen) {
    controller.autoRun = true;
    Press({1, 1});
    // The first F1 still enters the level during a run; only the second, which would open the
    // list, is refused and leaves the step at -1.
    EXPECT_THAT(notifier.Texts(), ElementsAre(kStopProgramFirst));
    EXPECT_EQ(State().AutoStep, -1);
    EXPECT_TRUE(screen.lists.empty());

    // Chosen from the file page and opened in the editor: F1 again asks to
    // close it first, or to stop the run.
    controller.autoRun = false;
    Press({1, 1});
    screen.visible = {Page::Editor};
    Press({1});
    controller.autoRun = true;
    Press({1});
    // The notifier keeps its texts for the whole test, so the first refusal is listed again. At
    // the last press the editor is visible and a run is on: the running program is reported ahead
    // of the open one.
    EXPECT_THAT(notifier.Texts(), ElementsAre(kStopProgramFirst, kCloseProgramFirst, kStopProgramFirst));
    EXPECT_EQ(State().AutoStep, 10);

    // With the editor hidden the choice list opens again.
    controller.autoRun = false;
    screen.visible.clear();
    Press({1});
    EXPECT_EQ(State().AutoStep, 0);
    EXPECT_TRUE(screen.Logged("reload program"));
    EXPECT_TRUE(ListOpen(MenuWindow::ProgramChoice, PopupList::ProgramChoice));
}

// From the main level F9 takes over the keys: F1 to F8 keep the main texts but turn grey, and F9
// shows pressed. F10 is grey too, yet it still answers, closing the menu and returning to the main
// level without a controller call.
TEST_F(SoftKeys, F9ShowsTheDisplayLevelAndF10ChoosesTheRelativeZero) {
    Press({9});
    EXPECT_EQ(State().SoftKeyLevel, 6);
    EXPECT_EQ(State().DisplaySelected, 1);
    EXPECT_EQ(State().DisplayMenuOpen, 1);
    EXPECT_TRUE(ListOpen(MenuWindow::Display, PopupList::DisplayMenu));
    for (int n = 1; n <= 8; ++n) EXPECT_TRUE(Key(n).grey && !Key(n).pressed) << n;
    EXPECT_TRUE(Key(9).pressed);
    EXPECT_FALSE(Key(9).grey);
    EXPECT_TRUE(Key(10).grey);
    EXPECT_EQ(Key(1).text, MainCaptions()[0].text);

    Press({10});
    EXPECT_EQ(keys.Captions(), MainCaptions());
    EXPECT_EQ(State().DisplaySelected, 0);
    EXPECT_EQ(State().DisplayMenuOpen, 0);
    EXPECT_TRUE(screen.lists.empty());
    EXPECT_TRUE(controller.log.empty());
}

// The list's three rows answer to F8, F9 and F10, and the display number falls as the key rises:
// 10 minus the key, so F8 gives 2 and F10 gives 0. A choice closes the list and the menu together,
// which lets each case begin again with F9 at the main level.
TEST_F(SoftKeys, CoordinateSystemChoicesSetThePositionDisplay) {
    struct Case {
        int key;
        std::string call;
        QString title;
    };
    const Case cases[] = {
        {8, "position display 2", QStringLiteral("机床实际坐标")},
        {9, "position display 1", QStringLiteral("工件指令坐标")},
        {10, "position display 0", QStringLiteral("机床相对坐标")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        controller.log.clear();
        // Starting with three other pages visible shows that the choice hides them all as well as
        // showing its own.
        screen.visible = {Page::Position, Page::Mdi, Page::ProgramFile};
        Press({9, 8});
        EXPECT_EQ(State().CoordinateListOpen, 1);
        EXPECT_TRUE(ListOpen(MenuWindow::Display, PopupList::CoordinateSystem));
        Press({c.key});
        EXPECT_THAT(controller.log, ElementsAre(c.call));
        EXPECT_EQ(screen.largeTitle, c.title);
        EXPECT_EQ(screen.visible, std::set<Page>{Page::LargeCoordinate});
        EXPECT_EQ(State().CoordinateListOpen, 0);
        EXPECT_EQ(State().DisplaySelected, 0);
        EXPECT_TRUE(screen.lists.empty());
        EXPECT_EQ(keys.Captions(), MainCaptions());
    }
}

TEST_F(SoftKeys, DisplayModeListChoosesTextLargeOrJointPages) {
    struct Case {
        int key;
        Page shown;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {3, Page::Editor, {}},
        {4, Page::LargeCoordinate, {}},
        {10, Page::Position, {"position display 5"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        controller.log.clear();
        screen.visible = {Page::Mdi, Page::ToolOffset, Page::WorkCoordinate};
        Press({9, 6});
        EXPECT_EQ(State().FaultSelected, 1);  // marks the display-mode list
        Press({c.key});
        // Only the joint page changes what the controller reports; the text and large pages are a
        // matter of the screen alone, so their call lists are empty.
        EXPECT_EQ(controller.log, c.calls);
        EXPECT_EQ(screen.visible, std::set<Page>{c.shown});
        EXPECT_EQ(State().FaultSelected, 0);
        EXPECT_EQ(State().DisplayMenuOpen, 0);
    }
    // Any other list key closes the list without a choice.
    Press({9, 7, 5});
    EXPECT_EQ(State().DisplaySelected, 0);
    EXPECT_TRUE(screen.lists.empty());
}

// Opened from inside a level, the menu moves SoftKeyLevel to 6 but leaves the captions alone,
// unlike F9 at the main level. F10 in a list below the menu goes back to the auto level, not to
// the main one.
TEST_F(SoftKeys, DisplayMenuReturnsToTheAutoLevelItCameFrom) {
    Press({1, 9});
    EXPECT_EQ(State().SoftKeyLevel, 6);
    EXPECT_EQ(keys.Captions(), LevelCaptions(0));  // the captions stay
    Press({7});
    EXPECT_TRUE(ListOpen(MenuWindow::Display, PopupList::DisplayValue));
    Press({10});
    EXPECT_EQ(State().SoftKeyLevel, 0);
    EXPECT_EQ(State().AutoSelected, 1);
    EXPECT_EQ(keys.Captions(), LevelCaptions(0));
}

TEST_F(SoftKeys, MdiLevelOffersTheToolListsByMachineType) {
    struct Case {
        int machineType;
        int key;
        std::string shown;  // empty: nothing happens
        int step;
    };
    const Case cases[] = {
        {1, 1, "", -1},
        {1, 2, "tool page tools", 1},
        {0, 1, "tool page offsets", 0},
        {0, 2, "", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.machineType) + " F" + std::to_string(c.key));
        // Each case needs its own screen and soft keys, because the machine type differs and the
        // fixture's keys are tied to the fixture's screen. Press can't be used here, so the
        // zero-based index goes in directly: 3 is F4, the MDI level.
        RecordingScreen mdiScreen;
        mdiScreen.machineType = c.machineType;
        mdiScreen.visible = {Page::LargeCoordinate, Page::Editor};
        WelmarcSoftKeys mdi(mdiScreen, controller);
        mdi.InitSoftKeys();
        mdi.OnSoftKey(3);
        mdi.OnSoftKey(c.key - 1);
        EXPECT_EQ(mdi.State().MdiStep, c.step);
        if (c.shown.empty()) {
            EXPECT_EQ(mdi.Captions(), LevelCaptions(3));
            // The extra parentheses keep the preprocessor from splitting the macro's arguments at
            // the comma inside the braces.
            EXPECT_EQ(mdiScreen.visible, (std::set<Page>{Page::LargeCoordinate, Page::Editor}));
        } else {
            EXPECT_TRUE(mdiScreen.Logged(c.shown));
            EXPECT_EQ(mdiScreen.visible, std::set<Page>{Page::ToolOffset});
            const SoftKeyCaption& pressed = mdi.Captions()[static_cast<size_t>(c.key - 1)];
            EXPECT_TRUE(pressed.pressed && !pressed.grey);
            EXPECT_TRUE(mdi.Captions()[2].grey);
        }
    }
}

// F10 steps back one stage at a time: the first press ends MDI with step 9 and brings back the
// large coordinate page, the second leaves the level. MDI lights none of the five mode lamps,
// whereas auto mode lights 560.
TEST_F(SoftKeys, F6InTheMdiLevelRunsMdiOnTheFullPage) {
    screen.visible = {Page::LargeCoordinate, Page::Position, Page::WorkCoordinate, Page::Editor};
    Press({4, 6});
    EXPECT_THAT(controller.log, ElementsAre("mode 1"));
    EXPECT_EQ(State().MdiStep, 5);
    EXPECT_EQ(screen.visible, std::set<Page>{Page::Mdi});
    EXPECT_EQ(screen.modeText, QStringLiteral("MDI"));
    for (int key = 560; key <= 564; ++key) EXPECT_FALSE(screen.lamps[key]) << key;
    EXPECT_TRUE(Key(6).pressed);
    for (int n : {4, 5, 7, 10}) EXPECT_FALSE(Key(n).grey) << n;
    for (int n : {1, 2, 3, 8, 9}) EXPECT_TRUE(Key(n).grey) << n;

    Press({7});
    EXPECT_TRUE(screen.Logged("clear mdi"));
    Press({9});  // no display menu while MDI runs
    EXPECT_EQ(State().DisplayMenuOpen, 0);
    Press({10});
    EXPECT_EQ(State().MdiStep, 9);
    EXPECT_EQ(screen.visible, std::set<Page>{Page::LargeCoordinate});
    EXPECT_EQ(keys.Captions(), LevelCaptions(3));
    Press({10});
    EXPECT_EQ(State().MdiSelected, 0);
    EXPECT_EQ(keys.Captions(), MainCaptions());
}

TEST_F(SoftKeys, F3InTheMdiLevelShowsTheWorkCoordinates) {
    screen.visible = {Page::LargeCoordinate, Page::Mdi};
    Press({4, 3});
    EXPECT_EQ(State().MdiStep, 2);
    EXPECT_EQ(screen.visible, std::set<Page>{Page::WorkCoordinate});
    EXPECT_TRUE(Key(3).pressed);
    Press({4});  // no breakpoint return from here
    EXPECT_EQ(State().MdiStep, 2);
    Press({10});
    EXPECT_EQ(State().MdiStep, 9);
    EXPECT_EQ(screen.visible, std::set<Page>{Page::LargeCoordinate});
}

// The fourth row opens the same file page that choosing and editing use, under another title.
// DeleteFile must survive the other keys pressed there, and F10 clears it along with the level.
TEST_F(SoftKeys, DeleteChoiceKeepsItsFlagUntilF10) {
    Press({2, 1});
    EXPECT_TRUE(ListOpen(MenuWindow::FileManagement, PopupList::FileManagement));
    EXPECT_TRUE(Key(1).pressed);
    Press({4});
    EXPECT_EQ(State().DeleteFile, 1);
    EXPECT_EQ(State().ProgramStep, 10);
    EXPECT_TRUE(screen.IsPageVisible(Page::ProgramFile));
    EXPECT_EQ(screen.filePageTitle, QStringLiteral("请选择要删除的文件"));
    Press({5, 6, 3});
    EXPECT_EQ(State().DeleteFile, 1);
    Press({10});
    EXPECT_EQ(State().DeleteFile, 0);
    EXPECT_EQ(State().ProgramStep, 11);
    EXPECT_EQ(State().ProgramSelected, 0);
    EXPECT_EQ(keys.Captions(), MainCaptions());
}

TEST_F(SoftKeys, FileManagementListIsDismissedByItsOtherKeys) {
    // F4 is left out because it starts the delete choice. The F10 ending each round leaves the
    // program level; without it the next round's F2 would open the edit list instead of entering
    // the level.
    for (int key : {1, 2, 3, 5, 6, 10}) {
        SCOPED_TRACE(key);
        Press({2, 1});
        Press({7, 8, 9});  // no function: the list stays
        EXPECT_EQ(State().ProgramStep, 0);
        Press({key});
        EXPECT_EQ(State().ProgramStep, 11);
        EXPECT_TRUE(screen.lists.empty());
        EXPECT_EQ(keys.Captions(), LevelCaptions(1));
        EXPECT_EQ(State().DeleteFile, 0);
        Press({10});
    }
}

TEST_F(SoftKeys, EditProgramListOpensAFileForEditingOrTheRunningProgram) {
    Press({2, 2});
    EXPECT_TRUE(ListOpen(MenuWindow::EditProgram, PopupList::EditProgram));
    EXPECT_TRUE(Key(2).pressed);
    screen.editorRunMode = true;
    Press({1});
    EXPECT_EQ(State().ProgramStep, 10);
    EXPECT_EQ(screen.filePageTitle, QStringLiteral("请选择要编辑的G代码文件"));
    EXPECT_THAT(controller.log, ElementsAre("mode 0"));
    EXPECT_EQ(screen.modeText, QStringLiteral("编辑"));
    EXPECT_FALSE(screen.editorRunMode);

    // F2 from the file page opens the list again; its F2 takes the running
    // program only in feed hold.
    struct Case {
        bool autoRun, feedHold;
        bool reloaded, refused;
    };
    // In order: no run does nothing and refuses nothing, a run in feed hold reloads the program, a
    // run without feed hold is refused. All three close the list with step 11.
    const Case cases[] = {{false, false, false, false}, {true, true, true, false}, {true, false, false, true}};
    for (const Case& c : cases) {
        controller.autoRun = c.autoRun;
        controller.feedHold = c.feedHold;
        screen.log.clear();
        // Refusals add up over the rounds, so each round compares the count before and after its
        // own presses.
        const size_t refusals = notifier.Texts().size();
        Press({2});
        EXPECT_EQ(State().ProgramStep, 1);
        Press({2});
        EXPECT_EQ(screen.Logged("reload program"), c.reloaded);
        EXPECT_EQ(notifier.Texts().size() - refusals, c.refused ? 1u : 0u);
        EXPECT_EQ(State().ProgramStep, 11);
    }
}

// F3 needs no list: it goes straight to editing as step 2. F10 then returns to the program level,
// whereas F10 on the file page leaves the level too.
TEST_F(SoftKeys, EditingTheCurrentProgramShowsOnlyTheEditor) {
    screen.visible = {Page::Mdi, Page::LargeCoordinate, Page::Position, Page::ProgramFile};
    Press({2, 3});
    EXPECT_EQ(State().ProgramStep, 2);
    EXPECT_EQ(screen.visible, std::set<Page>{Page::Editor});
    EXPECT_TRUE(Key(3).pressed);
    EXPECT_THAT(controller.log, ElementsAre("mode 0"));
    Press({1, 2});  // no lists while editing
    EXPECT_TRUE(screen.lists.empty());
    Press({10});
    EXPECT_EQ(State().ProgramStep, 11);
    EXPECT_EQ(State().ProgramSelected, 1);
    EXPECT_EQ(keys.Captions(), LevelCaptions(1));
}

// The level number is the key less one: F3, F5 and F6 give 2, 4 and 5. F9 opens the menu here
// without setting DisplaySelected, so the following F10 goes to the level and leaves it.
TEST_F(SoftKeys, ParameterPlcAndFaultLevelsOnlyLeave) {
    for (int level : {3, 5, 6}) {
        SCOPED_TRACE(level);
        Press({level});
        EXPECT_EQ(State().SoftKeyLevel, level - 1);
        Press({9});  // the menu shows but the keys stay with the level
        EXPECT_EQ(State().DisplaySelected, 0);
        EXPECT_EQ(State().DisplayMenuOpen, 1);
        Press({10});
        EXPECT_FALSE(State().AnyLevelSelected());
        EXPECT_EQ(keys.Captions(), MainCaptions());
    }
    Press({3, 2});
    EXPECT_EQ(State().ParameterStep, 1);
}

}  // namespace
