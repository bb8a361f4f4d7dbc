// The Welmarc MDI keypad, PC keyboard and jog keys against a recording
// window and controller; the key faces on real key buttons.
#include "keypad/key_faces.h"
#include "keypad/welmarc_keypad.h"
#include "softkeys/welmarc_soft_keys.h"

#include "recording_screen.h"

#include <fakecon_panel/fake_panel_controller.h>
#include <panelframe/button_st.h>
#include <testing/widget_application.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using namespace welmarc;
using namespace welmarc_test;
using ::testing::ElementsAre;

// Wires a real keypad and real soft keys to a recording screen and controller. The members are
// declared in the order they depend on each other: the soft keys take the screen and controller,
// and the keypad takes all three.
class Keypad : public ::testing::Test {
protected:
    void SetUp() override {
        softKeys.InitSoftKeys();
        // Anything the soft keys record while being set up is dropped, so the log checks cover
        // just the keys a test presses.
        screen.log.clear();
    }

    // Also asserts that the keypad consumed the message, even for PC keys that type nothing, such
    // as Shift or F11.
    void PcKey(WPARAM key) { EXPECT_EQ(keypad.PreTranslateMessage(platform::MSG{nullptr, WM_KEYDOWN, key, 0}), 1); }
    // Hands back the result instead of asserting it, because the same mouse message is consumed
    // with a controller and may give 0 without one.
    BOOL Mouse(UINT message, int controlId) {
        return keypad.PreTranslateMessage(platform::MSG{WindowOf(controlId), message, 0, 0});
    }
    SoftKeyState& State() { return softKeys.State(); }

    NotifierScope notifier;
    RecordingScreen screen;
    RecordingController controller;
    WelmarcSoftKeys softKeys{screen, controller};
    WelmarcKeypad keypad{screen, softKeys, controller};
};

