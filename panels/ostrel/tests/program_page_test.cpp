// The PROGRAM page: its soft-key menu as a state machine (a table of key
// presses and of menus), and the page on the system window over the fake
// controller: the menu state kept per mode, the screens it shows, what it
// asks of the controller.
#include "system_window_fixture.h"

#include "pages/program_soft_keys.h"

#include <panelframe/main_static_layout.h>

#include <filesystem>
#include <fstream>

namespace {

using namespace ostrel::program;
using A = Action;

// Builds a state with the operation menu open. Fields not named here keep the SoftKeyState
// defaults, so when this stands as an expected result the whole-state comparison also checks that
// the key left those fields alone.
SoftKeyState Oprt(int screen, int page = 0, int search = kNotArmed)
{
    SoftKeyState s;
    s.oprt = true;
    s.oprtPage = page;
    s.screen = screen;
    s.searchState = search;
    return s;
}

// The counterpart of Oprt with the menu closed: page and search state stay at their defaults. A
// row expecting OnScreen after a key in the menu therefore also demands that the menu page is back
// at its start.
SoftKeyState OnScreen(int screen, int checkPosition = kRelative)
{
    SoftKeyState s;
    s.screen = screen;
    s.checkPosition = checkPosition;
    return s;
}

// Starts from menu page 1, the page whose F.SRH and DELETE keys do the arming, and then overrides
// only the open flag. With false this gives a closed menu that still remembers page 1 and a
// pending search or delete, a combination Oprt and OnScreen cannot express.
SoftKeyState Armed(bool oprt, int search)
{
    SoftKeyState s = Oprt(kProgramScreen, 1, search);
    s.oprt = oprt;
    return s;
}

// Exercises PressSoftKey as a plain function from mode, state, key and key-in context to a new
// state and a list of actions, with no window involved. States are compared whole, so a row whose
// state is the same before and after is a real check, not an omission.
TEST(ProgramPageSoftKeys, KeysMoveTheMenuAndNameTheirEffects)
{
    struct Case {
        const char* what;
        int mode;
        SoftKeyState before;
        int key;
        // Decides between arming and not arming on menu page 1. With N, F.SRH sets search state 6
        // and DELETE sets 9; without it F.SRH only reloads and DELETE searches backward instead.
        bool nText;  // the key-in text begins with N
        SoftKeyState after;
        // Compared as an ordered list: a missing, additional or swapped action fails the row, and
        // an empty list means that the key asks for nothing.
        std::vector<Action> actions;
    };
    // The default state serves both as a starting point and as the expected result of leaving a
    // screen or closing the menu, so a changed default in SoftKeyState affects many rows at once.
    const SoftKeyState initial;
    // Key 4 on EDIT menu page 1 shows the precedence: when armed it is CAN, even if the text
    // begins with N; unarmed it arms a delete with N and searches backward without. EXEC differs
    // by what is armed: 6 survives it, so a further EXEC searches again, while 9 is dropped after
    // one delete. The return key in the menu disarms and steps back in one press, from page 1 with
    // 6 to page 0 unarmed; with the menu closed it disarms and keeps the page.
    const std::vector<Case> cases = {
        // EDIT, program screen without the menu.
        {"edit DIR", kEdit, initial, kKey2, false, OnScreen(kDirectoryScreen), {}},
        {"edit PRGRM reloads", kEdit, initial, kKey1, false, initial, {A::ReloadProgram}},
        {"edit OPRT opens the menu", kEdit, initial, kKey5, false, Oprt(kProgramScreen), {}},
        {"edit key 3 without menu", kEdit, initial, kKey3, false, initial, {}},
        {"edit CAN disarms without menu", kEdit, Armed(false, 6), kKey4, false, Armed(false, 0), {A::ClearKeyIn}},
        {"edit EXEC without menu", kEdit, Armed(false, 6), kKey5, false, Armed(false, 6), {A::ExecuteFileSearch}},
        {"edit <-- disarms", kEdit, Armed(false, 9), kReturnKey, false, Armed(false, 0), {}},
        // EDIT, operation menu.
        {"edit REWIND", kEdit, Oprt(0), kKey5, false, Oprt(0), {A::Rewind}},
        {"edit O.SRH", kEdit, Oprt(0), kKey2, false, Oprt(0), {A::SearchProgram}},
        {"edit SRH down keeps input", kEdit, Oprt(0), kKey3, false, Oprt(0), {A::FindForwardKeepInput}},
        {"edit SRH up", kEdit, Oprt(0), kKey4, false, Oprt(0), {A::FindBackward}},
        {"edit --> page 1", kEdit, Oprt(0), kNextKey, false, Oprt(0, 1), {}},
        {"edit --> stops at 2", kEdit, Oprt(0, 2), kNextKey, false, Oprt(0, 2), {}},
        {"edit <-- page back", kEdit, Oprt(0, 2), kReturnKey, false, Oprt(0, 1), {}},
        {"edit <-- closes on page 0", kEdit, Oprt(0), kReturnKey, false, initial, {}},
        {"edit F.SRH arms with N", kEdit, Oprt(0, 1), kKey1, true, Oprt(0, 1, 6), {A::ReloadProgram}},
        {"edit F.SRH without N", kEdit, Oprt(0, 1), kKey1, false, Oprt(0, 1), {A::ReloadProgram}},
        {"edit DELETE arms with N", kEdit, Oprt(0, 1), kKey4, true, Oprt(0, 1, 9), {}},
        {"edit DELETE without N searches", kEdit, Oprt(0, 1), kKey4, false, Oprt(0, 1), {A::FindBackward}},
        {"edit CAN", kEdit, Oprt(0, 1, 9), kKey4, true, Oprt(0, 1), {A::ClearKeyIn}},
        {"edit EXEC search stays armed", kEdit, Oprt(0, 1, 6), kKey5, true, Oprt(0, 1, 6), {A::ExecuteFileSearch}},
        {"edit EXEC delete disarms", kEdit, Oprt(0, 1, 9), kKey5, true, Oprt(0, 1), {A::ExecuteFileDelete}},
        {"edit <-- disarms in the menu", kEdit, Oprt(0, 1, 6), kReturnKey, false, Oprt(0, 0), {}},
        {"edit C-EXT", kEdit, Oprt(0, 2), kKey2, false, Oprt(kCharScreen, 2), {}},
        // EDIT, character extension and directory.
        {"edit (", kEdit, Oprt(kCharScreen, 2), kKey1, false, Oprt(kCharScreen, 2), {A::AppendOpenParen, A::ReloadProgram}},
        {"edit )", kEdit, Oprt(kCharScreen, 2), kKey2, false, Oprt(kCharScreen, 2), {A::AppendCloseParen}},
        {"edit @", kEdit, Oprt(kCharScreen, 2), kKey3, false, Oprt(kCharScreen, 2), {A::AppendAt}},
        {"edit extension <--", kEdit, Oprt(kCharScreen, 2), kReturnKey, false, Oprt(0, 2), {}},
        {"directory PRGRM", kEdit, OnScreen(1), kKey1, false, initial, {A::ReloadProgram}},
        {"directory OPRT", kEdit, OnScreen(1), kKey5, false, Oprt(1), {}},
        {"directory O.SRH", kEdit, Oprt(1), kKey2, false, Oprt(1), {A::SearchProgram}},
        {"directory key 2 without menu", kEdit, OnScreen(1), kKey2, false, OnScreen(1), {}},
        {"directory <--", kEdit, Oprt(1), kReturnKey, false, OnScreen(1), {}},
        {"directory -->", kEdit, Oprt(1), kNextKey, false, Oprt(1), {}},
        // MDI.
        {"mdi MDI", kMdi, initial, kKey2, false, OnScreen(kMdiScreen), {A::OpenMdiProgram}},
        {"mdi MDI closes the menu", kMdi, Oprt(0), kKey2, false, OnScreen(kMdiScreen), {A::OpenMdiProgram}},
        {"mdi PRGRM", kMdi, OnScreen(kMdiScreen), kKey1, false, initial, {A::ReloadProgram}},
        {"mdi PRGRM in the menu", kMdi, Oprt(kMdiScreen), kKey1, false, Oprt(kMdiScreen), {A::ReloadProgram}},
        {"mdi SRH down", kMdi, Oprt(kMdiScreen), kKey3, false, Oprt(kMdiScreen), {A::FindForward}},
        {"mdi SRH up", kMdi, Oprt(kMdiScreen), kKey4, false, Oprt(kMdiScreen), {A::FindBackward}},
        {"mdi CURRNT", kMdi, OnScreen(kMdiScreen), kKey3, false, OnScreen(kMdiScreen), {}},
        {"mdi OPRT", kMdi, OnScreen(kMdiScreen), kKey5, false, Oprt(kMdiScreen), {}},
        {"mdi REWIND", kMdi, Oprt(kMdiScreen), kKey5, false, Oprt(kMdiScreen), {A::Rewind}},
        {"mdi <-- on program", kMdi, Oprt(0), kReturnKey, false, initial, {A::ShowProgramBuffer}},
        {"mdi <-- on MDI", kMdi, Oprt(kMdiScreen), kReturnKey, false, OnScreen(kMdiScreen), {}},
        // MEM.
        {"mem CHECK", kMem, initial, kKey2, false, OnScreen(kCheckScreen), {A::ShowRelative}},
        {"mem CURRNT", kMem, initial, kKey3, false, initial, {}},
        {"mem NEXT", kMem, initial, kKey4, false, initial, {}},
        {"mem ABS", kMem, OnScreen(2), kKey1, false, OnScreen(2, kAbsolute), {A::ShowAbsolute, A::ReloadProgram}},
        {"mem ABS again", kMem, OnScreen(2, kAbsolute), kKey1, false, OnScreen(2, kAbsolute), {A::ReloadProgram}},
        {"mem REL", kMem, OnScreen(2, kAbsolute), kKey2, false, OnScreen(2), {A::ShowRelative}},
        {"mem REL again", kMem, OnScreen(2), kKey2, false, OnScreen(2), {}},
        {"mem O SRH", kMem, Oprt(2), kKey2, false, Oprt(2), {A::SearchProgram}},
        {"mem N SRH", kMem, Oprt(0), kKey3, false, Oprt(0), {A::SearchSequence}},
        {"mem REWIND", kMem, Oprt(2), kKey5, false, Oprt(2), {A::Rewind}},
        {"mem <-- closes the menu only", kMem, Oprt(2), kReturnKey, false, OnScreen(2), {}},
        {"mem <-- leaves the check screen", kMem, OnScreen(2), kReturnKey, false, initial, {}},
        // Modes without a program screen.
        {"jog", kJog, initial, kKey5, false, initial, {}},
        {"ref PRGRM", kRef, initial, kKey1, false, initial, {}},
        {"dnc", kDnc, initial, kKey2, false, initial, {}},
    };
    for (const Case& c : cases) {
        // Names the row in each failure message; the expectations below do not stop the loop, so
        // one run can report several rows.
        SCOPED_TRACE(c.what);
        const KeyOutcome out = PressSoftKey(c.mode, c.before, c.key, KeyContext{c.nText});
        EXPECT_EQ(out.state, c.after);
        EXPECT_EQ(out.actions, c.actions);
    }
}

// Checks what MenuFor derives from mode, state and language alone: the five labels, the
// highlighted key and the title. Labels are compared by exact text, so an empty label and one of
// two spaces are different results and must not be interchanged.
TEST(ProgramPageSoftKeys, MenusByModeAndState)
{
    struct Case {
        int mode;
        SoftKeyState state;
        bool chinese;
        std::array<const char*, 5> labels;
        int selected;  // 1 - 5, 0 none
        // Null means that the menu must carry no title at all. In this table only EDIT with the
        // menu closed supplies one; the other rows expect null.
        const char* title;
    };
    // Differs from the plain check screen row only in the position readout, which moves the
    // highlight from REL, key 2, to ABS, key 1.
    SoftKeyState absCheck = OnScreen(kCheckScreen, kAbsolute);
    // An open menu does not change the labels everywhere: MDI on its program screen keeps the
    // closed-menu labels and highlight, while on the MDI screen it changes to the editing keys. An
    // armed search or delete in EDIT replaces the whole page with CAN and EXEC, whichever of the
    // two is pending.
    const std::vector<Case> cases = {
        {kEdit, {}, false, {"PRGRM", "DIR", "  ", "  ", "(OPRT)"}, 1, "PROGRAM"},
        {kEdit, {}, true, {"程序", "DIR", "  ", "  ", "操作"}, 1, "程式"},
        {kEdit, OnScreen(1), false, {"PRGRM", "DIR", "  ", "  ", "(OPRT)"}, 2, "PROGRAM DIRECTORY"},
        {kEdit, OnScreen(1), true, {"程序", "DIR", "  ", "  ", "操作"}, 2, "程式目录"},
        {kEdit, Oprt(0), false, {"BG-EDT", "O.SRH", "SRH↓", "SRH↑", "REWIND"}, 0, nullptr},
        {kEdit, Oprt(0), true, {"BG-EDT", "O检索", "检索↓", "检索↑", "REWIND"}, 0, nullptr},
        {kEdit, Oprt(0, 1), false, {"F.SRH", "READ", "PUNCH", "DELETE", "EX-EDT"}, 0, nullptr},
        {kEdit, Oprt(0, 1, 6), false, {"", "", "", "CAN", "EXEC"}, 0, nullptr},
        {kEdit, Oprt(0, 1, 9), true, {"", "", "", "CAN", "EXEC"}, 0, nullptr},
        {kEdit, Oprt(0, 2), false, {"  ", "C-EXT", "  ", "  ", "  "}, 0, nullptr},
        {kEdit, Oprt(kCharScreen, 2), false, {" (", ")", "@", "  ", "  "}, 0, nullptr},
        {kEdit, Oprt(1), true, {"BG-EDT", "O检索", "", "", ""}, 0, nullptr},
        {kMdi, {}, false, {"PRGRM", "MDI", "CURRNT", "NEXT", "(OPRT)"}, 1, nullptr},
        {kMdi, Oprt(0), true, {"程序", "MDI", "现单节", "次单节", "操作"}, 1, nullptr},
        {kMdi, OnScreen(kMdiScreen), false, {"PRGRM", "MDI", "CURRNT", "NEXT", "(OPRT)"}, 2, nullptr},
        {kMdi, Oprt(kMdiScreen), false, {"BG-EDT", "", "SRH↓", "SRH↑", "REWIND"}, 0, nullptr},
        {kMem, {}, false, {"PRGRM", "CHECK", "CURRNT", "NEXT", "(OPRT)"}, 1, nullptr},
        {kMem, {}, true, {"程序", "检视", "现单节", "次单节", "操作"}, 1, nullptr},
        {kMem, Oprt(0), false, {"BG-EDT", "O SRH", "N SRH", "", "REWIND"}, 0, nullptr},
        {kMem, Oprt(2), true, {"BG-EDT", "O检索", "N检索", "", "REWIND"}, 0, nullptr},
        {kMem, OnScreen(2), false, {"ABS", "REL", "", "", "(OPRT)"}, 2, nullptr},
        {kMem, absCheck, true, {"绝对", "相对", "", "", "(OPRT)"}, 1, nullptr},
        {kJog, Oprt(1), false, {" PRGRM ", "", "CURRNT", "NEXT", "(OPRT)"}, 1, nullptr},
        {kWheel, {}, true, {"程序", "", "现单节", "次单节", "操作"}, 1, nullptr},
    };
    for (const Case& c : cases) {
        // These rows have no name of their own, so the trace is built from the inputs. The search
        // state is not part of it: the rows armed with 6 and 9 differ in the trace only by
        // language.
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " screen " << c.state.screen << " oprt "
                                        << c.state.oprt << " page " << c.state.oprtPage << " chinese " << c.chinese);
        const std::optional<SoftKeyMenu> menu = MenuFor(c.mode, c.state, c.chinese);
        // Fatal, unlike the checks after it, because the optional is dereferenced next and an
        // empty one must not be.
        ASSERT_TRUE(menu);
        for (int i = 0; i < 5; ++i) {
            EXPECT_STREQ(menu->labels[static_cast<std::size_t>(i)], c.labels[static_cast<std::size_t>(i)]) << i;
            // The expected position counts from 1 and the array from 0. A selected value of 2
            // demands the flags 0, 1, 0, 0, 0, and 0 matches no index, so all five must be clear.
            EXPECT_EQ(menu->selected[static_cast<std::size_t>(i)], i + 1 == c.selected ? 1 : 0) << i;
        }
        if (c.title == nullptr)
            EXPECT_EQ(menu->title, nullptr);
        else
            EXPECT_STREQ(menu->title, c.title);
    }
    // A mode the page was never set to writes nothing.
    EXPECT_FALSE(MenuFor(-1, {}, false));
    // The mode alone does not decide whether there is a menu: MDI has rows above, but paired with
    // the check screen it yields an empty result.
    EXPECT_FALSE(MenuFor(kMdi, OnScreen(kCheckScreen), false));
}

