// The machine keys, lamps and mode selections against the fake controller.
#include "panel_fake_log.h"

#include <panelframe/cnc_control.h>
#include <panelframe/mode_selection.h>

#include <controllor/con.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using panel_test::FakeLog;
using panel_test::ForgetSoFar;
using panel_test::Timeline;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// Takes the place of the panel behind the keys and writes down its notifications in order, so a
// test can compare the whole sequence. The mode arrives by pointer and is read at once, so it must
// not be null.
class RecordingOwner : public MachineKeyOwner {
public:
    void OnModeChanged(int* mode) override { calls.push_back("OnModeChanged(" + std::to_string(*mode) + ")"); }
    void ReloadProgramText() override { calls.push_back("ReloadProgramText"); }
    void OnCycleStart() override { calls.push_back("OnCycleStart"); }
    void OnFeedHold() override { calls.push_back("OnFeedHold"); }
    std::vector<std::string> calls;
};

class MachineKeys : public testing::Test {
protected:
    // Resets the fake controller as well as the lamps, so a lock, mode or power state set by one
    // test does not reach the next.
    void SetUp() override { panel_test::StartRecording(); }
    void TearDown() override { panel_test::StopRecording(); }

    // The key handlers take the address of a state byte, so the two states are kept as variables
    // instead of being passed as literals.
    unsigned char pressed = 1;
    unsigned char released = 0;
    CCNCControl keys;
    RecordingOwner owner;
};

TEST_F(MachineKeys, JogOfTheSelectedAxisLightsItsLampBeforeMovingAndDarkensItBeforeStopping)
{
    struct Case {
        void (CCNCControl::*key)(unsigned char*);
        const char* lamp;
        const char* travel;
    };
    const Case cases[] = {
        {&CCNCControl::OnJogPlusKey, "90", "conOnTravelAxis(1, 0)"},
        {&CCNCControl::OnJogMinusKey, "91", "conOnTravelAxis(1, 1)"},
    };
    // Selected before the loop clears the log, so this call stays out of the timelines. It is also
    // why both travel calls carry 1 as their first argument; the second argument is the direction,
    // 0 for plus and 1 for minus.
    conSetCurAxis(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lamp);
        ForgetSoFar();
        (keys.*c.key)(&pressed);
        // FakeLog alone could not show where the lamp falls. Timeline places it by the number of
        // calls logged before it: a lamp sent first has 0 and sorts ahead of conGetCurAxis(),
        // while one sent after that query would have 1 and come second.
        EXPECT_THAT(Timeline(), ElementsAre("lamp(" + std::string(c.lamp) + ", 0, 0, 1)", "conGetCurAxis()", c.travel));
        ForgetSoFar();
        (keys.*c.key)(&released);
        // On release the current axis is not asked for again; the lamp goes dark and the stop
        // follows.
        EXPECT_THAT(Timeline(), ElementsAre("lamp(" + std::string(c.lamp) + ", 0, 0, 0)", "conStopTravelAxis(1)"));
    }
}

