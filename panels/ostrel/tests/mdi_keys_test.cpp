// The MDI keypad and the PC keyboard against a recording screen and the
// fake controller: what reaches the key-in line, the message line and the
// pages; then the same keys on the real system window.
#include "keypad/keypad_buttons.h"
#include "keypad/mdi_keypad.h"
#include "keypad/mdi_keys.h"
#include "plugin/plugin_state.h"
#include "system_window_fixture.h"

#include <fakecon_panel/fake_panel_controller.h>
#include <panelframe/bitmap_button_ex.h>
#include <panelframe/control_id.h>
#include <panelframe/ctrl_button_custom.h>
#include <panelframe/input_ctrl.h>
#include <panelframe/sysplugin.h>
#include <platform/qt/key_state.h>
#include <testing/widget_application.h>

#include <controllor/con.h>

#include <QWidget>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using namespace ostrel::keypad;

// Stands in for the system window. Tests set the public fields to choose what the keypad is told,
// then compare the calls, which are logged as text in the order they came. The key-in line is a
// real one, so typed text is checked on the widget itself.
class RecordingScreen : public KeypadScreen {
public:
    ScreenPage page = kPageProgram;
    bool relativeView = false;
    bool axisSelected = false;
    CInputCtrl line;
    // Starts with a text that no key writes, so a message that was cleared can be told from one
    // that was left alone.
    QString message = "old";
    std::vector<std::string> calls;

    ScreenPage CurrentPage() const override { return page; }
    CInputCtrl& KeyInLine() override { return line; }
    void SetMessageText(const QString& text) override { message = text; }
    void OnPageKey(ScreenPage onPage, PageKey key) override
    {
        calls.push_back("page " + std::to_string(onPage) + " key " + std::to_string(static_cast<int>(key)));
    }
    void ShowProgramInputTip() override { calls.push_back("tip"); }
    void OnProgramCharKey(wchar_t c) override { calls.push_back(std::string("char ") + static_cast<char>(c)); }
    void OnOffsetKeyInChar() override { calls.push_back("offset char"); }
    bool IsPositionRelativeView() const override { return relativeView; }
    bool IsPositionAxisSelected() const override { return axisSelected; }
    void SelectPositionAxis(wchar_t axis) override
    {
        // The flag has to change here, because the keypad asks for it before it takes the digits
        // that follow an axis letter.
        axisSelected = true;
        calls.push_back(std::string("axis ") + static_cast<char>(axis));
    }
    void OnFunctionKey(int id) override { calls.push_back("function " + std::to_string(id)); }
    void OnSoftKey(int id) override { calls.push_back("soft " + std::to_string(id)); }

    QString Typed() const
    {
        QString typed;
        line.GetInput(typed);
        return typed;
    }
};

std::string PageKeyCall(int page, PageKey key)
{
    // Must build the same text as OnPageKey in the recording screen; a change to one format
    // without the other breaks the comparisons.
    return "page " + std::to_string(page) + " key " + std::to_string(static_cast<int>(key));
}

platform::MSG KeyDown(WPARAM virtualKey)
{
    // There is no target window, and the last field is a repeat count of one, as for a key pressed
    // once.
    return platform::MSG{nullptr, WM_KEYDOWN, virtualKey, 1};
}

// The key-in line is a widget: the application comes before the screen.
struct WidgetApplication {
    WidgetApplication() { testing_support::ensureWidgetApplication(); }
};

class mdi_keys : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The fake controller is shared by all tests in the process, so its mode, lock and log
        // must not carry over from the test before.
        fakeconReset();
        // Fixes the state of the PC's Shift key, so that a key really held down on the machine
        // cannot change a result. TearDown hands the question back to the real keyboard.
        platform::qt::setShiftHeldForTesting(false);
    }
    void TearDown() override { platform::qt::setShiftHeldForTesting(std::nullopt); }

    // Members are built in this order and destroyed in reverse, so the keypad, which is given the
    // screen by reference, goes before the screen does.
    WidgetApplication application;
    RecordingScreen screen;
    MdiKeypad keypad{screen};
};

