// The Welmarc system window's notifications against the fake controller
// and a recording window: targets, formats, lamps and pooled texts.
#include "notify/notifications.h"
#include "notify/prefix_text.h"
#include "panel/operator_panel.h"

#include "recording_operator_screen.h"
#include "softkeys/welmarc_controller.h"

#include <controllor/messages.h>

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using namespace welmarc;
using namespace welmarc_test;
namespace key = welmarc::operator_key;

// Notifications run through the real panel and controller classes into the fake controller, and
// what they show ends up in the recording screen. SetUp switches the power on first, since the
// cycle lamps depend on it, and then clears the log so that call counts start from zero.
class Notifications : public ::testing::Test {
protected:
    void SetUp() override {
        fakeconReset();
        conOnPowerOnControllor(1);
        fakeconClearLog();
    }

    NotifyResult Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
        return notifications.Handle(message, wParam, lParam);
    }
    static LPARAM TextParam(wchar_t* text) { return static_cast<LPARAM>(reinterpret_cast<std::intptr_t>(text)); }
    static int Count(const std::string& call) {
        int count = 0;
        // A result of 0 from rfind at position 0 means that the logged line begins with the given
        // text, so the arguments need not be spelled out.
        for (const std::string& line : ControllerCalls())
            if (line.rfind(call, 0) == 0) ++count;
        return count;
    }

    RecordingOperatorScreen screen;
    ConController controller;
    WelmarcOperatorPanel panel{screen, controller};
    WelmarcNotifications notifications{screen, controller, panel};
    // This array belongs to the fixture and is sent again after being passed to conFree, so the
    // tests rely on the fake leaving the memory alone.
    wchar_t text[16] = L"   12.500";
};