TEST_F(MachineKeys, AxisJogKeysMoveTheirOwnAxisWithoutLamps)
{
    struct Case {
        void (CCNCControl::*key)(unsigned char*);
        const char* travel;
    };
    const Case cases[] = {
        {&CCNCControl::OnJogXPlusKey, "conOnTravelAxis(0, 0)"}, {&CCNCControl::OnJogXMinusKey, "conOnTravelAxis(0, 1)"},
        {&CCNCControl::OnJogYPlusKey, "conOnTravelAxis(1, 0)"}, {&CCNCControl::OnJogYMinusKey, "conOnTravelAxis(1, 1)"},
        {&CCNCControl::OnJogZPlusKey, "conOnTravelAxis(2, 0)"}, {&CCNCControl::OnJogZMinusKey, "conOnTravelAxis(2, 1)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.travel);
        ForgetSoFar();
        (keys.*c.key)(&pressed);
        // Any byte other than 1 counts as released.
        unsigned char other = 2;
        (keys.*c.key)(&other);
        // The stop call carries 1 for X and Z just as for Y, so that argument is not the axis
        // number. No lamp text may appear, because Timeline would include it.
        EXPECT_THAT(Timeline(), ElementsAre(c.travel, "conStopTravelAxis(1)"));
    }
}

TEST_F(MachineKeys, ProgramProtectionFollowsTheKeySwitchWhateverItWasBefore)
{
    struct Case {
        bool protectedBefore;
        unsigned char key;
        bool toggles;
    };
    // All four combinations of lock and key. conPrgLock() flips the state, so it may be called
    // only when lock and key disagree: locked with key 0 flips to unlocked, while locked with key
    // 1 must be left alone or it would unlock.
    const Case cases[] = {{false, 1, true}, {true, 1, false}, {true, 0, true}, {false, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.protectedBefore) + " key " + std::to_string(c.key));
        fakeconReset();
        // The reset leaves the lock off, so a single flip gives the locked starting state.
        if (c.protectedBefore) conPrgLock();
        ForgetSoFar();
        unsigned char key = c.key;
        keys.OnProgramProtectKey(&key);
        if (c.toggles)
            EXPECT_THAT(FakeLog(), ElementsAre("conIsPrgLock()", "conPrgLock()"));
        else
            EXPECT_THAT(FakeLog(), ElementsAre("conIsPrgLock()"));
        // Asked after the log has been compared, since this query is itself logged.
        EXPECT_EQ(conIsPrgLock(), c.key == 1 ? 1 : 0);
    }
}

TEST_F(MachineKeys, CycleStartPressedGoesToTheOwnerAndItsReleaseDoesNothing)
{
    keys.SetOwner(&owner);
    keys.OnCycleStartKey(&pressed);
    EXPECT_THAT(owner.calls, ElementsAre("OnCycleStart"));
    owner.calls.clear();
    keys.OnCycleStartKey(&released);
    EXPECT_THAT(owner.calls, IsEmpty());
    // Starting is left to the owner; the key handler makes no controller call of its own.
    EXPECT_THAT(FakeLog(), IsEmpty());
}

TEST_F(MachineKeys, FeedHoldGoesToTheOwnerInEitherStateAndWithoutOwnerNothingHappens)
{
    keys.SetOwner(&owner);
    keys.OnFeedHoldKey(&pressed);
    // The release is passed on too, unlike that of cycle start, so the owner hears of feed hold
    // twice for one press and release.
    keys.OnFeedHoldKey(&released);
    EXPECT_THAT(owner.calls, ElementsAre("OnFeedHold", "OnFeedHold"));

    keys.SetOwner(nullptr);
    keys.OnFeedHoldKey(&pressed);
    keys.OnCycleStartKey(&pressed);
    // The list was not cleared, so the same two entries show that neither key reached the former
    // owner.
    EXPECT_THAT(owner.calls, ElementsAre("OnFeedHold", "OnFeedHold"));
    EXPECT_THAT(FakeLog(), IsEmpty());
}

TEST_F(MachineKeys, SpindleKeysTurnTheSpindleOnlyWhilePowered)
{
    keys.OnSpindleCWKey();
    keys.OnSpindleStopKey();
    keys.OnSpindleCCWKey();
    // Power is off after the reset. The three keys ask for it and stop there, so no rotate call
    // follows the queries.
    EXPECT_THAT(FakeLog(), ElementsAre("conIsPowerOn()", "conIsPowerOn()", "conIsPowerOn()"));

    conOnPowerOnControllor(1);
    ForgetSoFar();
    keys.OnSpindleCWKey();
    keys.OnSpindleStopKey();
    keys.OnSpindleCCWKey();
    // Power is asked for again at each key press. The rotate argument is 1 for CW, 0 for stop and
    // 2 for CCW, hence the order 1, 0, 2.
    EXPECT_THAT(FakeLog(), ElementsAre("conIsPowerOn()", "conOnRotateMainSpindle(1)", "conIsPowerOn()",
                                       "conOnRotateMainSpindle(0)", "conIsPowerOn()", "conOnRotateMainSpindle(2)"));
}

