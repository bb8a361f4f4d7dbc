// The keypad, the PC keys and the external key codes: the tables alone, and
// the system window's routing of keys into the key-in lines and the pages.
#include "tarvisk_window_fixture.h"

#include "keypad/external_codes.h"
#include "keypad/key_table.h"
#include "panel/tarvisk_ctrl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace tarvisk::keypad;

// The input is a virtual key code, not a character: letters and digits share their ASCII values,
// but the numeric pad and the OEM keys need their own mapping. The value is a character or a key
// number depending on the kind, and 0 for Enter and None.
TEST(TarviskKeyTable, PcKeysMapToCharactersAndKeys)
{
    struct Case {
        WPARAM vk;
        PcKeyAction::Kind kind;
        int value;
    };
    const Case cases[] = {
        {'A', PcKeyAction::Character, 'A'},         {'7', PcKeyAction::Character, '7'},
        {VK_NUMPAD0 + 9, PcKeyAction::Character, '9'}, {VK_SPACE, PcKeyAction::Character, ' '},
        {VK_OEM_1, PcKeyAction::Character, ';'},    {VK_OEM_PLUS, PcKeyAction::Character, '+'},
        {VK_SUBTRACT, PcKeyAction::Character, '-'}, {VK_DECIMAL, PcKeyAction::Character, '.'},
        {VK_DIVIDE, PcKeyAction::Character, '/'},   {VK_LEFT, PcKeyAction::Key, kLeftKey},
        {VK_DOWN, PcKeyAction::Key, kDownKey},      {VK_PRIOR, PcKeyAction::Key, kSoftKeyLeft},
        {VK_NEXT, PcKeyAction::Key, kSoftKeyRight}, {VK_DELETE, PcKeyAction::Key, kDeleteKey},
        {VK_BACK, PcKeyAction::Key, kCancelKey},    {VK_RETURN, PcKeyAction::Enter, 0},
        {VK_INSERT, PcKeyAction::None, 0},          {VK_F1, PcKeyAction::None, 0},
        {VK_MULTIPLY, PcKeyAction::None, 0},
    };
    for (const Case& c : cases) {
        const PcKeyAction action = PcKeyOf(c.vk);
        EXPECT_EQ(action.kind, c.kind) << c.vk;
        EXPECT_EQ(action.value, c.value) << c.vk;
    }
}

// Mostly the ends of the code ranges are checked, where an offset by one would show. Codes 24 to
// 31 run from '1' to '8', for example, and the outer soft keys 53 and 59 enclose the range that
// ends in 1055 at code 58.
TEST(TarviskKeyTable, ExternalCodesAndWhichReadTheirState)
{
    EXPECT_EQ(ExternalCodeOf(0).value, 1006);
    EXPECT_EQ(ExternalCodeOf(23).value, 1031);
    EXPECT_EQ(ExternalCodeOf(24).kind, ExternalCodeAction::Character);
    EXPECT_EQ(ExternalCodeOf(31).value, '8');
    EXPECT_EQ(ExternalCodeOf(53).value, kSoftKeyLeft);
    EXPECT_EQ(ExternalCodeOf(58).value, 1055);
    EXPECT_EQ(ExternalCodeOf(59).value, kSoftKeyRight);
    EXPECT_EQ(ExternalCodeOf(75).kind, ExternalCodeAction::Reset);
    // Gaps between the ranges and codes past the last one must map to None. The cast to int makes
    // a failure print the number instead of a raw character.
    for (unsigned char code : {6, 8, 18, 21, 39, 40, 44, 46, 60, 62, 103, 107, 114, 120, 124, 126, 129, 255})
        EXPECT_EQ(ExternalCodeOf(code).kind, ExternalCodeAction::None) << int(code);
    // Jog keys, the protect switch and the knobs report a state; the rest
    // act on the press alone.
    for (unsigned char code : {84, 89, 90, 91, 108, 109, 112, 113})
        EXPECT_TRUE(ExternalCodeOf(code).readsState) << int(code);
    for (unsigned char code : {0, 24, 63, 92, 101, 102, 121, 127})
        EXPECT_FALSE(ExternalCodeOf(code).readsState) << int(code);
}

class TarviskKeys : public tarvisk_test::TarviskWindow {
protected:
    void SetUp() override
    {
        // The base class has to run first, since the lines and the observer below are set on its
        // window.
        TarviskWindow::SetUp();
        // The lines as the pages lay them out: wide enough for any test.
        const RECT zone = window->KeyInRect();
        for (int n = 0; n < CTarviskSys::kKeyInLineCount; ++n) {
            CEditBox& line = window->KeyInLine(n);
            line.Create(window, RECT{zone.left, zone.top + 15 * n, zone.right, zone.top + 15 * (n + 1)});
            line.SetCaptions(QString(), QString());
        }
        // Notes what reaches a page as "page operation argument", such as "2 OnCharKey 71" for a G
        // on page 2. Changing pages adds no entry, so the tests can compare the whole list after a
        // Click on a page key.
        window->pageKeyObserver = [this](int page, const char* operation, int argument) {
            calls.push_back(std::to_string(page) + " " + operation + " " + std::to_string(argument));
        };
        PowerOn();
    }