TEST_F(mdi_keys, ShiftTypesTheSecondCharacterOnceAndSixKeepsIt)
{
    // On the system page a character goes to the key-in line and nowhere else, which keeps these
    // checks free of page calls.
    screen.page = kPageSystem;
    keypad.OnCommand(kShift);
    keypad.OnCommand(kKeyO);
    // The first O after SHIFT gives P and uses it up, so the same key now gives O.
    keypad.OnCommand(kKeyO);
    EXPECT_EQ(screen.Typed(), "PO");

    // 6 has no second character: it types 6 and leaves SHIFT for the X.
    keypad.OnCommand(kShift);
    keypad.OnCommand(kKeySix);
    EXPECT_TRUE(keypad.IsShift());
    keypad.OnCommand(kKeyX);
    EXPECT_FALSE(keypad.IsShift());
    EXPECT_EQ(screen.Typed(), "PO6U");

    // SHIFT survives a page change.
    keypad.OnCommand(kShift);
    screen.page = kPageGraph;
    // SHIFT was pressed on the system page and is used on the graphic page, where EOB gives its
    // second character E and not the semicolon.
    keypad.OnCommand(kKeyEob);
    EXPECT_EQ(screen.Typed(), "PO6UE");
}

TEST_F(mdi_keys, EveryCharacterKeyTypesItsTableCharacters)
{
    screen.page = kPageMessage;
    // The order matters: the nth id types the nth character of both strings below. The first id,
    // 1017, gives O and then P; the thirteenth, 1007, gives 7 and then A.
    const std::vector<int> ids{1017, 1006, 1031, 1018, 1022, 1032, 1024, 1021, 1033, 1027, 1019, 1020,
                               1007, 1035, 1009, 1008, 1036, 1042, 1034, 1037, 1041, 1030, 1038, 1040};
    for (int id : ids) keypad.OnCommand(id);
    EXPECT_EQ(screen.Typed(), "ONGXYZMSTFH;789456123-0.");
    screen.line.Clear();
    for (int id : ids) {
        // SHIFT sets and does not toggle. After 1042 has typed 6, SHIFT is still on; this press
        // for 1034 leaves it on, so a comma follows. A toggle would have switched it off and typed
        // 1.
        keypad.OnCommand(kShift);
        keypad.OnCommand(id);
    }
    EXPECT_EQ(screen.Typed(), "PQRUVWIJKLDEABC[]6,#=+*/");
}