// Whether a key types depends on the MDI step, the visible page and, on the tool page, the caret.
// Steps 5 and 2 take typing with no page visible, while step 1 does not.
TEST_F(Keypad, TypingReachesTheInputLineOnlyOnScreensThatTakeIt) {
    struct Case {
        const char* name;
        std::set<Page> visible;
        int mdiStep;
        bool toolCaret;
        bool typed;
    };
    // The tool caret is on in every row but the last, so a row that types nothing with it on shows
    // that the caret alone is not enough.
    const Case cases[] = {
        {"blank screen", {}, -1, true, false},
        {"MDI run", {}, 5, true, true},
        {"work coordinates", {}, 2, true, true},
        {"tool table", {}, 1, true, false},
        {"editor", {Page::Editor}, -1, true, true},
        {"tool page with caret", {Page::ToolOffset}, 0, true, true},
        {"tool page without caret", {Page::ToolOffset}, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        screen.input.clear();
        screen.visible = c.visible;
        screen.toolCaretStarted = c.toolCaret;
        State().MdiSelected = 1;
        State().MdiStep = c.mdiStep;
        keypad.OnKey(510);
        EXPECT_EQ(screen.input, c.typed ? "X" : "");
    }
}

// The on-screen keys have two legends and the upper flag picks the second: key 513 types G without
// it and E with it. The flag stays set until the upper key is pressed again, and its lamp follows
// it.
TEST_F(Keypad, PcLettersAreUpperCaseAndUpperPicksTheOtherLegend) {
    screen.visible = {Page::Editor};
    PcKey('G');  // "g" arrives as its key code
    EXPECT_EQ(screen.input, "G");
    keypad.OnKey(513);
    EXPECT_EQ(screen.input, "GG");

    keypad.OnKey(kUpperKey);
    EXPECT_EQ(keypad.UpperCase(), 1);
    EXPECT_TRUE(screen.lamps[kUpperKey]);
    keypad.OnKey(513);
    keypad.OnKey(525);
    keypad.OnKey(529);
    // The three presses add E, a double quote and a percent sign, the second legends of 513, 525
    // and 529.
    EXPECT_EQ(screen.input, "GGE\"%");
    // The PC keys ignore the flag.
    PcKey('5');
    PcKey(VK_OEM_1);
    EXPECT_EQ(screen.input, "GGE\"%5;");
    // Typing a digit and a semicolon from the PC must not leave the flag or its lamp changed, or
    // the next on-screen key would type the wrong legend.
    EXPECT_EQ(keypad.UpperCase(), 1);
    EXPECT_TRUE(screen.lamps[kUpperKey]);
    PcKey(VK_OEM_PERIOD);  // goes through key 538: "+" with the flag
    EXPECT_EQ(screen.input, "GGE\"%5;+");

    // With the flag off again the semicolon key types the same character as before, but the period
    // key now gives "." instead of "+".
    keypad.OnKey(kUpperKey);
    EXPECT_FALSE(screen.lamps[kUpperKey]);
    PcKey(VK_OEM_1);
    PcKey(VK_OEM_PERIOD);
    EXPECT_EQ(screen.input, "GGE\"%5;+;.");
}

TEST_F(Keypad, PcKeysTypeTheirCharacterOrNothing) {
    screen.visible = {Page::Editor};
    struct Case {
        WPARAM key;
        const char* typed;
    };
    // The main "+" key types a plus while the numeric pad's add key types nothing. Keys with an
    // empty string are still consumed, which PcKey checks.
    const Case cases[] = {
        {VK_NUMPAD0 + 7, "7"}, {VK_DECIMAL, "."}, {VK_SUBTRACT, "-"}, {VK_OEM_MINUS, "-"}, {VK_DIVIDE, "/"},
        {VK_OEM_PLUS, "+"},    {VK_MULTIPLY, ""}, {VK_ADD, ""},       {VK_OEM_2, ""},      {VK_SHIFT, ""},
        {'Z', "Z"},
    };
    for (const Case& c : cases) {
        screen.input.clear();
        PcKey(c.key);
        // The key code is printed in hexadecimal on failure, the form in which virtual key codes
        // are usually listed.
        EXPECT_EQ(screen.input, c.typed) << std::hex << c.key;
    }
}

// The PC function keys and the on-screen ones lead to the same soft keys: F1 selects the automatic
// group and on-screen key 559 deselects it again.
TEST_F(Keypad, FunctionKeysAreTheSoftKeys) {
    PcKey(VK_F1);
    EXPECT_EQ(State().AutoSelected, 1);
    keypad.OnKey(559);  // F10
    EXPECT_EQ(State().AutoSelected, 0);
    PcKey(VK_F1 + 8);
    EXPECT_EQ(State().DisplaySelected, 1);
    // The selection made by F9 has to survive, which shows that the range of function keys handed
    // to the soft keys ends before F11.
    PcKey(VK_F1 + 10);  // F11 is no soft key
    EXPECT_EQ(State().DisplaySelected, 1);
}

// The focus number decides which field gets the keys. Focus 1 is the name field with space and
// delete, 4 is the search field with both, 0 and 3 add the letter to the name but ignore space and
// delete, and 2 takes nothing.
TEST_F(Keypad, FilePageTakesTypingSpaceAndDeleteByItsFocus) {
    screen.visible = {Page::ProgramFile};
    struct Case {
        int focus;
        std::string name, search;
        std::vector<std::string> deletes;
    };
    const Case cases[] = {
        {0, "A", "", {}}, {1, "A ", "", {"name delete"}}, {2, "", "", {}}, {3, "A", "", {}},
        {4, "", "A ", {"search delete"}},
    };
    // With the flag set, key 510 types A instead of X. It is pressed once before the loop because
    // a second press would clear the flag and the rows would alternate.
    keypad.OnKey(kUpperKey);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.focus);
        screen.fileName.clear();
        screen.search.clear();
        screen.log.clear();
        screen.filePageFocus = c.focus;
        keypad.OnKey(510);
        keypad.OnKey(534);
        keypad.OnKey(548);
        EXPECT_EQ(screen.fileName, c.name);
        EXPECT_EQ(screen.search, c.search);
        EXPECT_EQ(screen.log, c.deletes);
        // While the file page is visible its typing must not leak into the input line, whichever
        // field has the focus.
        EXPECT_EQ(screen.input, "");
    }
    // Focus is still 4 from the last row. Tab and backspace go to the file page as well.
    screen.log.clear();
    keypad.OnKey(519);
    keypad.OnKey(539);
    EXPECT_THAT(screen.log, ElementsAre("file next focus", "file backspace"));
}