    void PcKey(WPARAM vk)
    {
        // Takes the exported route a host uses for its messages. The true result means the key was
        // consumed.
        platform::MSG message{window->Handle(), WM_KEYDOWN, vk, 1};
        EXPECT_TRUE(sysDllPreTranslateMessage(&message));
    }
    // The code and the state are handed over by address; state 1 is a press and 0 a release. The
    // other two bytes stay zero in these tests.
    void External(unsigned char code, unsigned char state)
    {
        unsigned char raw = 0, extra = 0;
        window->OnExternalKey(&raw, &code, &extra, &state);
    }
    QString Line(int n) { return window->KeyInLine(n).Text(); }

    std::vector<std::string> calls;
};

TEST_F(TarviskKeys, ShiftStaysUntilPressedAgain)
{
    // Key 1006 gives O alone and A with shift, so two presses in a row show that shift is not used
    // up by the first. Key 1011 gives 9 and then $.
    Click(kShiftKey);
    Click(1006);
    Click(1006);
    EXPECT_EQ(Line(0), "AA");
    Click(kShiftKey);
    Click(1006);
    EXPECT_EQ(Line(0), "AAO");
    Click(1011);
    Click(kShiftKey);
    Click(1011);
    Click(1031);
    EXPECT_EQ(Line(0), "AAO9$ ");
}

TEST_F(TarviskKeys, EnterRunsInputOnThePositionPageAndIsEobElsewhere)
{
    Click(kMonitorKey);
    PcKey(VK_RETURN);
    EXPECT_EQ(calls, std::vector<std::string>{"0 OnInput 0"});
    // Emptied so that the next check sees just what Enter does on this page.
    calls.clear();
    Click(kToolParamKey);
    PcKey(VK_RETURN);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(Line(0).isEmpty()) << "EOB without shift types nothing";
    Click(kShiftKey);
    PcKey(VK_RETURN);
    EXPECT_EQ(Line(0), "]");
    // On the program page's search view Enter is INPUT.
    Click(kEditMdiKey);
    // Set after the page key, directly in the page, so that the view under test does not depend on
    // how the keys would lead there.
    window->ProgramPage().level = 1;
    window->ProgramPage().view = 0;
    calls.clear();
    PcKey(VK_RETURN);
    EXPECT_EQ(calls, std::vector<std::string>{"2 OnInput 0"});
}

TEST_F(TarviskKeys, TypingGoesToTheProgramPageOnlyWhereItEdits)
{
    Click(kEditMdiKey);
    window->ProgramPage().level = 0;
    PcKey('G');
    // 71 is the character code of G. The page takes it and the key-in line stays empty.
    EXPECT_EQ(calls, std::vector<std::string>{"2 OnCharKey 71"});
    EXPECT_TRUE(Line(0).isEmpty());
    calls.clear();
    window->ProgramPage().level = 1;
    window->ProgramPage().view = 0;
    PcKey('G');
    Click(kEobKey);
    // The streamed message is evaluated only on failure, when calls has an entry, so front() is
    // not reached on an empty list.
    EXPECT_TRUE(calls.empty()) << calls.front();
    EXPECT_EQ(Line(0), "G");
    window->ProgramPage().view = 2;
    Click(kEobKey);
    EXPECT_EQ(calls, std::vector<std::string>{"2 OnEob 0"});
}

TEST_F(TarviskKeys, RightKeyOnTheOffsetPageUsesItsViewsLines)
{
    Click(kToolParamKey);
    window->activeLine = 3;
    window->KeyInLine(3).SetText(QStringLiteral("12"));
    window->OffsetPage().view = 1;
    Click(kRightKey);
    EXPECT_EQ(window->activeLine, 3) << "four lines in view 1";
    window->OffsetPage().view = 0;
    Click(kRightKey);
    EXPECT_EQ(window->activeLine, 4);
    EXPECT_TRUE(window->KeyInLine(4).IsFocused());
    EXPECT_FALSE(window->KeyInLine(3).IsFocused());
}

TEST_F(TarviskKeys, LeftKeyWalksTheLineThenTheLineBefore)
{
    Click(kToolParamKey);
    window->activeLine = 1;
    window->KeyInLine(1).SetText(QStringLiteral("AB"));
    // Cursor() counts the characters to the right of the cursor: after -1 the first step left
    // gives 1, and 2 stands before the A of "AB". A further step leaves the line.
    window->KeyInLine(1).SetCursor(-1);
    Click(kLeftKey);
    EXPECT_EQ(window->KeyInLine(1).Cursor(), 1);
    Click(kLeftKey);
    EXPECT_EQ(window->KeyInLine(1).Cursor(), 2) << "before the first character";
    Click(kLeftKey);
    EXPECT_EQ(window->activeLine, 0);
    Click(kLeftKey);
    EXPECT_EQ(window->activeLine, 0) << "no line before the first";
}

