// The external key panel's codes on the Welmarc keys, against the fake
// controller, the keypad's recording window and the machine keys'.
#include "keypad/welmarc_keypad.h"
#include "panel/external_keys.h"
#include "panel/operator_panel.h"
#include "softkeys/welmarc_soft_keys.h"

#include "recording_operator_screen.h"
#include "recording_screen.h"

#include <panelframe/cnc_control.h>

#include <gtest/gtest.h>

namespace {

using namespace welmarc;
using namespace welmarc_test;

// Keypad and soft keys share one recording screen and one recording controller, while the machine
// keys act on the fake controller through ConController. The members are bound to each other on
// construction, so each one must be declared after those it is given, with the code dispatcher
// last.
class ExternalKeys : public ::testing::Test {
protected:
    // The controller is powered on first. The logs are cleared after the setup calls, so the tests
    // see just what their own codes cause.
    void SetUp() override {
        fakeconReset();
        conOnPowerOnControllor(1);
        softKeys.InitSoftKeys();
        screen.visible = {Page::Editor};
        screen.log.clear();
        fakeconClearLog();
    }

    void Tap(unsigned char code) {
        keys.OnExternalKey(code, 1);
        keys.OnExternalKey(code, 0);
    }

    NotifierScope notifier;
    RecordingScreen screen;
    RecordingController softKeyController;
    WelmarcSoftKeys softKeys{screen, softKeyController};
    WelmarcKeypad keypad{screen, softKeys, softKeyController};
    RecordingOperatorScreen operatorScreen;
    ConController controller;
    WelmarcOperatorPanel panel{operatorScreen, controller};
    CCNCControl machineKeys;
    WelmarcExternalKeys keys{keypad, softKeys, panel, machineKeys};
};

// Each tap sends a press and a release, so a release that typed as well would double the letters.
// Codes 19 and 18 both type I, 23 types 0 and 32 types 9.
TEST_F(ExternalKeys, CodesTypeOncePerPress) {
    Tap(3);
    EXPECT_EQ(screen.input, "X");
    Tap(19);
    Tap(18);
    Tap(23);
    Tap(32);
    EXPECT_EQ(screen.input, "XII09");

    Tap(41);  // Upper
    EXPECT_EQ(keypad.UpperCase(), 1);
    // The same code typed X above and types A now, so the keypad's case state applies to the
    // external codes too.
    Tap(3);
    EXPECT_EQ(screen.input, "XII09A");
}

TEST_F(ExternalKeys, JogCodesStartOnPressAndStopOnRelease) {
    keys.OnExternalKey(84, 1);
    // Comparing the whole call list, not searching it, shows that the press makes this one call
    // and that no stop is sent before the release.
    EXPECT_EQ(ControllerCalls(), (std::vector<std::string>{"conOnTravelAxis(0, 0)"}));
    keys.OnExternalKey(84, 0);
    EXPECT_TRUE(Called("conStopTravelAxis(1)"));

    fakeconClearLog();
    keys.OnExternalKey(89, 1);
    EXPECT_TRUE(Called("conOnTravelAxis(2, 1)"));
}

TEST_F(ExternalKeys, MachineCodesRunTheMachineKeys) {
    Tap(77);
    EXPECT_TRUE(operatorScreen.lamps[operator_key::Coolant]);
    // One call for a press and a release: letting go must not switch the coolant a second time.
    EXPECT_EQ(operatorScreen.coolantCalls, 1);
    Tap(97);
    EXPECT_TRUE(operatorScreen.lamps[operator_key::StepX100]);
    Tap(118);
    EXPECT_EQ(operatorScreen.panelCells[737], "%110");
    Tap(92);
    EXPECT_TRUE(Called("conOnRotateMainSpindle(1)"));
    // Code 100 turns off the power that SetUp switched on, so it comes after the other codes.
    Tap(100);
    EXPECT_EQ(conIsPowerOn(), 0);
}

TEST_F(ExternalKeys, SoftKeyCodesPressTheSoftKeys) {
    Tap(61);  // F9: the display menu
    EXPECT_EQ(softKeys.State().SoftKeyLevel, 6);
}

TEST_F(ExternalKeys, CodesWithoutAKeyDoNothing) {
    // The list takes both ends of the unsigned char range and some gaps between codes in use. An
    // unknown code must leave no trace in the input, either screen's log, the lamps or the
    // controller.
    for (unsigned char code : {0, 6, 101, 102, 127, 200, 255}) {
        // Without the cast the trace would print the code as a character.
        SCOPED_TRACE(static_cast<int>(code));
        Tap(code);
    }
    EXPECT_TRUE(screen.input.empty());
    EXPECT_TRUE(screen.log.empty());
    EXPECT_TRUE(operatorScreen.log.empty());
    EXPECT_TRUE(operatorScreen.lamps.empty());
    EXPECT_TRUE(ControllerCalls().empty());
}

}  // namespace