// Drives the page through the window as an operator would, by clicks and mode changes, and reads
// results from the strips, the page state and the fake controller's log. Tests that need stored
// programs or filled buffers must prepare them before the event that loads them.
class ProgramPageTest : public SystemWindowTest {
protected:
    // Looked up through the window on each call, so it stays right after a test has replaced the
    // window. A reference kept across such a replacement would dangle.
    CPagePrg& Page() { return *window->ProgramPage(); }
    // The fake is set before the window is told, so that a handler asking the controller for its
    // mode during the change gets the new one.
    void Mode(int mode)
    {
        fakeconSetMode(mode);
        window->OnModeChanged(&mode);
    }
    // Key 0 is the return key and 1 to 5 are the labelled keys. Label and Highlight count from 0
    // instead, so SoftKey(5) presses the key whose text is Label(4).
    void SoftKey(int key) { Click(OstrelSystem::kSoftKeyPrevious + key); }
    void Return() { Click(OstrelSystem::kSoftKeyPrevious); }
    // The soft-key texts share the second row of the status strip with other cells, so the key
    // index goes through kSoftKeyCells and is not itself a column.
    QString Label(int index) { return window->StatusStrip().Row(1)[panelframe::kSoftKeyCells[index]].text; }
    int Highlight(int index) { return window->StatusStrip().Row(1)[panelframe::kSoftKeyCells[index]].highlight; }
    // A listed program file with that text, opened last.
    static void StoreProgram(int number, const std::string& text)
    {
        char name[16];
        // The number is padded to four digits, so 7 gives O0007.cnc, matching the O0007 style of
        // name the page shows.
        std::snprintf(name, sizeof name, "O%04d.cnc", number);
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before the controller is told of the program.
        std::ofstream(std::filesystem::path(fakeconProgramFolder()) / name) << text;
        conSysPushBackCncNum(&number);
        // Power-on opens the program recorded here. Storing one while the power is on does not
        // open it; the test has to power on afterwards.
        conSysSetLastOpenedCNC(number);
    }
    // Puts text straight into a controller buffer: 0 is the one shown on the program screen, 1 the
    // one on the MDI screen. The page is not notified, so its view changes only when something
    // makes it load the buffer.
    static void FillBuffer(int buffer, const wchar_t* text) { conSysAnalysis(&buffer, L"O0001", text); }
    int ViewLines() { return Page().ProgramView()->Layout().lineCount; }
};