// Escape hides just the file page, empties the input line and drops a pending delete. It also
// moves a step of 10 on to 11, for one group at most.
TEST_F(Keypad, EscapeHidesTheFilePageAndDismissesTheChoice) {
    struct Case {
        int autoStep, programStep;
        int autoAfter, programAfter;
    };
    // With both steps at 10 the automatic one moves to 11 and the program one stays. With the
    // automatic step at 0 the program step moves instead. Where neither is 10, both keep their
    // values.
    const Case cases[] = {{10, 10, 11, 10}, {0, 10, 0, 11}, {-1, 2, -1, 2}};
    for (const Case& c : cases) {
        screen.visible = {Page::ProgramFile, Page::Editor};
        State().AutoStep = c.autoStep;
        State().ProgramStep = c.programStep;
        State().DeleteFile = 1;
        screen.input = "G1";
        keypad.OnKey(514);
        EXPECT_EQ(screen.visible, std::set<Page>{Page::Editor});
        EXPECT_EQ(screen.input, "");
        EXPECT_EQ(State().DeleteFile, 0);
        EXPECT_EQ(State().AutoStep, c.autoAfter);
        EXPECT_EQ(State().ProgramStep, c.programAfter);
    }
}

TEST_F(Keypad, CursorUpAndDownGoToTheFirstScreenThatTakesThem) {
    struct Case {
        const char* name;
        std::set<Page> visible;
        std::function<void(SoftKeyState&)> state;
        std::string up;
    };
    // The rows are in order of precedence, and some hold more than one candidate. The first has
    // the file page, the editor and an open program choice, yet the file page alone moves; the
    // second drops the file page, and the choice wins over the editor.
    const Case cases[] = {
        {"file page", {Page::ProgramFile, Page::Editor}, [](SoftKeyState& s) { s.AutoSelected = 1, s.AutoStep = 0; },
         "file up"},
        {"program choice", {Page::Editor}, [](SoftKeyState& s) { s.AutoSelected = 1, s.AutoStep = 0; },
         "menu choice up"},
        {"file list", {Page::Editor}, [](SoftKeyState& s) { s.ProgramSelected = 1, s.ProgramStep = 0; },
         "menu files up"},
        {"edit list", {}, [](SoftKeyState& s) { s.ProgramSelected = 1, s.ProgramStep = 1; }, "menu edit up"},
        {"editor", {Page::Editor}, [](SoftKeyState& s) { s.MdiSelected = 1, s.MdiStep = 0; }, "editor up"},
        {"tool lists", {}, [](SoftKeyState& s) { s.MdiSelected = 1, s.MdiStep = 1; }, "tool list up"},
        {"display menu", {}, [](SoftKeyState& s) { s.DisplaySelected = 1; }, "menu display up"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The state is rebuilt for each row. A program choice left open by an earlier row would
        // otherwise take the key before the editor does.
        State() = SoftKeyState{};
        c.state(State());
        screen.visible = c.visible;
        screen.log.clear();
        keypad.OnKey(541);
        EXPECT_THAT(screen.log, ElementsAre(c.up));
    }
    State() = SoftKeyState{};
    screen.visible.clear();
    screen.log.clear();
    keypad.OnKey(546);  // nothing takes it
    EXPECT_TRUE(screen.log.empty());
}

// The input caret moves exactly once whatever else is shown. The page's own cursor moves too,
// before it for the editor and file page and after it for the tool list, and the log comparison
// fixes that order.
TEST_F(Keypad, LeftAndRightMoveThePageCursorAndTheInputCaretOnce) {
    struct Case {
        const char* name;
        std::set<Page> visible;
        int mdiStep;
        std::vector<std::string> left;
    };
    // A visible tool page is not enough to move its list: at MDI step 9 the page is still visible,
    // but just the input caret moves.
    const Case cases[] = {
        {"editor", {Page::Editor}, -1, {"view caret left", "input caret left"}},
        {"file page", {Page::ProgramFile}, -1, {"file left", "input caret left"}},
        {"tool list", {Page::ToolOffset}, 1, {"input caret left", "tool list left"}},
        {"tool page left behind", {Page::ToolOffset}, 9, {"input caret left"}},
        {"nothing", {}, -1, {"input caret left"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        screen.visible = c.visible;
        State().MdiSelected = 1;
        State().MdiStep = c.mdiStep;
        screen.log.clear();
        keypad.OnKey(545);
        EXPECT_EQ(screen.log, c.left);
    }
}

// The editor is asked first, then the tool page, then the work page. A running editor swallows the
// key, so nothing scrolls behind it.
TEST_F(Keypad, PageKeysPageTheEditorUnlessItRuns) {
    struct Case {
        const char* name;
        std::set<Page> visible;
        bool runMode;
        std::vector<std::string> up;
    };
    // The tool page row has run mode on and still pages, so run mode matters just when the editor
    // is visible.
    const Case cases[] = {
        {"editor", {Page::Editor, Page::ToolOffset}, false, {"view page up"}},
        {"running editor", {Page::Editor}, true, {}},
        {"tool page", {Page::ToolOffset}, true, {"tool page up"}},
        {"otherwise", {}, false, {"work page up"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        screen.visible = c.visible;
        screen.editorRunMode = c.runMode;
        screen.log.clear();
        PcKey(VK_PRIOR);
        EXPECT_EQ(screen.log, c.up);
    }
    screen.visible = {};
    screen.log.clear();
    keypad.OnKey(542);
    EXPECT_THAT(screen.log, ElementsAre("work page down"));
}

// The MDI step is looked at before the visible pages: step 5 wins over an open file page and step
// 2 over the editor. Between pages, the editor wins over the tool page.
TEST_F(Keypad, EnterGoesToTheFirstTakerAndAlwaysClearsTheInputLine) {
    struct Case {
        const char* name;
        std::set<Page> visible;
        int mdiStep;
        std::vector<std::string> log;
    };
    const Case cases[] = {
        {"MDI run", {Page::ProgramFile}, 5, {"mdi enter", "clear input"}},
        {"work coordinates", {Page::Editor}, 2, {"work enter", "apply work zero", "clear input"}},
        {"editor", {Page::Editor, Page::ToolOffset}, -1, {"editor insert", "clear input"}},
        {"tool page", {Page::ToolOffset}, -1, {"tool enter", "clear input"}},
        {"nothing", {}, -1, {"clear input"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        screen.visible = c.visible;
        State().MdiSelected = 1;
        State().MdiStep = c.mdiStep;
        // The line is filled before each Enter, so finding it empty afterwards proves that it was
        // cleared, also in the row where nothing takes the key.
        screen.input = "X10";
        screen.log.clear();
        PcKey(VK_RETURN);
        EXPECT_EQ(screen.log, c.log);
        EXPECT_EQ(screen.input, "");
    }
}

// The same key has two outcomes. With the automatic group at step 10 the program is loaded into
// the editor in run mode; with the program group at step 10 it is opened for editing and the step
// becomes 2.
TEST_F(Keypad, EnterInTheFilePageTakesTheProgramToRunOrToEdit) {
    screen.visible = {Page::ProgramFile};
    screen.filePageProgram = QStringLiteral("O0100");
    State().AutoSelected = 1;
    State().AutoStep = 10;
    keypad.OnKey(549);
    EXPECT_EQ(State().ProgramCode, controller.code);
    EXPECT_TRUE(screen.editorRunMode);
    EXPECT_EQ(State().CurrentFileName, QStringLiteral("O0100"));

    // A fresh state removes the automatic selection, so this Enter is decided by the program group
    // alone.
    State() = SoftKeyState{};
    State().ProgramSelected = 1;
    State().ProgramStep = 10;
    keypad.OnKey(549);
    EXPECT_EQ(State().ProgramStep, 2);
    EXPECT_TRUE(softKeys.Captions()[2].pressed);  // 编辑当前程序

    // Nothing opened: nothing changes.
    screen.filePageEnterOpens = false;
    State().ProgramStep = 10;
    keypad.OnKey(549);
    EXPECT_EQ(State().ProgramStep, 10);
}

// On the tool page backspace and delete edit the input line, but just once its caret has started.
// In the editor delete goes to the editor itself, and key 543 replaces a word there and does
// nothing with no page visible.
TEST_F(Keypad, BackspaceAndDeleteSkipATooPageWithoutCaret) {
    screen.visible = {Page::ToolOffset};
    screen.toolCaretStarted = false;
    keypad.OnKey(539);
    keypad.OnKey(548);
    EXPECT_TRUE(screen.log.empty());
    screen.toolCaretStarted = true;
    keypad.OnKey(539);
    keypad.OnKey(548);
    screen.visible = {Page::Editor};
    keypad.OnKey(548);
    keypad.OnKey(543);
    screen.visible = {};
    keypad.OnKey(543);
    EXPECT_THAT(screen.log, ElementsAre("input backspace", "input delete", "editor delete", "replace word"));
}

// A jog runs from button down to button up, so each press must log its travel followed by a stop.
// The first number is the axis and the second the direction: X+ is "travel 0 0".
TEST_F(Keypad, JogKeysTravelWhileEitherButtonHoldsThem) {
    struct Case {
        int key;
        const char* travel;
    };
    const Case cases[] = {{597, "travel 0 0"}, {598, "travel 0 1"}, {600, "travel 1 0"},
                          {594, "travel 1 1"}, {595, "travel 2 0"}, {601, "travel 2 1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        controller.log.clear();
        EXPECT_EQ(Mouse(WM_LBUTTONDOWN, c.key), 1);
        EXPECT_EQ(Mouse(WM_LBUTTONUP, c.key), 1);
        EXPECT_THAT(controller.log, ElementsAre(c.travel, "stop travel"));
    }
    // A right press starts X+ and its own release stops it.
    controller.log.clear();
    Mouse(WM_RBUTTONDOWN, 597);
    Mouse(WM_RBUTTONUP, 597);
    EXPECT_THAT(controller.log, ElementsAre("travel 0 0", "stop travel"));
    // A right release with no right-button jog running stops nothing.
    controller.log.clear();
    // The right button was already released above, so this release finds no jog to end and must
    // not send a second stop.
    Mouse(WM_RBUTTONUP, 597);
    Mouse(WM_LBUTTONDOWN, 593);  // "+4TH" is no jog key
    EXPECT_TRUE(controller.log.empty());
}

// With no controller both presses and the left release return 0, which matches the three "base"
// entries in the log. The right release and the mouse move are consumed without reaching the base
// handling.
TEST_F(Keypad, WithoutAControllerTheDialogDecidesAndNothingTravels) {
    controller.controller = false;
    EXPECT_EQ(Mouse(WM_LBUTTONDOWN, 597), 0);
    EXPECT_EQ(Mouse(WM_RBUTTONDOWN, 597), 0);
    EXPECT_EQ(Mouse(WM_LBUTTONUP, 597), 0);
    EXPECT_EQ(Mouse(WM_RBUTTONUP, 597), 1);
    EXPECT_EQ(Mouse(WM_MOUSEMOVE, 597), 1);
    EXPECT_TRUE(controller.log.empty());
    EXPECT_THAT(screen.log, ElementsAre("base", "base", "base"));
}

// Runs the real controller class against the fake's exports and compares the whole call log, so an
// extra or reordered call fails too. StopTravelAxis takes no argument, but its export receives 1.
TEST(KeypadController, ReachesTheControllersExports) {
    fakeconReset();
    fakeconSetController(1);
    ConController controller;
    EXPECT_TRUE(controller.HasController());
    controller.TravelAxis(2, 1);
    controller.StopTravelAxis();
    controller.SysModeSelect(1);
    controller.SetPosDisplayMode(5);
    EXPECT_STREQ(fakeconLogText(),
                 "conGetController()\nconOnTravelAxis(2, 1)\nconStopTravelAxis(1)\nconSysModeSelect(1)\n"
                 "conSetPosDisplayMode(5)\n");
    fakeconSetController(0);
}

TEST(KeyFaces, FollowTheKeyKinds) {
    // The ids run from 510 to 603, and 603 - 510 + 1 = 94. The two lookups below probe the ids
    // just outside each end.
    ASSERT_EQ(PanelKeyFaces().size(), 94u);
    EXPECT_EQ(FindKeyFace(509), nullptr);
    EXPECT_EQ(FindKeyFace(604), nullptr);
    struct Case {
        int id;
        COLORREF face;
        KeyLamp lamp;
        int pressMode;
        bool step;
        int arrow;
    };
    // Arrow directions are 0 up, 1 down, 2 right and 3 left, with -1 for no arrow. Press mode is 1
    // for keys such as the jog key 594 and 2 for the rest.
    const Case cases[] = {
        {510, 0x008D9765, KeyLamp::None, 2, false, -1},     {541, 0x00FAFAFA, KeyLamp::None, 2, false, 0},
        {544, 0x008D9765, KeyLamp::Single, 2, false, -1},   {545, 0x00FAFAFA, KeyLamp::None, 2, false, 3},
        {546, 0x00FAFAFA, KeyLamp::None, 2, false, 1},      {547, 0x00FAFAFA, KeyLamp::None, 2, false, 2},
        {555, 0x00FAFAFA, KeyLamp::Untouched, 2, false, -1}, {560, 0x008D9765, KeyLamp::TwoLine, 2, false, -1},
        {568, 0x008D9765, KeyLamp::TwoLine, 2, true, -1},   {570, 0x008D9765, KeyLamp::TwoLine, 1, false, -1},
        {584, 0x00FAFAFA, KeyLamp::None, 2, false, -1},     {585, 0x008D9765, KeyLamp::TwoLine, 2, false, -1},
        {594, 0x008D9765, KeyLamp::TwoLine, 1, false, -1},  {596, 0x008D9765, KeyLamp::TwoLine, 2, false, -1},
        {599, 0x008D9765, KeyLamp::TwoLine, 1, false, -1},  {603, 0x008D9765, KeyLamp::TwoLine, 2, false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const KeyFace* face = FindKeyFace(c.id);
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(face->id, c.id);
        EXPECT_EQ(face->face, c.face);
        // The text colour follows from the face: the coloured keys carry near-white text and the
        // light ones black.
        EXPECT_EQ(face->text, c.face == 0x008D9765u ? 0x00FAFAFAu : 0u);
        EXPECT_EQ(face->lamp, c.lamp);
        EXPECT_EQ(face->pressMode, c.pressMode);
        EXPECT_EQ(face->stepSymbol, c.step);
        EXPECT_EQ(face->arrowDirection, c.arrow);
    }
}

// These buttons are real widgets and this test has no fixture, so it must make sure of the
// application object itself before building one.
TEST(KeyFaces, AreAppliedToTheKeyButtons) {
    testing_support::ensureWidgetApplication();
    const QFont font(QStringLiteral("Arial"), 13);
    CButtonST upper;
    ApplyKeyFace(upper, *FindKeyFace(544), &font);
    // The shade is compared with the button's own darkening of the face colour, so the test does
    // not depend on how that darkening is calculated.
    EXPECT_EQ(upper.GetShadeColor(), CButtonST::DarkenColour(0x008D9765));
    EXPECT_EQ(upper.GetPressMode(), 2);

    CButtonST step;
    ApplyKeyFace(step, *FindKeyFace(566), &font);
    EXPECT_EQ(step.HasStepSymbol(), 1);

    CButtonST jog;
    ApplyKeyFace(jog, *FindKeyFace(597), &font);
    EXPECT_EQ(jog.GetPressMode(), 1);

    CButtonST down;
    // A fixed size of 40 by 36 makes the arrow's corner points predictable.
    down.resize(40, 36);
    ApplyKeyFace(down, *FindKeyFace(546), &font);
    EXPECT_EQ(down.GetArrowDirection(), 1);
    EXPECT_EQ(down.ArrowPoints()[1].y, 23);
}

}  // namespace