TEST_F(MachineKeys, SpindleLampsShowTheStateAndAllGoDarkForAnyOtherState)
{
    struct Case {
        unsigned char state;
        int cw, stop, ccw;
    };
    // State 0 is not dark: it lights the stop lamp, 93. State 4 matches none of the three, and the
    // lamps are then sent as off rather than left as they were.
    const Case cases[] = {{1, 1, 0, 0}, {0, 0, 1, 0}, {2, 0, 0, 1}, {4, 0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.state));
        ForgetSoFar();
        unsigned char state = c.state;
        keys.EchoSpindleLamps(&state);
        EXPECT_THAT(Timeline(), ElementsAre("lamp(92, 0, 0, " + std::to_string(c.cw) + ")",
                                            "lamp(93, 0, 0, " + std::to_string(c.stop) + ")",
                                            "lamp(94, 0, 0, " + std::to_string(c.ccw) + ")"));
    }
}

TEST_F(MachineKeys, SwitchLampsReadTheSwitchAndOtherCodesSendNothing)
{
    conOnPowerOnControllor(1);
    // With these two switches on, lamps 71 and 83 must show 1 while 72 and 81 show 0, which tells
    // a lamp that reads its switch from one with a fixed value.
    conSbk();
    conSetRapid(1);
    struct Case {
        unsigned char code;
        std::vector<std::string> seen;
    };
    // Lamp 78 is the opposite of 77: conIsWater() gives 0, so 77 is sent 0 and 78 is sent 1. The
    // four codes with an empty list must not even query the controller.
    const Case cases[] = {
        {71, {"conIsSbk()", "lamp(71, 0, 0, 1)"}},
        {72, {"conIsSkip()", "lamp(72, 0, 0, 0)"}},
        {83, {"conIsRapid()", "lamp(83, 0, 0, 1)"}},
        {81, {"conIsLatheLock()", "lamp(81, 0, 0, 0)"}},
        // Both coolant codes send the pair, from the one coolant state.
        {77, {"conIsWater()", "lamp(77, 0, 0, 0)", "lamp(78, 0, 0, 1)"}},
        {78, {"conIsWater()", "lamp(77, 0, 0, 0)", "lamp(78, 0, 0, 1)"}},
        {73, {}},
        {75, {}},
        {82, {}},
        {113, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.code));
        ForgetSoFar();
        unsigned char code = c.code;
        keys.EchoToggleLamp(&code);
        EXPECT_EQ(Timeline(), c.seen);
    }
}

TEST_F(MachineKeys, ReferenceAndAlarmLampsSendOnlyTheirOwnCodes)
{
    unsigned char lit = 1;
    unsigned char axis = 2;
    keys.EchoReferenceLamp(&axis, &lit);
    axis = 3;
    keys.EchoReferenceLamp(&axis, &lit);
    // Of the two axis values tried, 2 maps to lamp 107 and 3 sends nothing. The alarm codes run
    // one past either end of the accepted pair, so 113 and 116 must be ignored.
    for (unsigned char code : {113, 114, 115, 116}) keys.EchoAlarmLamp(&code, &lit);
    EXPECT_THAT(Timeline(), ElementsAre("lamp(107, 0, 0, 1)", "lamp(114, 0, 0, 1)", "lamp(115, 0, 0, 1)"));
}

TEST_F(MachineKeys, WithoutALampCallbackTheLampOperationsSendAndAskNothing)
{
    panel_test::StopRecording();
    unsigned char jog = 90;
    unsigned char state = 1;
    keys.EchoToggleLamp(&jog);
    unsigned char coolant = 77;
    keys.EchoToggleLamp(&coolant);
    keys.EchoSpindleLamps(&state);
    // Timeline holds controller calls as well as lamps, so the callback has to be checked before
    // the switch is read. A conIsWater() logged for code 77 would already fail here.
    EXPECT_THAT(Timeline(), IsEmpty());
}

// Same fixture under its own suite name; the mode functions are free functions that are handed the
// owner directly.
class ModeSelection : public MachineKeys {};

