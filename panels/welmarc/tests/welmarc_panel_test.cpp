// The Welmarc machine keys against the fake controller and a recording
// window: conditions, lamps, override texts, power and cycle start.
#include "panel/operator_panel.h"

#include "recording_operator_screen.h"
#include "softkeys/welmarc_controller.h"

#include <gtest/gtest.h>

namespace {

using namespace welmarc;
using namespace welmarc_test;
namespace key = welmarc::operator_key;

// Mode numbers in the form fakeconSetMode and conSysModeCmp take. kMem is also the 2 in the logged
// conSysModeSelect(2).
constexpr int kMdi = 1, kMem = 2, kInc = 4, kJog = 6;

// One panel wired to a recording screen and a controller object, built anew for each test. A test
// presses keys through the panel, then reads what was written to the screen and which calls the
// fake controller logged. The members are initialised in the order declared, so screen and
// controller must stay above panel, which is constructed from them.
class OperatorPanel : public ::testing::Test {
protected:
    // The log is cleared last, so that the power-on call made here does not show up when a test
    // asks what its keys called.
    void SetUp() override {
        fakeconReset();
        conOnPowerOnControllor(1);
        fakeconClearLog();
    }

    // A press counts as taken even when it changes nothing, such as one at a cap or one the
    // controller refuses.
    void Press(int id, int times = 1) {
        for (int i = 0; i < times; ++i) EXPECT_TRUE(panel.OnCommand(id));
    }
    // The rate is a fraction. Rounding matters because 0.0999 times 100 would be cut to 9 where 10
    // is meant.
    int Percent(Override which) { return static_cast<int>(std::lround(controller.OverrideRate(which) * 100)); }

