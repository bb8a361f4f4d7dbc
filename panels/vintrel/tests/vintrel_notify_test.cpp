// The controller's notifications to the Vintrel window: position texts to
// the first visible page and back to the controller's pool, the running
// values in the POS page's grids, lamps, the cycle buttons' pictures, the
// sequence number and the knob.
#include "system/position_routing.h"
#include "system/vintrel_ids.h"
#include "vintrel_window_fixture.h"

#include <controllor/messages.h>

#include <gmock/gmock.h>

#include <cstdint>
#include <random>

using testing::ElementsAre;
using testing::IsEmpty;
using namespace vintrel_test;

namespace {

// Packs a text's address into the integer message parameter. The fake counts frees by address, so
// the window has to hand back this same pointer and not a copy of the text.
LPARAM TextParam(wchar_t* text)
{
    return static_cast<LPARAM>(reinterpret_cast<std::uintptr_t>(text));
}

// A page that records the position texts it is given.
class RecordingPage : public CVintrelPage {
public:
    explicit RecordingPage(QWidget* parent) : CVintrelPage(0) { setParent(parent); }
    void ShowAbsolute(int axis, const QString& text) override { Record("abs", axis, text); }
    void ShowRelative(int axis, const QString& text) override { Record("rel", axis, text); }
    void ShowDistanceToGo(int axis, const QString& text) override { Record("dist", axis, text); }
    void ShowMachine(int axis, const QString& text) override { Record("mac", axis, text); }
    std::vector<std::string> calls;

private:
    // Joins kind, axis and text with single spaces and keeps the text's own padding: axis 2 with "
    // 12.500" is stored as "abs 2    12.500", four spaces before the number.
    void Record(const char* kind, int axis, const QString& text)
    {
        calls.push_back(std::string(kind) + " " + std::to_string(axis) + " " + text.toStdString());
    }
};

class VintrelNotify : public VintrelWindow {};

TEST(VintrelNotifyRouting, FirstVisiblePageInOrderGetsTheKindItsOperationShows)
{
    // This test builds plain widgets without the window fixture, and Qt needs an application
    // object before the first QWidget.
    testing_support::ensureWidgetApplication();
    QWidget parent;
    // Declared after the parent so that they are destroyed before it. A parent that went first
    // would delete its children, and these live on the stack.
    RecordingPage pos(&parent), prg(&parent), offset(&parent), set(&parent);
    // A child does not count as visible until its parent is shown, so without this each lookup
    // would return null.
    parent.show();
    for (RecordingPage* page : {&pos, &prg, &offset, &set}) page->hide();
    EXPECT_EQ(vintrel::FirstVisible({&pos, &prg, &offset, &set}), nullptr);
    set.show();
    // Shown after the SET page but listed before it: the order of the list decides, not the order
    // of showing.
    prg.show();
    EXPECT_EQ(vintrel::FirstVisible({&pos, &prg, &offset, &set}), &prg);
    pos.show();
    EXPECT_EQ(vintrel::FirstVisible({&pos, &prg, &offset, &set}), &pos);

    const struct {
        UINT message;
        const char* kind;
    } kinds[] = {{WM_CON_POS_ABSOLUTE, "abs"},
                 {WM_CON_POS_RELATIVE, "rel"},
                 {WM_CON_POS_DISTANCE_TO_GO, "dist"},
                 {WM_CON_POS_MACHINE, "mac"}};
    for (const auto& each : kinds) {
        prg.calls.clear();
        vintrel::ShowPosition(prg, *vintrel::PositionKindOf(each.message), 2, QStringLiteral("   12.500"));
        EXPECT_THAT(prg.calls, ElementsAre(std::string(each.kind) + " 2    12.500")) << each.message;
    }
    // Neither message has a position kind, so the result is empty. It has to be tested before it
    // is dereferenced as in the loop above.
    EXPECT_FALSE(vintrel::PositionKindOf(WM_CON_POS_SPARE));
    EXPECT_FALSE(vintrel::PositionKindOf(WM_CON_RUN_TIME));
}

TEST_F(VintrelNotify, PositionWithNoPositionPageVisibleOnlyFreesItsText)
{
    // Unpowered: every page is hidden.
    wchar_t texts[5][16] = {L"    1.000", L"    2.000", L"    3.000", L"    4.000", L"    5.000"};
    // The spare message is included: it has nothing to show, but its text must go back to the pool
    // like the others.
    const UINT messages[] = {WM_CON_POS_ABSOLUTE, WM_CON_POS_RELATIVE, WM_CON_POS_DISTANCE_TO_GO, WM_CON_POS_MACHINE,
                             WM_CON_POS_SPARE};
    for (int n = 0; n < 5; ++n) Send(messages[n], 1, TextParam(texts[n]));
    for (auto& text : texts) EXPECT_EQ(fakeconFreeCount(text), 1);
    EXPECT_EQ(Calls("conFree("), 5);
}

TEST_F(VintrelNotify, EveryPooledTextIsFreedExactlyOnceOverARandomScript)
{
    // A fixed seed repeats the same script on each run of a build, so a failure can be reproduced.
    std::mt19937 random(59);
    // Keeps each buffer alive to the end. If one were released early, a later text could get the
    // same address and the two free counts would merge.
    std::vector<std::unique_ptr<wchar_t[]>> posted;
    auto pooled = [&posted] {
        posted.push_back(std::make_unique<wchar_t[]>(12));
        wcscpy(posted.back().get(), L"   -0.125");
        return TextParam(posted.back().get());
    };
    const UINT positionMessages[] = {WM_CON_POS_ABSOLUTE, WM_CON_POS_RELATIVE, WM_CON_POS_DISTANCE_TO_GO,
                                     WM_CON_POS_SPARE, WM_CON_POS_MACHINE};
    for (int step = 0; step < 400; ++step) {
        // Cases 0 to 4 change the power, the page or the menu, so that texts arrive in many window
        // states. The default takes both 6 and 7, about a quarter of the steps.
        switch (random() % 8) {
        case 0: window->OnPowerOnKey(); break;
        case 1: window->OnPowerOffKey(); break;
        case 2: window->OnCommand(vintrel::kPrgKey); break;
        case 3: window->OnCommand(vintrel::kSetKey); break;
        case 4: window->OnCommand(vintrel::keys::id::kSoftPrevious); break;
        case 5: {
            // This message carries two texts, one in each parameter, and both have to be freed.
            const LPARAM runTime = pooled();
            Send(WM_CON_RUN_TIME, static_cast<WPARAM>(pooled()), runTime);
            break;
        }
        default: Send(positionMessages[random() % 5], random() % 3, pooled()); break;
        }
    }
    // Guards against a script that posts too little to prove anything. About 200 texts are
    // expected: 100 from the default case and two from each of some 50 run time messages.
    ASSERT_GT(posted.size(), 100u);
    int freedOnce = 0;
    for (const auto& text : posted) freedOnce += fakeconFreeCount(text.get()) == 1 ? 1 : 0;
    EXPECT_EQ(freedOnce, static_cast<int>(posted.size()));
    // The total must match too, which rules out frees of pointers that were never posted.
    EXPECT_EQ(Calls("conFree("), static_cast<int>(posted.size()));
}

TEST_F(VintrelNotify, RunTimeSpindleToolPartCountAndFeedFillThePosGrids)
{
    CVintrelPos& pos = window->PosPage();
    wchar_t runTime[] = L"0H02M05S", cycleTime[] = L"0H00M42S";
    // The first parameter holds the run time for row 1 and the second the cycle time for row 2.
    Send(WM_CON_RUN_TIME, reinterpret_cast<std::uintptr_t>(runTime), TextParam(cycleTime));
    EXPECT_EQ(pos.InfoGrid().GetCellText(1, 1), QStringLiteral("0H02M05S"));
    EXPECT_EQ(pos.InfoGrid().GetCellText(2, 1), QStringLiteral("0H00M42S"));
    EXPECT_EQ(fakeconFreeCount(runTime), 1);
    EXPECT_EQ(fakeconFreeCount(cycleTime), 1);

    // The tool is the low byte.
    Send(WM_CON_SPINDLE_TOOL, 1200, 0x105);
    EXPECT_EQ(pos.SummaryGrid().GetCellText(3, 1), QStringLiteral(" 1200"));
    EXPECT_EQ(pos.SummaryGrid().GetCellText(4, 1), QStringLiteral("    5"));
    EXPECT_EQ(pos.InfoGrid().GetCellText(3, 1), QStringLiteral("    5"));

    // The count is the low 16 bits, signed.
    Send(WM_CON_PART_COUNT, 0x1FFFF);
    EXPECT_EQ(pos.InfoGrid().GetCellText(1, 3), QStringLiteral("-1"));
    EXPECT_EQ(pos.InfoGrid().GetCellText(2, 3), QStringLiteral("-1"));
    Send(WM_CON_PART_COUNT, 17);
    EXPECT_EQ(pos.InfoGrid().GetCellText(2, 3), QStringLiteral("17"));

    // The feed comes in thousandths: 123456 is 123.456, shown as 123 in the summary and rounded to
    // 123.46 in the other two grids.
    Send(WM_CON_ACTUAL_FEED, 123456);
    EXPECT_EQ(pos.SummaryGrid().GetCellText(1, 1), QStringLiteral("123"));
    EXPECT_EQ(pos.InfoGrid().GetCellText(0, 1), QStringLiteral("123.46"));
    EXPECT_EQ(pos.LargeGrid().GetCellText(5, 1), QStringLiteral("123.46"));
}

TEST_F(VintrelNotify, SpindleStateLightsItsLampAndEchoesTheThree)
{
    sysPC2VMC(RecordLamp);
    // State 4 lights none of the three lamps, and 0x101 acts as state 1 because the low byte
    // decides.
    const struct {
        WPARAM state;
        bool ccw, stop, cw;
    } cases[] = {{1, false, false, true}, {2, true, false, false}, {0, false, true, false}, {4, false, false, false},
                 {0x101, false, false, true}};
    for (const auto& each : cases) {
        Send(WM_CON_SPINDLE_STATE, each.state);
        EXPECT_EQ(window->LampLit(21), each.ccw) << each.state;
        EXPECT_EQ(window->LampLit(22), each.stop) << each.state;
        EXPECT_EQ(window->LampLit(23), each.cw) << each.state;
    }
    // Five messages with three echoes each: the lamps are sent with each message, whether or not
    // they changed.
    EXPECT_EQ(Lamps().size(), 15u);
    // Without a callback nothing goes out.
    sysPC2VMC(nullptr);
    Lamps().clear();
    Send(WM_CON_SPINDLE_STATE, 1);
    Send(WM_CON_REF_LAMP, 0, 1);
    EXPECT_THAT(Lamps(), IsEmpty());
    sysPC2VMC(RecordLamp);
    // With the callback back in place, a first parameter of 1 goes out as code 106 and the second
    // parameter is the lamp's state.
    Send(WM_CON_REF_LAMP, 1, 1);
    EXPECT_THAT(Lamps(), ElementsAre("106:1"));
}

TEST_F(VintrelNotify, CycleStateSwitchesLampsAndButtonPictures)
{
    CVintrelBitmapButton* start = window->BitmapButton(vintrel::kCycleStartButton);
    CVintrelBitmapButton* stop = window->BitmapButton(vintrel::kCycleStopButton);
    PowerOn();
    // While a cycle runs, the start button has its lit pictures and the stop button its dark ones.
    // The stop button's pairs are numbered the other way round: released 1209, pressed 1208.
    Send(WM_CON_CYCLE_STATE, 1);
    EXPECT_FALSE(window->LampLit(36));
    EXPECT_TRUE(window->LampLit(37));
    EXPECT_EQ(start->ReleasedBitmap(), 1206u);
    EXPECT_EQ(start->PressedBitmap(), 1207u);
    EXPECT_EQ(stop->ReleasedBitmap(), 1209u);
    EXPECT_EQ(stop->PressedBitmap(), 1208u);

    // Stopped while powered: feed hold lit, the lit cycle-stop pictures.
    Send(WM_CON_CYCLE_STATE, 0, 1);
    EXPECT_TRUE(window->LampLit(36));
    EXPECT_FALSE(window->LampLit(37));
    EXPECT_EQ(start->ReleasedBitmap(), 1204u);
    EXPECT_EQ(start->PressedBitmap(), 1205u);
    EXPECT_EQ(stop->ReleasedBitmap(), 1211u);
    EXPECT_EQ(stop->PressedBitmap(), 1210u);

    // A stop with the controller off lights neither lamp, and the stop button goes back to its
    // dark picture 1209.
    conOnPowerOnControllor(0);
    Send(WM_CON_CYCLE_STATE, 0);
    EXPECT_FALSE(window->LampLit(36));
    EXPECT_FALSE(window->LampLit(37));
    EXPECT_EQ(stop->ReleasedBitmap(), 1209u);
}

TEST_F(VintrelNotify, MCodeShowsInTheSummaryAndOnlyM8AndM9SwitchTheCoolantLamp)
{
    CVintrelPos& pos = window->PosPage();
    // M3 comes once with the coolant lamp dark and once with it lit, since it must leave both
    // states as they are.
    Send(WM_CON_MCODE, 3);
    EXPECT_FALSE(window->LampLit(32));
    EXPECT_EQ(pos.SummaryGrid().GetCellText(2, 1), QStringLiteral("3"));
    // 0x108 has the low byte 8, which both lights the lamp and appears in the summary.
    Send(WM_CON_MCODE, 0x108);  // the low byte: M8
    EXPECT_TRUE(window->LampLit(32));
    EXPECT_EQ(pos.SummaryGrid().GetCellText(2, 1), QStringLiteral("8"));
    Send(WM_CON_MCODE, 3);
    EXPECT_TRUE(window->LampLit(32));
    Send(WM_CON_MCODE, 9);
    EXPECT_FALSE(window->LampLit(32));
}

TEST_F(VintrelNotify, SequenceNumberShowsOnlyInMemoryAndEditModes)
{
    PowerOn();  // JOG
    const QString before = window->TitleCell(2);
    Send(WM_CON_SEQUENCE_NUMBER, 42);
    EXPECT_EQ(window->TitleCell(2), before);
    // Changes the controller's mode without a key press, so the window has to ask for the mode
    // when the number arrives.
    fakeconSetMode(2);
    Send(WM_CON_SEQUENCE_NUMBER, 42);
    // The number is padded with zeros to five digits.
    EXPECT_EQ(window->TitleCell(2), QStringLiteral("N00042"));
    fakeconSetMode(0);
    Send(WM_CON_SEQUENCE_NUMBER, 7);
    EXPECT_EQ(window->TitleCell(2), QStringLiteral("N00007"));
}

TEST_F(VintrelNotify, KnobPositionSetsTheDecimalFeedOverrideOnlyFromTheKnob)
{
    Send(3034, 7, vintrel::kKnob);
    // An exact comparison works if the position is divided by ten: 7 / 10.0 is the same double as
    // 0.7, while 7 * 0.1 is not.
    EXPECT_EQ(conGetFeedRate(), 0.7);
    Send(3034, 20, vintrel::kKnob);
    EXPECT_EQ(conGetFeedRate(), 2.0);
    fakeconClearLog();
    // One step past the top, another control's id and a negative position: all three must leave
    // the rate unsent.
    Send(3034, 21, vintrel::kKnob);
    Send(3034, 5, vintrel::kKnob + 1);
    Send(3034, static_cast<WPARAM>(-1), vintrel::kKnob);
    EXPECT_EQ(Calls("conSetFeedrate("), 0);
}

TEST_F(VintrelNotify, ProgramTextAndCurrentLineReachBothProgramViews)
{
    // The address of this local serves as the key under which the program is analysed and its word
    // table fetched again.
    int buffer = 0;
    conSysAnalysis(&buffer, L"O0001", L"G00 X1.\nG01 Y2. F100\nM30\n");
    ProgramWordTable* table = conSysGetCode(&buffer);
    // The stand-in pages place nothing: the views get room for the lines.
    window->PosPage().ProgramView().setGeometry(0, 0, 380, 200);
    window->PrgPage().ProgramView().setGeometry(0, 0, 380, 200);
    Send(WM_CON_PROGRAM_TEXT, reinterpret_cast<std::uintptr_t>(table));
    PowerOn();  // POS shown, PRG hidden
    // Lines count from 0, so 2 is the M30 line. Only the visible page follows it: the POS view
    // moves and the hidden PRG view stays at 0.
    Send(WM_CON_CURRENT_LINE, 2);
    int line = -1, word = -1;
    window->PosPage().ProgramView().GetCursor(&line, &word);
    EXPECT_EQ(line, 2);
    window->PrgPage().ProgramView().GetCursor(&line, &word);
    EXPECT_EQ(line, 0);
    window->OnCommand(vintrel::kPrgKey);
    // With PRG now in front, the next notification moves its cursor.
    Send(WM_CON_CURRENT_LINE, 1);
    window->PrgPage().ProgramView().GetCursor(&line, &word);
    EXPECT_EQ(line, 1);
}

TEST_F(VintrelNotify, PendantRequestsRunCycleStartAndFeedHoldOnlyWhilePowered)
{
    // Sent before power-on, both requests must be dropped. The counts of one at the end belong to
    // the pair sent afterwards.
    Send(WM_CON_CYCLE_START_REQUEST);
    Send(WM_CON_FEED_HOLD_REQUEST);
    EXPECT_EQ(Calls("conOnCycStart("), 0);
    EXPECT_EQ(Calls("conOnFeedHold("), 0);
    PowerOn();
    Send(WM_CON_CYCLE_START_REQUEST);
    Send(WM_CON_FEED_HOLD_REQUEST);
    EXPECT_EQ(Calls("conOnCycStart("), 1);
    EXPECT_EQ(Calls("conOnFeedHold("), 1);
}

}  // namespace