TEST_F(ProgramPageTest, EachModeKeepsItsOwnScreenAndMenuLevel)
{
    PowerOn();
    Mode(kEdit);
    Click(OstrelSystem::kProgKey);
    SoftKey(2);  // DIR
    SoftKey(5);  // (OPRT)
    // Saved whole, so that the later comparison covers every field of the EDIT menu and not just
    // the two asserted here.
    const SoftKeyState editState = Page().State();
    ASSERT_EQ(editState.screen, kDirectoryScreen);
    ASSERT_TRUE(editState.oprt);

    Mode(kMdi);
    EXPECT_EQ(Page().State().screen, kMdiScreen);
    EXPECT_FALSE(Page().State().oprt);
    // Leaves MDI in a state unlike both its entry state and the EDIT one. A state shared between
    // modes would show up in the EDIT comparison, and an MDI state merely restored would fail the
    // checks at the end.
    SoftKey(1);  // to the program screen
    SoftKey(5);  // menu open
    Mode(kEdit);
    EXPECT_EQ(Page().State(), editState);
    EXPECT_EQ(Label(0), "BG-EDT");
    EXPECT_TRUE(Page().DirectoryList().isVisible());
    EXPECT_TRUE(Page().DirectoryHeader().isVisible());

    // MDI left on its program screen with the menu open still opens on the
    // MDI program, menu closed.
    Mode(kMdi);
    EXPECT_EQ(Page().State().screen, kMdiScreen);
    EXPECT_FALSE(Page().State().oprt);
    EXPECT_EQ(Title(), "PROGRAM(MDI)");
    EXPECT_EQ(window->TitleStrip().GetCellText(0, 1), "O0000");
    EXPECT_EQ(Label(1), "MDI");
    EXPECT_EQ(Highlight(1), 1);
    EXPECT_TRUE(Page().ProgramView()->isVisible());
    EXPECT_FALSE(Page().DirectoryList().isVisible());
}