    RecordingOperatorScreen screen;
    ConController controller;
    WelmarcOperatorPanel panel{screen, controller};
};

TEST_F(OperatorPanel, OverridesStopAtTheirCapsAndShowTheirPercentage) {
    struct Case {
        const char* name;
        Override which;
        int key;
        int presses;
        int percent;
        int panelCell;
        int statusCell;
    };
    // The counts run past the limits on purpose. Nine feed presses down leave 10 per cent, so the
    // tenth reaches 0 and the other fifteen of the 25 must hold it there.
    const Case cases[] = {
        {"spindle +", Override::Spindle, key::SpindlePlus, 8, 150, 736, 8},
        {"rapid +", Override::Rapid, key::RapidPlus, 3, 100, 738, 6},
        {"feed +", Override::Feed, key::FeedPlus, 12, 200, 737, 4},
        {"feed -", Override::Feed, key::FeedMinus, 25, 0, 737, 4},
        {"spindle -", Override::Spindle, key::SpindleMinus, 12, 0, 736, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cases share one controller, and feed + leaves 200 per cent behind, so each starts again
        // from 100.
        controller.SetOverrideRate(c.which, 1.0);
        Press(c.key, c.presses);
        EXPECT_EQ(Percent(c.which), c.percent);
        const QString text = QStringLiteral("%") + QString::number(c.percent);
        EXPECT_EQ(screen.panelCells[c.panelCell], text);
        EXPECT_EQ(screen.statusCells[c.statusCell], text);
        // Finds the 100 per cent key beside the pressed one: an id with remainder 2 looks one up,
        // another looks one down, so 584 and 586 both give 585. Its lamp is expected lit at
        // exactly 100, which here is the rapid case.
        EXPECT_EQ(screen.lamps[c.key + (c.key % 3 == 2 ? 1 : -1)], c.percent == 100);
    }
}

TEST_F(OperatorPanel, SpindlePlusFrom140GivesAndKeeps150) {
    controller.SetOverrideRate(Override::Spindle, 1.4);
    Press(key::SpindlePlus);
    EXPECT_EQ(screen.panelCells[736], "%150");
    Press(key::SpindlePlus);
    EXPECT_EQ(screen.panelCells[736], "%150");
    EXPECT_EQ(screen.statusCells[8], "%150");

    Press(key::Spindle100);
    EXPECT_EQ(screen.panelCells[736], "%100");
    EXPECT_TRUE(screen.lamps[key::Spindle100]);
}

TEST_F(OperatorPanel, DownwardStepsStayOnWholePercentages) {
    // Single-precision fractions read back just under the percentage.
    for (int i = 0; i < 9; ++i) Press(key::FeedMinus);
    // Nine steps from 100. Cutting instead of rounding could show %9 here.
    EXPECT_EQ(screen.panelCells[737], "%10");
    EXPECT_EQ(Percent(Override::Feed), 10);
}

// The feed value is read from cell 729 as text and written back with three decimals: 500 goes up
// by 180 to 680, then down again. At 200 per cent the press cannot raise the override, so the
// value must not move either.
TEST_F(OperatorPanel, FeedKeysMoveTheFeedValueUnlessLimited) {
    screen.panelCells[729] = QStringLiteral("500.000");
    Press(key::FeedPlus);
    EXPECT_EQ(screen.panelCells[729], "680.000");
    Press(key::FeedMinus);
    EXPECT_EQ(screen.panelCells[729], "500.000");

    controller.SetOverrideRate(Override::Feed, 2.0);
    Press(key::FeedPlus);
    EXPECT_EQ(screen.panelCells[729], "500.000");
    EXPECT_EQ(screen.panelCells[737], "%200");
}

// With the power off the rate stays at 100. The cells and the lamp must come from the rate read
// back, not from the lower one the key asked for.
TEST_F(OperatorPanel, ARefusedOverrideShowsTheControllersValue) {
    conOnPowerOnControllor(0);
    Press(key::RapidMinus);
    EXPECT_EQ(Percent(Override::Rapid), 100);
    EXPECT_EQ(screen.panelCells[738], "%100");
    EXPECT_EQ(screen.statusCells[6], "%100");
    EXPECT_TRUE(screen.lamps[key::Rapid100]);
}

TEST_F(OperatorPanel, AutoKeyInMemoryModeOnlyClearsSingleBlock) {
    fakeconSetMode(kMem);
    Press(key::Auto);
    // Called also matches a bare function name, so this rules out a mode selection with whatever
    // argument.
    EXPECT_FALSE(Called("conSysModeSelect"));
    EXPECT_TRUE(screen.lamps.empty());

    // Single block is set straight in the controller, which gives the second press something to
    // clear.
    conSbk();
    Press(key::Auto);
    EXPECT_EQ(conIsSbk(), 0);
    EXPECT_TRUE(Called("conSysModeSelect(2)"));
    EXPECT_TRUE(screen.lamps[key::Auto]);
    EXPECT_FALSE(screen.lamps[key::SingleBlock]);
    EXPECT_EQ(screen.modeText, QStringLiteral("自动"));
    EXPECT_TRUE(screen.editorRunMode);
    EXPECT_TRUE(screen.Logged("echo mode 64"));
}

TEST_F(OperatorPanel, ModeKeysSelectLightAndEcho) {
    struct Case {
        int key;
        int mode;
        const char* title;
        const char* echo;
    };
    const Case cases[] = {
        {key::SingleBlock, kMem, "单段", "echo toggle 71"},
        {key::Jog, kJog, "手动", "echo mode 70"},
        {key::Inc, kInc, "增量", "echo mode 67"},
        {key::Ref, 5, "回零", "echo mode 69"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // Mode 0 is none of the table's modes, so no key is ignored for being in its own mode
        // already.
        fakeconSetMode(0);
        Press(c.key);
        EXPECT_EQ(conSysModeCmp(c.mode), 1);
        for (int mode = key::Auto; mode <= key::Ref; ++mode) EXPECT_EQ(screen.lamps[mode], mode == c.key);
        EXPECT_EQ(screen.modeText, QString::fromUtf8(c.title));
        EXPECT_TRUE(screen.Logged(c.echo));
    }
    // Set by the first case and still on after the jog, increment and reference keys.
    EXPECT_EQ(conIsSbk(), 1);

    // Already in the mode, or the file page up: nothing.
    screen.log.clear();
    Press(key::Ref);
    screen.visible = {Page::ProgramFile};
    Press(key::Jog);
    EXPECT_TRUE(screen.log.empty());
    // Mode 5 is left from the table's last row. A jog press that got through would have made it 6.
    EXPECT_EQ(conSysModeCmp(5), 1);
}

TEST_F(OperatorPanel, StepKeysSelectInEveryModeIncludingIncrement) {
    for (int mode : {kInc, kJog}) {
        SCOPED_TRACE(mode);
        fakeconSetMode(mode);
        // Without this the second pass could be satisfied by the call logged in the first.
        fakeconClearLog();
        Press(key::StepX100);
        EXPECT_TRUE(Called("conSel_X100"));
        EXPECT_TRUE(screen.lamps[key::StepX100]);
        EXPECT_FALSE(screen.lamps[key::StepX1] || screen.lamps[key::StepX10] || screen.lamps[key::StepX1000]);
        EXPECT_TRUE(screen.Logged("echo step 97"));
    }
    Press(key::StepX1);
    EXPECT_TRUE(screen.lamps[key::StepX1]);
    EXPECT_FALSE(screen.lamps[key::StepX100]);
}

TEST_F(OperatorPanel, SwitchesShowTheControllersAnswer) {
    Press(key::Coolant);
    EXPECT_TRUE(screen.lamps[key::Coolant]);
    EXPECT_EQ(screen.coolantCalls, 1);
    EXPECT_TRUE(screen.coolantFlowing);

    Press(key::Rapid);
    EXPECT_TRUE(screen.lamps[key::Rapid]);
    EXPECT_TRUE(Called("conSel_100P"));
    Press(key::Rapid);
    EXPECT_FALSE(screen.lamps[key::Rapid]);
    EXPECT_TRUE(Called("conSel_F0"));

    Press(key::MachineLock);
    EXPECT_TRUE(screen.lamps[key::MachineLock]);
    // The lock must keep the next rapid press from reaching the controller, so calls from the two
    // earlier presses are dropped first.
    fakeconClearLog();
    Press(key::Rapid);
    EXPECT_FALSE(Called("conIn_EnableRapid"));

    conOnPowerOnControllor(0);
    Press(key::ZLock);
    EXPECT_FALSE(screen.lamps[key::ZLock]);
}

TEST_F(OperatorPanel, PowerOffDarkensEveryLampOnce) {
    conOnPowerOnControllor(0);
    Press(key::PowerOn);
    EXPECT_TRUE(Called("conSetSpindleV(60)"));
    EXPECT_TRUE(Called("conSetPosDisplayMode(5)"));
    EXPECT_EQ(conIsPowerOn(), 1);
    EXPECT_EQ(screen.bitmaps[key::PowerOn], std::make_pair(904, 905));
    for (int lit : {key::Jog, key::Spindle100, key::Rapid100, key::Feed100}) EXPECT_TRUE(screen.lamps[lit]);
    EXPECT_TRUE(screen.screenOn);

    // Lit by hand so that a dark lamp afterwards shows that power off wrote it, not that it was
    // unlit all along.
    for (int id = 560; id <= 603; ++id) screen.lamps[id] = true;
    Press(key::PowerOff);
    EXPECT_EQ(conIsPowerOn(), 0);
    EXPECT_EQ(screen.bitmaps[key::PowerOn], std::make_pair(902, 903));
    for (int id : {585, 588, 591, 560, 561, 562, 563, 564, 581, 582, 583, 565, 566, 567, 568, 569, 571, 573, 575, 596,
                   602, 603})
        EXPECT_FALSE(screen.lamps[id]) << id;
    EXPECT_FALSE(screen.screenOn);

    // A second press with the power already off must touch neither the screen nor the cycle stop.
    screen.log.clear();
    fakeconClearLog();
    Press(key::PowerOff);
    EXPECT_TRUE(screen.log.empty());
    EXPECT_FALSE(Called("conOnCycStop"));
}

TEST_F(OperatorPanel, EmergencyStopShowsItsState) {
    Press(key::EStop);
    // The starting state is read, not assumed. Both halves of the pair carry the same bitmap,
    // unlike the power key's 904 and 905.
    const int engaged = conIsEStop() ? 901 : 900;
    EXPECT_EQ(screen.bitmaps[key::EStop], std::make_pair(engaged, engaged));
    Press(key::EStop);
    const int after = conIsEStop() ? 901 : 900;
    EXPECT_NE(after, engaged);
    EXPECT_EQ(screen.bitmaps[key::EStop], std::make_pair(after, after));
}

TEST_F(OperatorPanel, CycleStartByMode) {
    // MDI: the page's words as a three-line program, then the start.
    fakeconSetMode(kMdi);
    mdi::EnterLine(screen.mdiWords, QStringLiteral("G01X10F200"));
    Press(key::CycleStart);
    const std::vector<std::string> calls = ControllerCalls();
    // The words go out between a G90G17 line and an empty one, with numbers given three decimals.
    // The start has to be the last call, after the analysis.
    EXPECT_TRUE(Called("conSysAnalysis(1, \"O0000\", \"G90G17\nG01X10.000F200.000\n\n\")"));
    EXPECT_EQ(calls.back(), "conOnCycStart()");

    // Memory with a stored table: the editor restarts on it in run mode.
    int table = 0;
    // The address of a plain int stands in for a table. It is good for comparing only and must not
    // be read through.
    screen.stored = reinterpret_cast<ProgramWordTable*>(&table);
    fakeconSetMode(kMem);
    fakeconClearLog();
    Press(key::CycleStart);
    EXPECT_EQ(screen.editorProgram, screen.stored);
    EXPECT_TRUE(screen.editorRunMode);
    EXPECT_FALSE(Called("conSysAnalysis"));
    EXPECT_TRUE(Called("conOnCycStart"));

    // Running: straight to the controller.
    fakeconSetAutoRun(1);
    // MDI is the mode that would analyse the page's words, so the missing analysis shows that a
    // running program takes precedence.
    fakeconSetMode(kMdi);
    fakeconClearLog();
    Press(key::CycleStart);
    EXPECT_FALSE(Called("conSysAnalysis"));
    EXPECT_TRUE(Called("conOnCycStart"));
}

TEST_F(OperatorPanel, IdleKeysAreTakenOtherIdsAreNot) {
    EXPECT_TRUE(panel.OnCommand(572));
    EXPECT_TRUE(panel.OnCommand(597));
    // 559 and 604 lie just outside the panel's ids, and false leaves them for another handler.
    EXPECT_FALSE(panel.OnCommand(559));
    EXPECT_FALSE(panel.OnCommand(604));
    EXPECT_TRUE(screen.lamps.empty());
}

}  // namespace