TEST_F(mdi_keys, CharactersReachThePageShown)
{
    struct Case {
        ScreenPage page;
        std::vector<std::string> calls;
    };
    // The line gets the G on each of these pages; what differs is the call that follows. The
    // program page shows its tip before it handles the character. The position page has rules of
    // its own and a test below.
    const Case cases[] = {
        {kPageProgram, {"tip", "char G"}},
        {kPageOffset, {"offset char"}},
        {kPageSystem, {}},
        {kPageMessage, {}},
        {kPageGraph, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        // Each case has a fresh screen and keypad, so no text, call or SHIFT state comes from the
        // case before.
        RecordingScreen target;
        target.page = c.page;
        MdiKeypad keys(target);
        keys.OnCommand(1031);
        EXPECT_EQ(target.Typed(), "G");
        EXPECT_EQ(target.calls, c.calls);
    }
}

TEST_F(mdi_keys, PositionPageTakesAxesAndTheirValuesOnlyInTheRelativeView)
{
    screen.page = kPagePos;
    // The absolute view is showing, so even an axis letter is dropped and the page is not told.
    keypad.OnCommand(kKeyX);
    EXPECT_EQ(screen.Typed(), "");
    EXPECT_TRUE(screen.calls.empty());

    screen.relativeView = true;
    // KeyIn takes the character itself, without the key table or SHIFT.
    keypad.KeyIn(L'5');  // no axis selected yet
    EXPECT_EQ(screen.Typed(), "");
    keypad.OnCommand(kKeyX);
    EXPECT_EQ(screen.Typed(), "X");
    EXPECT_EQ(screen.calls, std::vector<std::string>{"axis X"});
    // With X selected, sign, digits and point are appended, but G is neither an axis nor part of a
    // number and is dropped. That leaves "X-1.5".
    for (wchar_t c : std::wstring(L"-1.5G")) keypad.KeyIn(c);
    EXPECT_EQ(screen.Typed(), "X-1.5");
    // Another axis starts the line again.
    keypad.KeyIn(L'W');
    EXPECT_EQ(screen.Typed(), "W");
}

TEST_F(mdi_keys, WriteProtectStopsEditKeysInEditModeAndInputInEveryMode)
{
    // The lock stays on for all the cases, so the mode and the key alone decide the outcome.
    conPrgLock();
    ASSERT_NE(conIsPrgLock(), 0);
    struct Case {
        int mode;
        int key;
        PageKey pageKey;
        bool protectedKey;
    };
    // In mode 1 INPUT is refused while DELETE and INSERT pass; in mode 0 DELETE, INSERT and ALTER
    // are refused.
    const Case cases[] = {
        {1, kDelete, PageKey::Delete, false}, {1, kInput, PageKey::Input, true},
        {0, kDelete, PageKey::Delete, true},  {0, kInsert, PageKey::Insert, true},
        {0, kAlter, PageKey::Alter, true},    {1, kInsert, PageKey::Insert, false},
    };
    for (const Case& c : cases) {
        // Puts both values into one number for the failure text: the mode stands in the
        // ten-thousands, above the key's id.
        SCOPED_TRACE(c.key + 10000 * c.mode);
        fakeconSetMode(c.mode);
        screen.calls.clear();
        screen.message = "old";
        keypad.OnCommand(c.key);
        if (c.protectedKey) {
            EXPECT_EQ(screen.message, kWriteProtectText);
            // A refused key must stop at the message; if the page still got the call, the program
            // could be changed despite the lock.
            EXPECT_TRUE(screen.calls.empty());
        } else {
            // A key that is let through clears the message, so an earlier warning does not stay on
            // the line.
            EXPECT_EQ(screen.message, "");
            EXPECT_EQ(screen.calls, std::vector<std::string>{PageKeyCall(kPageProgram, c.pageKey)});
        }
    }
}

TEST_F(mdi_keys, KeysReachOnlyThePagesThatHandleThem)
{
    struct Case {
        int key;
        PageKey pageKey;
        std::set<ScreenPage> pages;
    };
    const Case cases[] = {
        {kDelete, PageKey::Delete, {kPageProgram}},
        {kInput, PageKey::Input, {kPageOffset, kPageSystem, kPageProgram}},
        {kPageUp, PageKey::PageUp, {kPageOffset, kPageProgram, kPageMessage}},
        {kPageDown, PageKey::PageDown, {kPageOffset, kPageProgram, kPageMessage}},
        {kCursorUp, PageKey::CursorUp, {kPageOffset, kPageSystem, kPageProgram}},
        {kCursorLeft, PageKey::CursorLeft, {kPageOffset, kPageSystem, kPageProgram}},
    };
    for (const Case& c : cases) {
        // Walks the pages by number, which needs the enumerators from the position page to the
        // graphic page to be consecutive. A page placed outside that range would go untested.
        for (int shown = kPagePos; shown <= kPageGraph; ++shown) {
            const auto page = static_cast<ScreenPage>(shown);
            SCOPED_TRACE(std::to_string(c.key) + " on " + std::to_string(page));
            screen.calls.clear();
            screen.page = page;
            keypad.OnCommand(c.key);
            // A page that is not in the set must get no call at all, so an empty list is expected
            // and not just a different one.
            const std::vector<std::string> expected =
                c.pages.count(page) != 0 ? std::vector<std::string>{PageKeyCall(page, c.pageKey)}
                                         : std::vector<std::string>{};
            EXPECT_EQ(screen.calls, expected);
        }
    }
}

TEST_F(mdi_keys, CanDeletesTheLastCharacterExceptOnTheMessagePage)
{
    for (ScreenPage page : {kPageMessage, kPageSystem, kPageProgram}) {
        SCOPED_TRACE(page);
        // The digits are typed on the graphic page, where they reach the line without any page
        // call. The page is changed afterwards, so what follows is the work of CAN alone.
        screen.page = kPageGraph;
        screen.line.Clear();
        keypad.KeyIn(L'1');
        keypad.KeyIn(L'2');
        screen.page = page;
        screen.calls.clear();
        keypad.OnCommand(kCan);
        EXPECT_EQ(screen.Typed(), page == kPageMessage ? "12" : "1");
        // The program page shows its tip again after CAN, because the text it refers to has
        // changed.
        EXPECT_EQ(screen.calls, page == kPageProgram ? std::vector<std::string>{"tip"} : std::vector<std::string>{});
    }
}

TEST_F(mdi_keys, ResetFunctionAndSoftKeysGoWhereTheyBelong)
{
    // Empties the log so that the comparison below sees exactly what RESET sends: one controller
    // call and nothing before or after it.
    fakeconClearLog();
    EXPECT_TRUE(keypad.OnCommand(kReset));
    EXPECT_EQ(std::string(fakeconLogText()), "conOnReset()\n");
    // HELP counts as handled but tells the screen nothing, which is why the list below starts with
    // function 1000.
    EXPECT_TRUE(keypad.OnCommand(kHelp));
    for (int id : {1000, 1004, 1039, 1010, 1016}) EXPECT_TRUE(keypad.OnCommand(id));
    EXPECT_EQ(screen.calls, (std::vector<std::string>{"function 1000", "function 1004", "function 1039",
                                                      "soft 1010", "soft 1016"}));
    // An id that belongs to no key gives false, so the caller can tell that the keypad did not
    // take it. The line after it checks that nothing was logged or typed either.
    EXPECT_FALSE(keypad.OnCommand(1097));
    EXPECT_TRUE(screen.calls.size() == 5 && screen.Typed().isEmpty());
}

TEST_F(mdi_keys, PcEnterIsInputOnOffsetAndInsertOnProgram)
{
    screen.page = kPageOffset;
    EXPECT_TRUE(keypad.PreTranslateMessage(KeyDown(VK_RETURN)));
    screen.page = kPageProgram;
    keypad.PreTranslateMessage(KeyDown(VK_RETURN));
    // The same PC key means INPUT on one page and INSERT on the other, so the page must be looked
    // up at the moment of the key press.
    EXPECT_EQ(screen.calls, (std::vector<std::string>{PageKeyCall(kPageOffset, PageKey::Input),
                                                      PageKeyCall(kPageProgram, PageKey::Insert)}));
}

TEST_F(mdi_keys, PcKeysTypeTheirCharacters)
{
    screen.page = kPageSystem;
    struct Case {
        WPARAM key;
        bool shiftHeld;
        const char* typed;
    };
    // Held Shift gives the second characters of 3, 8 and the plus key, but 7 stays 7. Letters come
    // out as capitals with or without it, as their key codes are the capital letters. Function
    // keys, Escape and Space type nothing.
    const Case cases[] = {
        {'3', true, "#"},         {VK_OEM_PLUS, true, "+"}, {'8', true, "*"},       {'7', true, "7"},
        {'A', true, "A"},         {'Q', false, "Q"},        {'0', false, "0"},      {VK_OEM_PLUS, false, "="},
        {VK_NUMPAD0, false, "0"}, {VK_NUMPAD0 + 9, false, "9"}, {VK_DECIMAL, false, "."},
        {VK_SUBTRACT, false, "-"}, {VK_DIVIDE, false, "/"}, {VK_OEM_1, false, ";"}, {VK_OEM_MINUS, false, "-"},
        {VK_OEM_PERIOD, false, "."}, {VK_F1, false, ""},    {VK_ESCAPE, false, ""}, {VK_SPACE, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        screen.line.Clear();
        // This is the Shift key of the PC, a state apart from the SHIFT that the keypad keeps for
        // itself.
        platform::qt::setShiftHeldForTesting(c.shiftHeld);
        // Expected to be true for the keys that type nothing as well: the keypad reports each of
        // these messages as handled.
        EXPECT_TRUE(keypad.PreTranslateMessage(KeyDown(c.key)));
        EXPECT_EQ(screen.Typed(), QString::fromLatin1(c.typed));
    }
    // Key releases and other messages do nothing but count as handled.
    screen.line.Clear();
    EXPECT_TRUE(keypad.PreTranslateMessage(platform::MSG{nullptr, WM_KEYUP, 'A', 0}));
    EXPECT_EQ(screen.Typed(), "");
}

TEST_F(mdi_keys, PcKeysUseTheKeypadShiftOnlyForItsOwnKeys)
{
    screen.page = kPageSystem;
    keypad.OnCommand(kShift);
    keypad.PreTranslateMessage(KeyDown('O'));  // a letter leaves the keypad's SHIFT alone
    EXPECT_TRUE(keypad.IsShift());
    // The period runs the keypad's own key, so the waiting SHIFT turns it into a slash and is used
    // up.
    keypad.PreTranslateMessage(KeyDown(VK_OEM_PERIOD));  // the . key takes it
    EXPECT_FALSE(keypad.IsShift());
    EXPECT_EQ(screen.Typed(), "O/");
}

TEST_F(mdi_keys, PcEditAndCursorKeysRunTheKeypadKeys)
{
    screen.page = kPageProgram;
    const std::pair<WPARAM, PageKey> cases[] = {
        {VK_LEFT, PageKey::CursorLeft}, {VK_RIGHT, PageKey::CursorRight}, {VK_UP, PageKey::CursorUp},
        {VK_DOWN, PageKey::CursorDown}, {VK_PRIOR, PageKey::PageUp},      {VK_NEXT, PageKey::PageDown},
        {VK_INSERT, PageKey::Insert},   {VK_DELETE, PageKey::Delete},
    };
    for (const auto& [key, pageKey] : cases) {
        SCOPED_TRACE(key);
        screen.calls.clear();
        keypad.PreTranslateMessage(KeyDown(key));
        EXPECT_EQ(screen.calls, std::vector<std::string>{PageKeyCall(kPageProgram, pageKey)});
    }
    keypad.KeyIn(L'1');
    // Typing the 1 on the program page has logged calls of its own. They are dropped so that the
    // tip below can only come from Backspace, which works as CAN.
    screen.calls.clear();
    keypad.PreTranslateMessage(KeyDown(VK_BACK));
    EXPECT_EQ(screen.Typed(), "");
    EXPECT_EQ(screen.calls, std::vector<std::string>{"tip"});
}

TEST_F(mdi_keys, ButtonsCarryTheirIdsAndClickThroughToTheKeypad)
{
    QWidget window;
    std::vector<int> clicked;
    // The callback keeps a reference to the list of clicks, so the list has to exist for as long
    // as a button may be clicked.
    const KeypadButtons buttons = CreateKeypadButtons(&window, [&](int id) { clicked.push_back(id); });
    ASSERT_EQ(buttons.keys.size(), 44u);
    ASSERT_EQ(buttons.softKeys.size(), 7u);
    // A set drops duplicates, so a size of 51, which is 44 keys and 7 soft keys, proves that no id
    // is used twice.
    std::set<int> ids;
    for (const KeyPlace& place : KeyPlaces()) ids.insert(place.controlId);
    EXPECT_EQ(ids.size(), 51u);
    EXPECT_EQ(KeyTemplateItems().size(), 51u);
    // The first key and the last soft key are clicked to show that both groups report through the
    // one callback and keep the order of their table.
    buttons.keys.front()->click();
    buttons.softKeys.back()->click();
    EXPECT_EQ(clicked, (std::vector<int>{kKeyO, kSoftNext}));
    EXPECT_EQ(panelframe::ControlId(buttons.keys.front()), kKeyO);
}

TEST_F(mdi_keys, EveryKeyShowsItsFaceAndItsPressedFace)
{
    QWidget window;
    const KeypadButtons buttons = CreateKeypadButtons(&window, [](int) {});
    for (CBitmapButtonEx* key : buttons.keys) {
        SCOPED_TRACE(panelframe::ControlId(key));
        // The button takes the size of its picture, so the 36 by 35 below also shows that a
        // picture was loaded.
        key->SizeToContent();
        EXPECT_EQ(key->size(), QSize(36, 35));
        const QImage released = key->Render();
        // Setting the button down changes its look without a click, so the pressed face can be
        // drawn without the callback running.
        key->setDown(true);
        EXPECT_NE(key->Render(), released);
        key->setDown(false);
    }
}

}  // namespace

// The keypad on the real system window: its picture buttons, the pages it
// reaches and the PC keyboard through the plug-in's export.
namespace {

class mdi_keys_window : public SystemWindowTest {
protected:
    void SetUp() override
    {
        // The base class makes the window first; powering it on below needs it to exist.
        SystemWindowTest::SetUp();
        platform::qt::setShiftHeldForTesting(false);
        PowerOn();
    }
    void TearDown() override
    {
        platform::qt::setShiftHeldForTesting(std::nullopt);
        SystemWindowTest::TearDown();
    }
    void Press(int controlId)
    {
        CBitmapButtonEx* key = window->KeypadKey(controlId);
        // A failed assertion here leaves this helper and not the test that called it, but it does
        // prevent a click through a null pointer.
        ASSERT_NE(key, nullptr) << controlId;
        key->click();
    }
    void Pc(WPARAM virtualKey)
    {
        platform::MSG message = KeyDown(virtualKey);
        // Built into the helper, so each PC key sent by the window tests is also checked to count
        // as handled.
        EXPECT_TRUE(window->PreTranslateMessage(&message));
    }
    QString Typed() const
    {
        QString typed;
        window->GetKeyInLine()->GetInput(typed);
        return typed;
    }
    QString Message() const { return window->MessageLine().GetCellText(0, 0); }
};

TEST_F(mdi_keys_window, ShiftOnTheButtonsTypesTheSecondCharacterOnce)
{
    // Moves to a page where characters simply go to the key-in line; the position page would drop
    // them.
    Press(kSystem);
    Press(kShift);
    Press(kKeyO);
    Press(kKeyO);
    EXPECT_EQ(Typed(), "PO");
    Press(kShift);
    Press(kKeySix);
    Press(kKeyX);
    EXPECT_EQ(Typed(), "PO6U");
    EXPECT_FALSE(window->IsShift());
}

TEST_F(mdi_keys_window, PositionPageTakesAnAxisAndItsValueOnlyInTheRelativeView)
{
    // The start view is asserted, because the second half of the test counts on one press of POS
    // leading from the absolute to the relative view.
    ASSERT_TRUE(window->PositionPage().IsView(CPagePos::kAbs));
    Press(kKeyX);
    EXPECT_EQ(Typed(), "");
    EXPECT_FALSE(window->PositionPage().IsAxisSelected());

    Press(kPos);  // REL
    // The digit is dropped although the view is right, since no axis has been chosen to receive a
    // value.
    Press(1034);  // 1, before any axis
    EXPECT_EQ(Typed(), "");
    Press(kKeyX);
    Press(1034);
    EXPECT_EQ(Typed(), "X1");
    EXPECT_EQ(window->PositionPage().SelectedAxis(), 0);  // X
}

TEST_F(mdi_keys_window, WriteProtectStopsInputInEveryModeButDeleteOnlyInEdit)
{
    conPrgLock();
    fakeconSetMode(1);  // MDI
    Press(kProg);
    window->MessageLine().SetCellText("old", 0, 0);
    Press(kDelete);
    // Empty and not "old" shows that DELETE was let through in MDI despite the lock.
    EXPECT_EQ(Message(), "");
    Press(kInput);
    EXPECT_EQ(Message(), "WRITE PROTECT");
    fakeconSetMode(0);  // EDIT
    Press(kPos);
    Press(kProg);
    // The same key under the same lock as before: the change from MDI to EDIT is what makes it
    // refused now.
    Press(kDelete);
    EXPECT_EQ(Message(), "WRITE PROTECT");
}

TEST_F(mdi_keys_window, CanLeavesTheMessagePageLineAndTrimsOthers)
{
    Press(kMessage);
    Press(1034);
    Press(1037);
    Press(kCan);
    // The keys 1034 and 1037 typed 1 and 2, and CAN has removed neither on this page.
    EXPECT_EQ(Typed(), "12");
    Press(kCustom);  // the key-in line starts empty on the next page
    Press(1034);
    Press(1037);
    Press(kCan);
    EXPECT_EQ(Typed(), "1");
}

TEST_F(mdi_keys_window, PcEnterIsInputOnOffsetAndInsertOnProgram)
{
    // Protected in MDI: INPUT refuses, INSERT acts, so the line tells them apart.
    conPrgLock();
    fakeconSetMode(1);
    Press(kOffsetSetting);
    Pc(VK_RETURN);
    EXPECT_EQ(Message(), "WRITE PROTECT");
    Press(kProg);
    // The warning from the offset page would hide the result, so a known text replaces it before
    // Enter is pressed again.
    window->MessageLine().SetCellText("old", 0, 0);
    Pc(VK_RETURN);
    EXPECT_EQ(Message(), "");
}

TEST_F(mdi_keys_window, PcKeysTypeOnThePageShownAndEveryMessageCountsAsHandled)
{
    Press(kSystem);
    // G, 5 and the point are typed and F1 adds nothing. With the 3 under held Shift below, the
    // line reads "G5.#".
    for (WPARAM key : {WPARAM{'G'}, WPARAM{VK_NUMPAD0 + 5}, WPARAM{VK_OEM_PERIOD}, WPARAM{VK_F1}}) Pc(key);
    platform::qt::setShiftHeldForTesting(true);
    Pc('3');
    EXPECT_EQ(Typed(), "G5.#");
    platform::MSG release{nullptr, WM_KEYUP, 'A', 0};
    EXPECT_TRUE(window->PreTranslateMessage(&release));
    EXPECT_EQ(Typed(), "G5.#");
}

TEST_F(mdi_keys_window, KeysStandRightOfTheScreenShowingTheirPictures)
{
    // The title strip and the status strip together span the screen, so the right edge of their
    // union is the line that the keys must stay beyond.
    const QRect screen = window->TitleStrip().geometry().united(window->StatusStrip().geometry());
    for (const KeyPlace& place : KeyPlaces()) {
        // The table of places lists the soft keys too, and for those KeypadKey returns null, as
        // the end of this test checks.
        if (IsSoftKey(place.controlId))
            continue;
        SCOPED_TRACE(place.controlId);
        CBitmapButtonEx* key = window->KeypadKey(place.controlId);
        ASSERT_NE(key, nullptr);
        EXPECT_TRUE(key->isVisible());
        EXPECT_EQ(key->size(), QSize(36, 35));
        EXPECT_GT(key->x(), screen.right());
    }
    // The template's rows and columns: O left of N, X below O.
    EXPECT_LT(window->KeypadKey(kKeyO)->x(), window->KeypadKey(1006)->x());
    EXPECT_EQ(window->KeypadKey(kKeyO)->x(), window->KeypadKey(kKeyX)->x());
    EXPECT_LT(window->KeypadKey(kKeyO)->y(), window->KeypadKey(kKeyX)->y());
    EXPECT_EQ(window->KeypadKey(kSoftPrevious), nullptr);  // the soft keys are not keypad keys
}

// Runs without the window fixture because the window is made, fed and destroyed through the
// plug-in's exports, as a host would do it. Set-up and clean-up are therefore done by hand.
TEST(mdi_keys_plugin, HostSizedWindowHidesTheKeypadAndTheExportFeedsThePcKeys)
{
    testing_support::ensureWidgetApplication();
    fakeconReset();
    platform::qt::setShiftHeldForTesting(false);
    for (bool sized : {true, false}) {
        SCOPED_TRACE(sized);
        // A width and height of 0 stand for a host that gives no size, and the keys are then
        // shown; with 400 by 300 they are hidden.
        int x = 0, y = 0, width = sized ? 400 : 0, height = sized ? 300 : 0;
        unsigned char variant = 0;
        sysCreatDlg(nullptr, &x, &y, &variant, &width, &height);
        auto* window = dynamic_cast<OstrelSystem*>(Plugin().systemWindow.get());
        ASSERT_NE(window, nullptr);
        for (const KeyPlace& place : KeyPlaces()) {
            // Soft keys are fetched by index and keypad keys by id. Subtracting the first soft
            // key's id turns 1010 into index 0 and 1016 into index 6.
            QWidget* key = IsSoftKey(place.controlId) ? static_cast<QWidget*>(window->SoftKey(place.controlId - kSoftPrevious))
                                                      : window->KeypadKey(place.controlId);
            ASSERT_NE(key, nullptr) << place.controlId;
            // Asks for the key's own hidden state, since a child of a window that is not on the
            // screen is invisible without being hidden.
            EXPECT_EQ(key->isHidden(), sized) << place.controlId;
        }
        window->OnPowerOn();
        window->OnCommand(kMessage);
        platform::MSG message = KeyDown('A');
        // Tried in both rounds: hiding the picture buttons must not stop the PC keyboard from
        // typing.
        EXPECT_TRUE(sysDllPreTranslateMessage(&message));
        QString typed;
        window->GetKeyInLine()->GetInput(typed);
        EXPECT_EQ(typed, "A");
        // Destroyed inside the loop, so the second round starts with a new window and its own
        // size.
        sysDestroyDlg();
    }
    // With no window left and no message given, the export answers false and not the usual true.
    EXPECT_FALSE(sysDllPreTranslateMessage(nullptr));
    // No TearDown runs for this test, so the real Shift state must be restored here or later tests
    // would keep the fixed one.
    platform::qt::setShiftHeldForTesting(std::nullopt);
}

}  // namespace