TEST_F(ProgramPageTest, CurrentAndNextBlockKeysOfMemModeChangeNothing)
{
    PowerOn();
    Mode(kMem);
    Click(OstrelSystem::kProgKey);
    EXPECT_EQ(Label(2), "CURRNT");
    EXPECT_EQ(Label(3), "NEXT");
    const SoftKeyState before = Page().State();
    // Cleared after power-on and the page change, so the loop below sees only calls caused by the
    // two key presses.
    fakeconClearLog();
    SoftKey(3);
    SoftKey(4);
    EXPECT_EQ(Page().State(), before);
    // Only the language was asked for, to write the same labels again.
    for (const std::string& line : Log()) EXPECT_EQ(line, "conSysGetLanguageCode()");
}

TEST_F(ProgramPageTest, RewindCallsTheControllerOnlyWithAProgramOpen)
{
    PowerOn();
    Mode(kMem);
    Click(OstrelSystem::kProgKey);
    SoftKey(5);
    EXPECT_TRUE(Page().State().oprt);
    EXPECT_EQ(Label(4), "REWIND");
    // The first press of key 5 opened the menu; this one is REWIND. With no program open it must
    // reach neither the controller nor the menu state.
    SoftKey(5);
    EXPECT_TRUE(Page().State().oprt);
    EXPECT_EQ(CallsOf("conOnReset"), 0);

    StoreProgram(7, "O0007\nG00 X10. ;\nM30\n%\n");
    // The program was stored while the power was on, so a power cycle is needed to get it opened.
    window->OnPowerOff();
    PowerOn();  // opens O0007, the program opened last
    ASSERT_TRUE(Page().IsProgramOpen());
    Mode(kMem);  // the menu as MEM mode was entered: closed
    Click(OstrelSystem::kProgKey);
    SoftKey(5);
    // Still zero because this press only opened the menu. Had the menu been open already, the same
    // key would have been REWIND and the count would be 1 here.
    EXPECT_EQ(CallsOf("conOnReset"), 0);
    SoftKey(5);
    EXPECT_EQ(CallsOf("conOnReset"), 1);
}

