// The Vintrel window's keys over the fake controller: operator panel keys,
// the external panel's codes, the keypad, the PC keyboard, the soft keys
// and the mouse on the axis keys.
#include "system/vintrel_ids.h"
#include "vintrel_window_fixture.h"

#include <gmock/gmock.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMouseEvent>

using testing::ElementsAre;
using testing::IsEmpty;
using namespace vintrel_test;
namespace id = vintrel::keys::id;

namespace {

// Adds to the shared window fixture the lamp readers and the key, mouse and menu drivers that the
// tests below use.
class VintrelKeys : public VintrelWindow {
protected:
    // Reads the lamps in the order of kModeLamps, so an index into the result is a place in that
    // table and not a lamp number. One test compares it with a seven-entry vector and has to
    // change if the table grows.
    std::vector<bool> ModeLamps() const
    {
        std::vector<bool> lit;
        for (const int lamp : vintrel::keys::kModeLamps) lit.push_back(window->LampLit(lamp));
        return lit;
    }
    // Lamps 3 to 6 as one row, so a test sees both the lamp that lights and the ones that must go
    // dark. Key 3044 lights the second entry and 3045 the third.
    std::vector<bool> StepLamps() const
    {
        return {window->LampLit(3), window->LampLit(4), window->LampLit(5), window->LampLit(6)};
    }
    // PC key-down through the export the host calls.
    BOOL PcKey(WPARAM key)
    {
        platform::MSG message{window->Handle(), WM_KEYDOWN, key, 1};
        return sysDllPreTranslateMessage(&message);
    }
    // Sends a raw mouse message at the centre of a panel key and returns the window's answer: TRUE
    // when the window took it, FALSE when the host still has to dispatch it.
    BOOL Mouse(UINT message, int controlId)
    {
        // geometry() is in the parent's coordinates; the key's own rect() would put the point near
        // the window's top left corner instead.
        const QPoint centre = window->PanelKey(controlId)->geometry().center();
        platform::MSG msg{window->Handle(), message, MK_LBUTTON, MAKELPARAM(centre.x(), centre.y())};
        return window->PreTranslateMessage(&msg);
    }
    // Opens the page menu and picks soft key id at level.
    void FromMenu(int level, int softKey)
    {
        window->OnCommand(id::kSoftPrevious);
        // The second press picks the level. Another "<" leaves it at 0, where the levels stop, and
        // ">" moves it to 1.
        window->OnCommand(level == 0 ? id::kSoftPrevious : id::kSoftNext);
        window->OnCommand(softKey);
    }
};

// Delivers a left click straight to the widget as Qt events, without the window's
// PreTranslateMessage that Mouse() goes through. sendEvent handles each event before it returns,
// so a test can check the result on its next line.
void Click(QWidget* widget)
{
    const QPointF centre(widget->width() / 2.0, widget->height() / 2.0);
    const QPointF global = widget->mapToGlobal(centre);
    QMouseEvent press(QEvent::MouseButtonPress, centre, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    // The held buttons are NoButton here because Qt reports the state after the event, and the
    // left button is already up.
    QMouseEvent release(QEvent::MouseButtonRelease, centre, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QApplication::sendEvent(widget, &release);
}

// ---- Operator panel ----

TEST_F(VintrelKeys, ModeKeyForTheCurrentModeDoesNothing)
{
    PowerOn();  // JOG
    const auto lamps = ModeLamps();
    // 3036 asks for JOG, the mode PowerOn leaves the controller in.
    window->OnCommand(3036);
    EXPECT_EQ(Calls("conSysModeSelect("), 0);
    EXPECT_EQ(ModeLamps(), lamps);
    // Unpowered controller: no mode key acts.
    conOnPowerOnControllor(0);
    // The log starts empty here so that the count covers the key press alone.
    fakeconClearLog();
    window->OnCommand(3031);
    EXPECT_EQ(Calls("conSysModeSelect("), 0);
}

TEST_F(VintrelKeys, ModeKeysSelectPageLampCaptionAndEcho)
{
    sysPC2VMC(RecordLamp);
    PowerOn();
    // The row order matters: a key for the current mode does nothing, so each row must pick a mode
    // other than the one before it. JOG, the mode after PowerOn, therefore comes last. The echo
    // lists six codes in the order they are sent; EDIT sets none of them to 1.
    const struct {
        int key;
        int mode;
        int page;
        int lamp;  // index into kModeLamps
        const char* caption;
        std::vector<std::string> echo;
    } cases[] = {
        {3031, 0, 2, 0, "EDIT", {"64:0", "66:0", "68:0", "67:0", "69:0", "70:0"}},
        {3032, 2, 1, 1, "AUTO", {"64:1", "66:0", "68:0", "67:0", "69:0", "70:0"}},
        {3033, 1, 2, 2, "MDI", {"64:0", "66:1", "68:0", "67:0", "69:0", "70:0"}},
        {3034, 5, 1, 3, "REF", {"64:0", "66:0", "68:0", "67:0", "69:1", "70:0"}},
        {1044, 7, 1, 4, "HND", {"64:0", "66:0", "68:1", "67:0", "69:0", "70:0"}},
        {3035, 4, 1, 6, "INC", {"64:0", "66:0", "68:0", "67:1", "69:0", "70:0"}},
        {3036, 6, 1, 5, "JOG", {"64:0", "66:0", "68:0", "67:0", "69:0", "70:1"}},
    };
    for (const auto& each : cases) {
        fakeconClearLog();
        // The recorded echoes pile up over presses, and the comparison below is with the whole
        // list.
        Lamps().clear();
        window->OnCommand(each.key);
        EXPECT_TRUE(Logged("conSysModeSelect(" + std::to_string(each.mode) + ")")) << each.key;
        EXPECT_EQ(window->CurrentPage(), each.page) << each.key;
        EXPECT_EQ(window->PageMenuFlag(), 0);
        // All seven start dark and one is set, so a lamp left lit from the previous mode fails the
        // test as well.
        std::vector<bool> expected(7, false);
        expected[static_cast<std::size_t>(each.lamp)] = true;
        EXPECT_EQ(ModeLamps(), expected) << each.key;
        EXPECT_EQ(window->RefCaption().GetCellText(0, 0), QString::fromUtf8(each.caption));
        EXPECT_EQ(Lamps(), each.echo) << each.key;
    }
    // The caption in Chinese for language 0.
    fakeconSetLanguage(0);
    // The loop ended in JOG, so EDIT is a real mode change and the caption is written again in the
    // new language.
    window->OnCommand(3031);
    EXPECT_EQ(window->RefCaption().GetCellText(0, 0), QStringLiteral("编辑"));
}

TEST_F(VintrelKeys, EditClearsTheRunDisplayAndAutoSetsIt)
{
    PowerOn();
    // AUTO goes first so that EDIT has a set flag to clear.
    window->OnCommand(3032);
    EXPECT_TRUE(window->ProgramRunMode());
    window->OnCommand(3031);
    EXPECT_FALSE(window->ProgramRunMode());
    EXPECT_TRUE(window->PrgPage().isVisible());
}

TEST_F(VintrelKeys, StepKeysSelectByModeAndAlwaysMoveTheLitLamp)
{
    sysPC2VMC(RecordLamp);
    PowerOn();  // JOG, X1000 lit
    // In JOG the step keys choose the rapid override: 3044 stands for 25% and lights the second
    // lamp.
    window->OnCommand(3044);
    EXPECT_TRUE(Logged("conSel_25P()"));
    EXPECT_EQ(window->PosPage().InfoGrid().GetCellText(0, 3), QStringLiteral("25%"));
    EXPECT_EQ(StepLamps(), (std::vector<bool>{false, true, false, false}));

    window->OnCommand(3035);  // INC
    fakeconClearLog();
    // In INC the same row of keys chooses a step size, so 3043 selects X1 and not a percentage.
    window->OnCommand(3043);
    EXPECT_TRUE(Logged("conSel_X1()"));

    window->OnCommand(3032);  // AUTO
    fakeconClearLog();
    Lamps().clear();
    // AUTO has no selection for these keys, so no conSel_ call is made, yet the lamp still moves
    // to the third place.
    window->OnCommand(3045);
    EXPECT_EQ(Calls("conSel_"), 0);
    EXPECT_EQ(StepLamps(), (std::vector<bool>{false, false, true, false}));
    // Codes 95 to 98 follow lamps 3 to 6. One press sends all four, zeros included, so the
    // receiver also learns which lamp went out.
    EXPECT_THAT(Lamps(), ElementsAre("95:0", "96:0", "97:1", "98:0"));
}

TEST_F(VintrelKeys, StepKeyInJogWritesTheRapidOverride)
{
    PowerOn();
    // Starting from 50% makes the later change to 0 visible in the cell.
    window->OnCommand(3045);
    EXPECT_EQ(window->PosPage().InfoGrid().GetCellText(0, 3), QStringLiteral("50%"));
    window->OnCommand(3043);
    // The lowest step is shown as a bare 0, without the percent sign the other steps carry.
    EXPECT_EQ(window->PosPage().InfoGrid().GetCellText(0, 3), QStringLiteral("0"));
}

TEST_F(VintrelKeys, SwitchKeysShowTheControllersStateAndEchoTheirLamp)
{
    sysPC2VMC(RecordLamp);
    PowerOn();
    window->OnCommand(3038);  // block skip on, not echoed
    EXPECT_TRUE(window->LampLit(20));
    window->OnCommand(3038);
    EXPECT_FALSE(window->LampLit(20));
    // Still empty after two presses, so the exact match after the next key can hold nothing but
    // the single block echo.
    EXPECT_THAT(Lamps(), IsEmpty());
    window->OnCommand(3039);  // single block, echoed as 71
    EXPECT_TRUE(window->LampLit(19));
    EXPECT_THAT(Lamps(), ElementsAre("71:1"));

    // Unpowered the controller refuses: the lamp shows its answer.
    conOnPowerOnControllor(0);
    window->OnCommand(3040);
    EXPECT_FALSE(window->LampLit(28));
}

TEST_F(VintrelKeys, RapidUnderMachineLockDoesNothing)
{
    PowerOn();
    // conLatheLock works as a toggle: this call locks the machine and the second one below
    // releases it.
    conLatheLock();
    fakeconClearLog();
    window->OnCommand(3026);
    EXPECT_EQ(Calls("conIn_EnableRapid("), 0);
    EXPECT_FALSE(window->LampLit(17));
    conLatheLock();
    window->OnCommand(3026);
    // The log was last cleared while the lock was on, so a count of one also shows that the locked
    // press made no call.
    EXPECT_EQ(Calls("conIn_EnableRapid("), 1);
    EXPECT_TRUE(window->LampLit(17));
}

// The coolant callback captures nothing and cannot reach a test's locals, so its values go into
// this static list. The list outlives a test and has to be cleared at the start of one that uses
// it.
std::vector<int>& CoolantCalls()
{
    static std::vector<int> calls;
    return calls;
}

TEST_F(VintrelKeys, CoolantTellsTheHostBeforeItsLamp)
{
    CoolantCalls().clear();
    sysSetCoolantCallBack([](int on) { CoolantCalls().push_back(on); });
    PowerOn();
    window->OnCommand(3020);
    window->OnCommand(3020);
    // Two presses of the same key report 1 and then 0, and the lamp ends dark in step with the
    // last value.
    EXPECT_THAT(CoolantCalls(), ElementsAre(1, 0));
    EXPECT_FALSE(window->LampLit(32));
}

// PowerOn is not called here: these keys reach the controller without the panel's power.
TEST_F(VintrelKeys, SpindleToolTurretAndResetKeysCallTheController)
{
    const struct {
        int key;
        const char* call;
    } cases[] = {{3009, "conOnRotateMainSpindle(1)"}, {3007, "conOnRotateMainSpindle(2)"},
                 {3008, "conOnRotateMainSpindle(0)"}, {3021, "conOnChangeTool()"},
                 {1045, "conOnRotateTurretCW()"},     {1046, "conOnRotateTurretCCW()"},
                 {3006, "conOnReset()"}};
    for (const auto& each : cases) {
        fakeconClearLog();
        window->OnCommand(each.key);
        // The whole log is matched, so a key that made a second call besides its own would fail.
        EXPECT_THAT(Log(), ElementsAre(each.call)) << each.key;
    }
}

TEST_F(VintrelKeys, FeedOverrideCodesStopAtTheirBounds)
{
    double rate = 0.0;
    // Puts the rate on its lower bound. Code 119 steps down, and at 0.0 it must not even send the
    // unchanged rate.
    conSetFeedrate(&rate);
    fakeconClearLog();
    External(119);
    EXPECT_EQ(Calls("conSetFeedrate("), 0);
    EXPECT_EQ(conGetFeedRate(), 0.0);

    // 1.5 is as far as code 118 steps the rate up. The knob can set more than that, which the next
    // block covers.
    rate = 1.5;
    conSetFeedrate(&rate);
    fakeconClearLog();
    External(118);
    EXPECT_EQ(Calls("conSetFeedrate("), 0);

    // The knob's 2.0 does not grow.
    Send(3034, 20, vintrel::kKnob);
    External(118);
    EXPECT_EQ(conGetFeedRate(), 2.0);
    External(119);
    // One step down from 2.0 gives 1.9, so a rate above the stepping limit is lowered by a normal
    // step and not pulled back to 1.5. The tolerance is there because 0.1 has no exact binary
    // value.
    EXPECT_NEAR(conGetFeedRate(), 1.9, 1e-9);

    // 100% needs the controller's power; the spindle's does not.
    fakeconClearLog();
    External(120);
    EXPECT_EQ(Calls("conSetFeedrate("), 0);
    // Sent while the controller is still off, to show that the spindle's 100% code does not wait
    // for power as code 120 does.
    External(123);
    EXPECT_TRUE(Logged("conSetSpRate(1)"));
    PowerOn();
    External(120);
    EXPECT_EQ(conGetFeedRate(), 1.0);
    External(122);
    // Code 123 had set the spindle rate to 1, so one step down by code 122 gives 0.9.
    EXPECT_NEAR(conGetSpRate(), 0.9, 1e-9);
}

TEST_F(VintrelKeys, AutoCycleStartLoadsTheProgramEvenWithTheControllerOff)
{
    PowerOn();
    // Mode keys need the controller's power, so AUTO is chosen before that power is cut. The
    // panel's own power stays on, and cycle start depends on that one.
    window->OnCommand(3032);  // AUTO
    conOnPowerOnControllor(0);
    fakeconClearLog();
    window->OnCommand(3053);
    EXPECT_TRUE(Logged("conSysGetCode(0)"));
    EXPECT_EQ(Calls("conOnCycStart("), 1);
    EXPECT_TRUE(window->ProgramRunMode());
    // Code 101 is the same key.
    fakeconClearLog();
    External(101);
    EXPECT_EQ(Calls("conOnCycStart("), 1);
}

TEST_F(VintrelKeys, MdiCycleStartHandsTheMdiTextToTheInterpreter)
{
    PowerOn();
    window->OnCommand(3033);
    fakeconClearLog();
    window->OnCommand(3048);
    // MDI text goes in under the fixed program name O0000. The pattern stops after the name and
    // leaves the text itself open.
    EXPECT_EQ(Calls("conSysAnalysis(1, \"O0000\", "), 1);
    EXPECT_EQ(Calls("conOnCycStart("), 1);
    // A running program is not loaded again, but the start still goes out.
    fakeconSetAutoRun(1);
    fakeconClearLog();
    window->OnCommand(3048);
    EXPECT_EQ(Calls("conSysAnalysis("), 0);
    EXPECT_EQ(Calls("conOnCycStart("), 1);
}

TEST_F(VintrelKeys, CycleStartAndFeedHoldNeedThePanelsPower)
{
    // 3048 and 3053 are cycle starts, 3047 and 3052 feed holds. The external codes 101 and 102 for
    // the same actions follow, all without the panel's power.
    for (const int key : {3048, 3053, 3047, 3052}) window->OnCommand(key);
    External(101);
    External(102);
    EXPECT_EQ(Calls("conOnCycStart("), 0);
    EXPECT_EQ(Calls("conOnFeedHold("), 0);
    PowerOn();
    window->OnCommand(3047);
    window->OnCommand(3052);
    External(102);
    // Three holds: one from each of the two keys and one from code 102.
    EXPECT_EQ(Calls("conOnFeedHold("), 3);
}

// ---- External codes ----

TEST_F(VintrelKeys, ExternalCodeFourTypesYOrVWithShiftOncePerPress)
{
    PowerOn();
    window->OnCommand(vintrel::kPrgKey);
    External(4, 1);
    // The release must add nothing; acting on both edges would type "YY".
    External(4, 0);
    EXPECT_EQ(KeyIn(), QStringLiteral("Y"));
    External(41);
    // Shift stays on after its own key is released. The next character uses it up, so code 4 then
    // types V and clears it.
    External(41, 0);
    EXPECT_TRUE(window->ShiftOn());
    External(4);
    EXPECT_EQ(KeyIn(), QStringLiteral("YV"));
    EXPECT_FALSE(window->ShiftOn());
    External(42);  // CAN
    EXPECT_EQ(KeyIn(), QStringLiteral("Y"));
}

TEST_F(VintrelKeys, ExternalJogCodesFollowThePressedByte)
{
    // Runs without power: a press starts the travel and the release stops it. Code 89 gets no
    // release, so the log holds a single stop.
    External(84, 1);
    External(84, 0);
    External(89, 1);
    EXPECT_THAT(Log(), ElementsAre("conOnTravelAxis(0, 0)", "conStopTravelAxis(1)", "conOnTravelAxis(2, 1)"));
    fakeconClearLog();
    External(92);
    // Code 92 acts on the press alone; its release adds no entry to the log.
    External(92, 0);
    External(75);
    External(82);
    EXPECT_THAT(Log(), ElementsAre("conOnRotateMainSpindle(1)", "conOnReset()", "conOnChangeTool()"));
}

TEST_F(VintrelKeys, ExternalPowerAndModeCodes)
{
    // The pressed byte is 0, so this is a release and must not switch the panel on.
    External(99, 0);
    EXPECT_FALSE(window->PanelPowerOn());
    External(99);
    EXPECT_TRUE(window->PanelPowerOn());
    External(65);  // EDIT
    EXPECT_EQ(window->CurrentPage(), 2);
    External(100);
    EXPECT_FALSE(window->PanelPowerOn());
}

// ---- Keypad ----

TEST_F(VintrelKeys, ParPageTypesDigitsOnly)
{
    PowerOn();
    window->OnCommand(vintrel::kParKey);
    // Tries the three ways in: panel keys, PC letters and digits, and the numeric pad. The digits
    // 2, 7 and 4 are kept, while "O", "A" and "/" are dropped, which leaves "274".
    window->OnCommand(2035);  // "2"
    window->OnCommand(2008);  // "O"
    PcKey('7');
    PcKey('A');
    PcKey(VK_NUMPAD0 + 4);
    PcKey(VK_DIVIDE);
    EXPECT_EQ(KeyIn(), QStringLiteral("274"));
}

TEST_F(VintrelKeys, StarNeedsTheShiftFlagAndPagesTwoAndThree)
{
    PowerOn();
    window->OnCommand(vintrel::kPrgKey);
    // Without shift the key types nothing at all, not some other character.
    window->OnCommand(1041);
    EXPECT_EQ(KeyIn(), QString());
    window->OnCommand(id::kShift);
    window->OnCommand(1041);
    EXPECT_EQ(KeyIn(), QStringLiteral("*"));
    // Typing the star uses the shift up, so it has to be set again for each star.
    EXPECT_FALSE(window->ShiftOn());
    window->OnCommand(vintrel::kOftKey);
    // Emptied so that a star typed on the previous page cannot satisfy the check on this one.
    window->InputLine().Clear();
    window->OnCommand(id::kShift);
    window->OnCommand(1041);
    EXPECT_EQ(KeyIn(), QStringLiteral("*"));
    window->OnCommand(vintrel::kSetKey);
    window->InputLine().Clear();
    window->OnCommand(id::kShift);
    window->OnCommand(1041);
    EXPECT_EQ(KeyIn(), QString());
    // The shift is used up here too, although the SET page refused the star.
    EXPECT_FALSE(window->ShiftOn());
}

TEST_F(VintrelKeys, ShiftTwiceTypesTheFirstLegend)
{
    PowerOn();
    window->OnCommand(vintrel::kPrgKey);
    window->OnCommand(id::kShift);
    // The second press cancels the first, so key 2013 gives its unshifted X.
    window->OnCommand(id::kShift);
    EXPECT_FALSE(window->ShiftOn());
    window->OnCommand(2013);
    EXPECT_EQ(KeyIn(), QStringLiteral("X"));
}

TEST_F(VintrelKeys, SlashReachesTheKeyInLineOnPagesTwoThreeAndSix)
{
    PowerOn();
    for (const int pageKey : {vintrel::kPrgKey, vintrel::kOftKey, vintrel::kSetKey}) {
        window->OnCommand(pageKey);
        window->InputLine().Clear();
        // The keypad's slash and the PC keyboard's take the same path, so each accepting page ends
        // up with two of them.
        window->OnCommand(2026);
        PcKey(VK_DIVIDE);
        EXPECT_EQ(KeyIn(), QStringLiteral("//")) << pageKey;
    }
    // The POS page is the counter-example: both slashes are dropped there.
    window->OnCommand(vintrel::kPosKey);
    window->InputLine().Clear();
    window->OnCommand(2026);
    PcKey(VK_DIVIDE);
    EXPECT_EQ(KeyIn(), QString());
}

TEST_F(VintrelKeys, PcKeysAreAlwaysTakenAndEndInTheKeypadsKeys)
{
    PowerOn();
    window->OnCommand(vintrel::kPrgKey);
    EXPECT_EQ(PcKey('G'), TRUE);
    EXPECT_EQ(PcKey('1'), TRUE);
    EXPECT_EQ(PcKey(VK_OEM_1), TRUE);   // EOB
    EXPECT_EQ(PcKey(VK_OEM_PERIOD), TRUE);
    EXPECT_EQ(KeyIn(), QStringLiteral("G1;."));
    EXPECT_EQ(PcKey(VK_BACK), TRUE);
    EXPECT_EQ(KeyIn(), QStringLiteral("G1;"));
    // F5 types nothing, but the window still reports it as taken so that the host does not act on
    // it.
    EXPECT_EQ(PcKey(VK_F1 + 4), TRUE);
    // A key-up is taken as well. It must leave the text alone, or each PC key would type twice.
    platform::MSG other{window->Handle(), WM_KEYUP, 'G', 0};
    EXPECT_EQ(sysDllPreTranslateMessage(&other), TRUE);
    EXPECT_EQ(KeyIn(), QStringLiteral("G1;"));
}

TEST_F(VintrelKeys, InsertAndInputWithTheMenuOpenEmptyTheKeyInLine)
{
    PowerOn();
    window->OnCommand(vintrel::kPrgKey);
    window->OnCommand(2008);
    window->OnCommand(id::kSoftPrevious);
    ASSERT_EQ(window->PageMenuFlag(), 1);
    window->OnCommand(id::kInsert);
    QString shown;
    window->InputLine().GetText(shown);
    EXPECT_EQ(shown, QString());
    window->InputLine().Clear();
    // The character is put straight into the line, so INPUT has something to empty.
    window->InputLine().AddChar(QLatin1Char('5'));
    window->OnCommand(id::kInput);
    window->InputLine().GetText(shown);
    EXPECT_EQ(shown, QString());
}

// ---- Soft keys ----

TEST_F(VintrelKeys, MenuLevelsStayWithinZeroAndOne)
{
    PowerOn();
    window->OnCommand(id::kSoftPrevious);  // opens the menu at level 0
    EXPECT_EQ(window->CurrentPage(), 0);
    // Already at the lowest level, so a second "<" changes nothing.
    window->OnCommand(id::kSoftPrevious);
    EXPECT_EQ(window->PageMenuLevel(), 0);
    EXPECT_EQ(window->SoftKeyBar().Label(1), QStringLiteral(" POS "));
    window->OnCommand(id::kSoftNext);
    // The same at the upper end: the second ">" stays at level 1, where the first soft key reads
    // ALM.
    window->OnCommand(id::kSoftNext);
    EXPECT_EQ(window->PageMenuLevel(), 1);
    EXPECT_EQ(window->SoftKeyBar().Label(1), QStringLiteral(" ALM "));
    // MAC has no page: the menu stays open.
    window->OnCommand(2005);
    EXPECT_EQ(window->PageMenuFlag(), 1);
    EXPECT_EQ(window->CurrentPage(), 0);
    window->OnCommand(id::kSoftPrevious);
    EXPECT_EQ(window->PageMenuLevel(), 0);
}

TEST_F(VintrelKeys, MenuChoicesShowTheirPages)
{
    PowerOn();
    FromMenu(0, 2005);
    EXPECT_EQ(window->CurrentPage(), 4);
    EXPECT_EQ(window->PageMenuFlag(), 0);
    EXPECT_TRUE(window->ParPage().isVisible());
    EXPECT_FALSE(window->PosPage().isVisible());
    // As the PAR key does: the selection caption in the key-in line.
    EXPECT_TRUE(window->InputLine().isVisible());
    QString caption;
    window->InputLine().GetText(caption);
    EXPECT_TRUE(caption.startsWith(QString::fromUtf8("序号"))) << caption.toStdString();

    // The same soft key leads to different pages by level: 2003 opens page 2 at level 0 and page 5
    // at level 1. Page 8 can be reached from both levels.
    const struct {
        int level;
        int key;
        int page;
    } cases[] = {{0, 2002, 1}, {0, 2003, 2}, {0, 2004, 3}, {0, 2006, 8},
                 {1, 2002, 8}, {1, 2003, 5}, {1, 2004, 6}, {1, 2006, 7}};
    for (const auto& each : cases) {
        FromMenu(each.level, each.key);
        EXPECT_EQ(window->CurrentPage(), each.page) << each.key;
        // The loop compares page objects and not numbers, because page 8 lies outside its range of
        // 1 to 7. Whatever PageFor returns for 8, no other page may stay visible.
        CVintrelPage* shown = window->PageFor(each.page);
        for (int page = 1; page <= 7; ++page)
            EXPECT_EQ(window->PageFor(page)->isVisible(), window->PageFor(page) == shown) << each.page << page;
    }
    // Soft keys 2002 - 2006 need the controller's power; "<" does not.
    conOnPowerOnControllor(0);
    // The menu still opens and sets page 0; the soft key after it is ignored, so the page stays 0.
    window->OnCommand(id::kSoftPrevious);
    window->OnCommand(2002);
    EXPECT_EQ(window->CurrentPage(), 0);
}

TEST_F(VintrelKeys, PosSoftKeysSwitchTheViewAndDisplayMode)
{
    PowerOn();
    const struct {
        int key;
        int view;
        const char* mode;
    } cases[] = {{2003, 1, "conSetPosDisplayMode(5)"},
                 {2004, 2, "conSetPosDisplayMode(2)"},
                 {2005, 0, "conSetPosDisplayMode(1)"},
                 {2002, 3, "conSetPosDisplayMode(5)"}};
    for (const auto& each : cases) {
        // Views 1 and 3 both ask for display mode 5, so the log must be emptied for each key, and
        // m_view is what tells the two apart.
        fakeconClearLog();
        window->OnCommand(each.key);
        EXPECT_EQ(window->PosPage().m_view, each.view);
        EXPECT_TRUE(Logged(each.mode)) << each.key;
    }
}

TEST_F(VintrelKeys, SetWorkSoftKeyFirstOnlyChoosesTheView)
{
    PowerOn();
    FromMenu(1, 2004);  // SET from the menu: sub-view 0
    // Set by hand so that the first press starts from a known sub-view.
    window->SetPage()->m_subView = 0;
    window->OnCommand(2004);
    EXPECT_EQ(window->SetPage()->m_subView, 3);
    EXPECT_FALSE(window->InputLine().isVisible());
    // Cleared between the presses, so the display mode call below can come from the second one
    // alone. That press finds sub-view 3 already chosen and opens the key-in line.
    fakeconClearLog();
    window->OnCommand(2004);
    EXPECT_TRUE(window->InputLine().isVisible());
    EXPECT_TRUE(Logged("conSetPosDisplayMode(5)"));
    // Leaving by "<" resets it.
    window->OnCommand(id::kSoftPrevious);
    EXPECT_EQ(window->SetPage()->m_subView, 0);
}

// ---- Mouse ----

TEST_F(VintrelKeys, AxisKeysTravelWhileHeldOnlyWithThePanelsPower)
{
    fakeconSetController(1);
    // The window takes the message although the panel is off. It must do so without starting the
    // axis.
    EXPECT_EQ(Mouse(WM_LBUTTONDOWN, 3025), TRUE);
    EXPECT_EQ(Calls("conOnTravelAxis("), 0);
    PowerOn();
    EXPECT_EQ(Mouse(WM_LBUTTONDOWN, 3029), TRUE);
    EXPECT_EQ(Mouse(WM_LBUTTONUP, 3029), TRUE);
    EXPECT_EQ(Mouse(WM_LBUTTONDOWN, 3015), TRUE);
    EXPECT_EQ(Mouse(WM_LBUTTONUP, 3015), TRUE);
    // Each of the four messages asks for the controller once before it acts. 3015 is a spindle key
    // handled in the same way: it turns while held, and its release stops the axis and then the
    // spindle.
    EXPECT_THAT(Log(), ElementsAre("conGetController()", "conOnTravelAxis(1, 1)", "conGetController()",
                                   "conStopTravelAxis(1)", "conGetController()", "conOnRotateMainSpindle(1)",
                                   "conGetController()", "conStopTravelAxis(1)", "conOnRotateMainSpindle(0)"));
    // Without a controller the host dispatches the click itself.
    fakeconSetController(0);
    EXPECT_EQ(Mouse(WM_LBUTTONDOWN, 3025), FALSE);
}

TEST_F(VintrelKeys, ClicksWaitForThePanelsPowerExceptThePowerKeys)
{
    // Both clicks come before the panel has power and must be lost; 3039 would otherwise call
    // conSbk.
    Click(window->PanelKey(3039));
    Click(window->PanelKey(vintrel::kPrgKey));
    EXPECT_EQ(Calls("conSbk("), 0);
    // This button has to work with the power off, or the panel could not be switched on with the
    // mouse.
    Click(window->BitmapButton(vintrel::kPowerOnButton));
    EXPECT_TRUE(window->PanelPowerOn());
    fakeconClearLog();
    Click(window->PanelKey(3039));
    EXPECT_EQ(Calls("conSbk("), 1);
    Click(window->PanelKey(2041));
    EXPECT_EQ(window->CurrentPage(), 2);
    Click(window->BitmapButton(vintrel::kCycleStartButton));
    Click(window->BitmapButton(vintrel::kCycleStopButton));
    EXPECT_EQ(Calls("conOnCycStart("), 1);
    EXPECT_EQ(Calls("conOnFeedHold("), 1);
}

}  // namespace