TEST_F(TarviskKeys, ExternalDigitCodesIgnoreShiftAndRelease)
{
    External(24, 1);
    External(24, 0);
    EXPECT_EQ(Line(0), "1") << "press and release type one digit";
    Click(kShiftKey);
    // With shift on, the digit code 24 still types 1, but code 23 follows shift: a space with it,
    // 0 without. Together with the first digit that gives "11 0".
    External(24, 1);
    External(23, 1);
    Click(kShiftKey);
    External(23, 1);
    EXPECT_EQ(Line(0), "11 0");
    External(41, 1);
    External(0, 1);
    EXPECT_EQ(Line(0), "11 0A") << "code 41 is SHIFT";
}

TEST_F(TarviskKeys, PanelCodesWithoutAnOperatorPanelDoNothing)
{
    // Drops what setting up and powering on may have logged, so the comparison with an empty log
    // covers the codes alone.
    fakeconClearLog();
    for (int code = 63; code <= 128; ++code) {
        // Code 75 is RESET, which works without an operator panel and is checked on its own below.
        if (code == 75) continue;
        External(static_cast<unsigned char>(code), 1);
        External(static_cast<unsigned char>(code), 0);
    }
    EXPECT_EQ(std::string(fakeconLogText()), "");
    External(75, 1);
    EXPECT_TRUE(tarvisk_test::Logged("conOnReset()")) << fakeconLogText();
}

// An operator panel that notes the operations the codes reach.
class RecordingPanel : public CTarviskCtrl {
public:
    void OnAutoModeKey() override { calls.push_back("auto"); }
    void OnStepKey3() override { calls.push_back("step 3"); }
    void OnFeedOverrideKnob(unsigned char* position) override { calls.push_back("feed " + std::to_string(*position)); }
    void OnJogXPlusKey(unsigned char* key) override { calls.push_back("jog x+ " + std::to_string(*key)); }
    void OnFeedHoldKey(unsigned char*) override { calls.push_back("hold"); }
    void OnTurretCCWKey() override { calls.push_back("turret ccw"); }

    std::vector<std::string> calls;
};

TEST_F(TarviskKeys, PanelCodesReachTheOperatorPanel)
{
    auto panel = std::make_unique<RecordingPanel>();
    // Ownership moves to the application in the next line, so this plain pointer is kept for
    // reading the calls and is valid only while the application holds the panel.
    RecordingPanel* recording = panel.get();
    CTarviskApp::Instance().operatorPanel = std::move(panel);
    // Twelve events give eight entries: the knob 109 and the jog key 84 pass on both states, while
    // the releases of 64, 97, 102 and 128 are dropped.
    const unsigned char presses[][2] = {{64, 1}, {64, 0}, {97, 1}, {97, 0}, {109, 7}, {109, 0},
                                        {84, 1}, {84, 0}, {102, 1}, {102, 0}, {128, 1}, {128, 0}};
    for (const auto& press : presses) External(press[0], press[1]);
    EXPECT_EQ(recording->calls, (std::vector<std::string>{"auto", "step 3", "feed 7", "feed 0", "jog x+ 1", "jog x+ 0",
                                                          "hold", "turret ccw"}));
}

TEST_F(TarviskKeys, FifthSoftKeyOnTheProgramPageChangesNothing)
{
    // Copies the pressed marks, so that the state before the key can be compared with the state
    // after it.
    auto pressedItems = [&] {
        std::vector<int> pressed;
        for (const CMainMenu::Item& item : window->SoftKeyBar().Items()) pressed.push_back(item.pressed);
        return pressed;
    };
    Click(kEditMdiKey);
    const std::vector<int> before = pressedItems();
    Click(1055);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(pressedItems(), before);
    // On the position page the same key reaches the page and marks item 4.
    Click(kMonitorKey);
    Click(1055);
    EXPECT_EQ(calls, std::vector<std::string>{"0 OnSoftKey 5"});
    // The page is told soft key 5, counted from 1, while the bar's items count from 0.
    EXPECT_NE(window->SoftKeyBar().Items()[4].pressed, 0);
}

TEST_F(TarviskKeys, OuterSoftKeysGoToDataPagesOnly)
{
    // Pressed before any page key, then on page 0; neither press may reach a page.
    Click(kSoftKeyLeft);
    Click(kMonitorKey);
    Click(kSoftKeyRight);
    EXPECT_TRUE(calls.empty());
    Click(kDiagnosisKey);
    // Page Down on a PC keyboard stands for the right outer soft key, which the page receives as
    // number 6, after the five inner ones.
    PcKey(VK_NEXT);
    PcKey(VK_UP);
    EXPECT_EQ(calls, (std::vector<std::string>{"3 OnSoftKey 6", "3 OnCursorKey 2"}));
}

}  // namespace