TEST_F(ProgramPageTest, ReturnOnTheCheckScreenClosesTheMenuBeforeLeaving)
{
    PowerOn();
    Mode(kMem);
    Click(OstrelSystem::kProgKey);
    fakeconClearLog();
    SoftKey(2);  // CHECK
    ASSERT_EQ(Page().State().screen, kCheckScreen);
    EXPECT_TRUE(Page().CheckPage()->isVisible());
    EXPECT_FALSE(Page().ProgramView()->isVisible());
    EXPECT_TRUE(Logged("conSetPosDisplayMode(0)"));
    EXPECT_EQ(Highlight(1), 1);
    SoftKey(5);
    // The first return closes only the menu and the check page stays up; the second leaves for the
    // program screen. Each press undoes one level.
    Return();
    EXPECT_EQ(Page().State().screen, kCheckScreen);
    EXPECT_FALSE(Page().State().oprt);
    EXPECT_TRUE(Page().CheckPage()->isVisible());
    Return();
    EXPECT_EQ(Page().State().screen, kProgramScreen);
    EXPECT_FALSE(Page().CheckPage()->isVisible());
}

TEST_F(ProgramPageTest, CheckScreenSwitchesBetweenAbsoluteAndRelative)
{
    PowerOn();
    Mode(kMem);
    Click(OstrelSystem::kProgKey);
    SoftKey(2);
    SoftKey(1);  // ABS
    EXPECT_EQ(Page().CheckPosition(), kAbsolute);
    EXPECT_EQ(Page().CheckPage()->PositionBlock().GetCellText(0, 0), "(ABSOLUTE)");
    EXPECT_EQ(Highlight(0), 1);
    // The PROG key asks the controller for the readout the screen shows.
    Click(OstrelSystem::kPosKey);
    // Cleared after the detour to the position page, so the request for readout 1 can only come
    // from the PROG key, and the later request for 0 from REL.
    fakeconClearLog();
    Click(OstrelSystem::kProgKey);
    EXPECT_TRUE(Logged("conSetPosDisplayMode(1)")) << fakeconLogText();
    SoftKey(2);  // REL
    EXPECT_EQ(Page().CheckPosition(), kRelative);
    EXPECT_EQ(Page().CheckPage()->PositionBlock().GetCellText(0, 0), "(RELATIVE)");
    EXPECT_TRUE(Logged("conSetPosDisplayMode(0)"));
}