TEST_F(Notifications, PositionsGoToTheirCellsAndTheTextIsFreedOnce) {
    // One absolute position is shown in three places, but its text may be released just once,
    // after the last use.
    Send(WM_CON_POS_ABSOLUTE, 1, TextParam(text));
    EXPECT_EQ(screen.log, (std::vector<std::string>{"large 1,1", "grid 2,1", "panel 727"}));
    EXPECT_EQ(screen.panelCells[727], "   12.500");
    EXPECT_EQ(Count("conFree"), 1);

    struct Case {
        UINT message;
        std::vector<std::string> targets;
    };
    const Case cases[] = {
        {WM_CON_POS_RELATIVE, {"large 2,1"}},
        {WM_CON_POS_DISTANCE_TO_GO, {"grid 7,1"}},
        {WM_CON_POS_MACHINE, {"large 2,1", "grid 3,3", "panel 732"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        screen.log.clear();
        fakeconClearLog();
        Send(c.message, 2, TextParam(text));
        EXPECT_EQ(screen.log, c.targets);
        EXPECT_EQ(Count("conFree"), 1);
    }

    fakeconClearLog();
    // The run time message carries a text in both parameters, and each needs its own release. Two
    // different addresses are sent to represent them.
    Send(WM_CON_RUN_TIME, reinterpret_cast<WPARAM>(text), TextParam(text + 1));
    EXPECT_EQ(Count("conFree"), 2);
    // A null text must not be released, so the count stays at 2.
    Send(WM_CON_POS_ABSOLUTE, 0, 0);
    EXPECT_EQ(Count("conFree"), 2);
}

TEST_F(Notifications, FeedSequenceToolAndWorkCoordinateTexts) {
    // The feed arrives in thousandths: 1500 is shown as 1.50.
    Send(WM_CON_ACTUAL_FEED, 1500);
    EXPECT_EQ((screen.largeCells[{3, 1}]), "1.50");
    EXPECT_EQ(screen.panelCells[729], "1.50");

    Send(WM_CON_SEQUENCE_NUMBER, 42);
    EXPECT_EQ(screen.panelCells[725], "N00042");
    // Just the low byte of the second parameter is shown: 0x0103 gives T3.
    Send(WM_CON_SPINDLE_TOOL, 800, 0x0103);
    EXPECT_EQ(screen.panelCells[734], "T3");

    Send(WM_CON_WORK_COORD, 1);
    EXPECT_TRUE(Called("conSysGetWorkcoord(1, 2)"));
    // The expected text is built from the controller's own value, so the test checks the
    // formatting and not a particular offset.
    EXPECT_EQ(screen.panelCells[730], QString::asprintf("%3.3f", controller.WorkCoordinate(1, 0)));
    EXPECT_FALSE(screen.panelCells[732].isEmpty());
}

TEST_F(Notifications, MCodesLightTheCoolantKey) {
    Send(WM_CON_MCODE, 8);
    EXPECT_TRUE(screen.lamps[key::Coolant]);
    EXPECT_EQ(screen.panelCells[733], "M8");
    // An unrelated M code changes the text but must leave the coolant lamp lit.
    Send(WM_CON_MCODE, 3);
    EXPECT_TRUE(screen.lamps[key::Coolant]);
    EXPECT_EQ(screen.panelCells[733], "M3");
    // The low byte of 0x109 is 9, so this counts as M9, which puts the lamp out.
    Send(WM_CON_MCODE, 0x109);
    EXPECT_FALSE(screen.lamps[key::Coolant]);
    EXPECT_EQ(screen.panelCells[733], "M9");
}

TEST_F(Notifications, CycleAndSpindleStates) {
    Send(WM_CON_CYCLE_STATE, 0);
    EXPECT_TRUE(screen.lamps[key::FeedHold]);
    EXPECT_FALSE(screen.lamps[key::CycleStart]);
    Send(WM_CON_CYCLE_STATE, 1);
    EXPECT_TRUE(screen.lamps[key::CycleStart]);
    EXPECT_FALSE(screen.lamps[key::FeedHold]);

    // With the power off, state 0 no longer switches to feed hold, and the lamp lit by state 1
    // stays on.
    conOnPowerOnControllor(0);
    Send(WM_CON_CYCLE_STATE, 0);
    EXPECT_TRUE(screen.lamps[key::CycleStart]);

    Send(WM_CON_SPINDLE_STATE, 2);
    EXPECT_FALSE(screen.lamps[key::SpindleCw]);
    EXPECT_FALSE(screen.lamps[key::SpindleStop]);
    EXPECT_TRUE(screen.lamps[key::SpindleCcw]);
    EXPECT_TRUE(screen.Logged("echo spindle 2"));
}

TEST_F(Notifications, ProgramTextRestartsTheEditorAndLineMovesIt) {
    // Just the address is compared below, so a plain int is enough here.
    int table = 0;
    screen.editorRunMode = true;
    Send(WM_CON_PROGRAM_TEXT, reinterpret_cast<WPARAM>(&table));
    EXPECT_EQ(screen.editorProgram, reinterpret_cast<ProgramWordTable*>(&table));
    EXPECT_EQ(screen.editorLine, 0);
    EXPECT_TRUE(screen.editorRunMode);
    Send(WM_CON_CURRENT_LINE, 7);
    EXPECT_EQ(screen.editorLine, 7);
}

TEST_F(Notifications, HostRequestsRunTheKeys) {
    Send(WM_CON_FEED_HOLD_REQUEST);
    EXPECT_TRUE(Called("conOnFeedHold()"));
    Send(WM_CON_CYCLE_START_REQUEST);
    EXPECT_TRUE(Called("conOnCycStart()"));
}

TEST_F(Notifications, MenuChoicesPressTheirSoftKeys) {
    EXPECT_EQ(Send(kMenuChoiceMessage, 10030), NotifyResult::Done);
    EXPECT_EQ(Send(kMenuChoiceMessage, 10027), NotifyResult::PassOn);
    EXPECT_EQ(Send(kMenuChoiceMessage, 10025), NotifyResult::Done);
    EXPECT_EQ(Send(kMenuChoiceMessage, 10036), NotifyResult::PassOn);
    EXPECT_EQ(Send(kMenuChoiceMessage, 9999), NotifyResult::PassOn);
    // Three soft keys are pressed although just two of the five choices return Done, so one choice
    // presses its key and is still passed on.
    EXPECT_EQ(screen.softKeys, (std::vector<int>{2, 1, 9}));
}

TEST(PrefixText, PutsThePrefixFirst) { EXPECT_EQ(PrefixText(QStringLiteral("110"), QStringLiteral("%")), "%110"); }

}  // namespace