TEST_F(ModeSelection, ASecondHandleModeSelectionIsRefusedAndCallsNothing)
{
    EXPECT_TRUE(panelframe::SelectHandleMode(&owner));
    ForgetSoFar();
    owner.calls.clear();
    // The first selection made mode 7 current, so the comparison now matches and the function
    // returns false before selecting or telling the owner.
    EXPECT_FALSE(panelframe::SelectHandleMode(&owner));
    EXPECT_THAT(FakeLog(), ElementsAre("conSysModeCmp(7)"));
    EXPECT_THAT(owner.calls, IsEmpty());
}

TEST_F(ModeSelection, CheckedSelectionsSelectTellTheOwnerAndClearRapid)
{
    struct Case {
        bool (*select)(MachineKeyOwner*);
        int mode;
        bool reloads;
    };
    const Case cases[] = {
        {panelframe::SelectHandleMode, 7, false}, {panelframe::SelectAutoMode, 2, false},
        {panelframe::SelectRefMode, 5, false},    {panelframe::SelectMdiMode, 1, true},
        {panelframe::SelectEditMode, 0, true},    {panelframe::SelectDncMode, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // 6 is none of the modes in the table, so the comparison fails and the selection goes
        // through. Starting in the target mode would get it refused.
        fakeconSetMode(6);
        conSetRapid(1);
        ForgetSoFar();
        owner.calls.clear();
        EXPECT_TRUE(c.select(&owner));
        const std::string mode = std::to_string(c.mode);
        EXPECT_THAT(FakeLog(), ElementsAre("conSysModeCmp(" + mode + ")", "conSysModeSelect(" + mode + ")",
                                           "conSetRapid(0)"));
        // The owner hears of the mode first and reloads afterwards, and that second call is
        // expected for modes 1 and 0 alone.
        std::vector<std::string> told{"OnModeChanged(" + mode + ")"};
        if (c.reloads) told.push_back("ReloadProgramText");
        EXPECT_EQ(owner.calls, told);
        // Without an owner the controller is still switched.
        fakeconSetMode(6);
        EXPECT_TRUE(c.select(nullptr));
        EXPECT_EQ(conSysModeCmp(c.mode), 1);
    }
}

TEST_F(ModeSelection, RapidJogSelectsJogAgainEvenInJog)
{
    fakeconSetMode(6);
    EXPECT_TRUE(panelframe::SelectRapidJogMode(&owner));
    // No conSysModeCmp() comes first, so being in mode 6 already does not refuse the selection.
    // Rapid is switched on after the mode is selected, whereas plain jog clears it before.
    EXPECT_THAT(FakeLog(), ElementsAre("conSysModeSelect(6)", "conSetRapid(1)"));
    EXPECT_THAT(owner.calls, ElementsAre("OnModeChanged(6)"));
    EXPECT_EQ(conIsRapid(), 1);
}

TEST_F(ModeSelection, JogClearsRapidBeforeSelecting)
{
    fakeconSetMode(6);
    conSetRapid(1);
    ForgetSoFar();
    EXPECT_TRUE(panelframe::SelectJogMode(&owner));
    EXPECT_THAT(FakeLog(), ElementsAre("conSetRapid(0)", "conSysModeSelect(6)"));
    EXPECT_THAT(owner.calls, ElementsAre("OnModeChanged(6)"));
}

TEST_F(ModeSelection, IncKeepsTheRapidSwitchAndIsRefusedInInc)
{
    conSetRapid(1);
    ForgetSoFar();
    EXPECT_TRUE(panelframe::SelectIncMode(&owner));
    EXPECT_THAT(FakeLog(), ElementsAre("conSysModeCmp(4)", "conSysModeSelect(4)"));
    EXPECT_EQ(conIsRapid(), 1);
    ForgetSoFar();
    EXPECT_FALSE(panelframe::SelectIncMode(&owner));
    EXPECT_THAT(FakeLog(), ElementsAre("conSysModeCmp(4)"));
    // ForgetSoFar() clears the log and lamps but not the owner's list, so a single entry after two
    // calls shows that the refused one told nobody.
    EXPECT_THAT(owner.calls, ElementsAre("OnModeChanged(4)"));
}

}  // namespace