TEST_F(ProgramPageTest, FirstModeChangeLoadsTheProgramBufferEvenIntoEdit)
{
    FillBuffer(0, L"O0001\nG00 X1. ;\nG01 Y2. ;\nM30\n");
    // Filling the buffer has not touched the view, so the lines found after the mode change must
    // come from that change.
    ASSERT_EQ(ViewLines(), 0);
    fakeconClearLog();
    Mode(kEdit);
    EXPECT_TRUE(Logged("conSysGetCode(0)"));
    EXPECT_GT(ViewLines(), 2);
    EXPECT_FALSE(Page().ProgramView()->IsLineMode());

    // EDIT to MEM and back keeps the view: only a change from another mode
    // loads it again.
    Mode(kMem);
    // Shortens the buffer behind the view's back. More than two lines after returning from MEM
    // proves that nothing was loaded, and exactly one after the detour through JOG proves that the
    // buffer was read again.
    FillBuffer(0, L"O0001\n");
    Mode(kEdit);
    EXPECT_GT(ViewLines(), 2);
    Mode(kJog);
    Mode(kEdit);
    EXPECT_EQ(ViewLines(), 1);
}

TEST_F(ProgramPageTest, PowerOnOpensTheProgramOpenedLast)
{
    StoreProgram(12, "O0012\nG00 X10. ;\nG01 Z-1. F100 ;\nM30\n%\n");
    fakeconClearLog();
    PowerOn();
    EXPECT_TRUE(Logged(R"(conSysOpenNCForFormattedStr("O0012", 12, 0))")) << fakeconLogText();
    EXPECT_TRUE(Page().IsProgramOpen());
    EXPECT_EQ(Page().CurrentProgram(), "O0012");
    EXPECT_EQ(window->TitleStrip().GetCellText(0, 1), "O0012");
    // Opening a program at power-on leaves the operation menu open, which matters to a test that
    // presses key 5 next without entering a mode first.
    EXPECT_TRUE(Page().State().oprt);

    Mode(kEdit);
    Click(OstrelSystem::kProgKey);
    EXPECT_TRUE(Page().ProgramView()->isVisible());
    EXPECT_GT(ViewLines(), 2);

    // Power off: the menu of this mode back to its start, the program closed.
    window->OnPowerOff();
    // Compared with a default state, so the open menu just seen must be gone along with any other
    // change.
    EXPECT_EQ(Page().State(), SoftKeyState{});
    EXPECT_FALSE(Page().IsProgramOpen());
    EXPECT_FALSE(Page().ProgramView()->isVisible());

    // Power on again opens the program behind the position page, whose soft
    // keys stay.
    PowerOn();
    EXPECT_TRUE(Page().IsProgramOpen());
    EXPECT_EQ(window->CurrentPage(), kPagePos);
    EXPECT_EQ(Label(0), "  ABS  ");
}

// Without a last program, power-on makes no open request, and the view stays hidden even when EDIT
// shows the program screen.
TEST_F(ProgramPageTest, NoProgramOpensWithoutALastOne)
{
    PowerOn();
    EXPECT_EQ(CallsOf("conSysOpenNCForFormattedStr"), 0);
    EXPECT_FALSE(Page().IsProgramOpen());
    Mode(kEdit);
    Click(OstrelSystem::kProgKey);
    EXPECT_FALSE(Page().ProgramView()->isVisible());
}

TEST_F(ProgramPageTest, ReloadAndMdiEndUseTheBufferTheScreenShows)
{
    FillBuffer(0, L"O0001\nG00 X1. ;\nG01 Y2. ;\nM30\n");
    PowerOn();  // makes the MDI program anew
    // Has to follow power-on, which would otherwise replace this text with a fresh MDI program.
    FillBuffer(1, L"O0000\nG91 G28 Z0. ;\n");
    Mode(kMdi);
    Click(OstrelSystem::kProgKey);
    ASSERT_EQ(Page().State().screen, kMdiScreen);
    fakeconClearLog();
    // Set on purpose so that the check after the reload can show that loading text switches line
    // mode off again.
    Page().ProgramView()->SetLineMode(true);
    window->ReloadProgramText();
    EXPECT_TRUE(Logged("conSysGetCode(1)"));
    EXPECT_EQ(ViewLines(), 2);
    EXPECT_FALSE(Page().ProgramView()->IsLineMode());

    // On the MDI screen this resets buffer 1 and loads it again, which takes the view from two
    // lines to one.
    Page().OnMdiEnd();
    EXPECT_TRUE(Logged("conBufferReset(1)"));
    EXPECT_EQ(ViewLines(), 1);

    SoftKey(1);  // the program screen: buffer 0
    // Also drops the buffer reset logged on the MDI screen; otherwise the final count of zero
    // could not hold.
    fakeconClearLog();
    window->ReloadProgramText();
    EXPECT_TRUE(Logged("conSysGetCode(0)"));
    // Four lines for the four in buffer 0: the newline at the end of the text does not add a
    // fifth.
    EXPECT_EQ(ViewLines(), 4);
    // The same call on the program screen must leave the buffers alone, so an MDI end cannot wipe
    // the program shown there.
    Page().OnMdiEnd();
    EXPECT_EQ(CallsOf("conBufferReset"), 0);
}

TEST_F(ProgramPageTest, TipsComeFromTheController)
{
    FillBuffer(1, L"O0000\nG01 X5. ;\n");
    PowerOn();
    Mode(kMdi);
    Click(OstrelSystem::kProgKey);
    // Typed character by character; together they form the G2 that the fake controller echoes in
    // its tip.
    window->GetKeyInLine()->AddChar(QLatin1Char('G'));
    window->GetKeyInLine()->AddChar(QLatin1Char('2'));
    Page().ShowInputTip();
    EXPECT_EQ(Page().TipLine().text(), "tip of G2");
    Page().ShowWordFormat();
    EXPECT_EQ(Page().TipLine().text(), "format of O0000");

    // No tip while the view is hidden.
    Mode(kMem);
    SoftKey(2);
    Page().ShowInputTip();
    // The request is ignored while the check screen hides the view, and the earlier text stays in
    // place instead of being cleared.
    EXPECT_EQ(Page().TipLine().text(), "format of O0000");
}

TEST_F(ProgramPageTest, TheProgramListIsWrittenWhenThePageGoes)
{
    fakeconClearLog();
    // Destroying the window destroys its page, which writes the list on the way out. The log
    // belongs to the fake controller and can still be read afterwards.
    window.reset();
    EXPECT_EQ(CallsOf("conSysWritePrgNameFile"), 1);
}

TEST_F(ProgramPageTest, DirectoryListsTheProgramsSixToARow)
{
    // Eight programs overflow a row of six by two: 1 to 6 fill row 0, 7 opens row 1, and 30 lands
    // in row 1, column 1. The jump to 30 shows that cells follow the position in the list, not the
    // program number.
    for (int number : {1, 2, 3, 4, 5, 6, 7, 30}) {
        int n = number;
        conSysPushBackCncNum(&n);
    }
    // The window is built anew after the programs are registered, so that the new page fills its
    // directory from the complete list.
    window = MakeWindow(2);
    CCtrlListCustomized& list = Page().DirectoryList();
    ASSERT_EQ(list.GetItemCount(), 2);
    EXPECT_EQ(list.GetItemText(0, 0), "O0001");
    EXPECT_EQ(list.GetItemText(0, 5), "O0006");
    EXPECT_EQ(list.GetItemText(1, 1), "O0030");
    EXPECT_EQ(Page().DirectoryHeader().Row(1)[1].text, "8");
    EXPECT_EQ(Page().DirectoryHeader().Row(2)[1].text, "136");
}

}  // namespace
