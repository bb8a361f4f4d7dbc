// The external key panel's codes on the Ostrel system window: keypad codes
// type and switch pages, machine codes reach the operator panel's key
// operations (a recording panel here), releases of keys without a state
// meaning do nothing, codes outside the table do nothing.
#include "system_window_fixture.h"

#include "keypad/mdi_keys.h"
#include "plugin/plugin_state.h"

#include <panelframe/control_panel_base.h>
#include <panelframe/sysplugin.h>

#include <string>
#include <vector>

namespace {

// Records each key operation the system window calls, with the state byte
// where the operation takes one. Cycle start and feed hold keep the base
// behaviour (they reach the owner), and are recorded as well.
class RecordingPanel : public CControlPanelBase {
public:
    RecordingPanel() : CControlPanelBase(139) {}
    // Filled in call order; comparing the whole vector therefore also catches extra calls.
    std::vector<std::string> calls;

// The recorded text is the method's own name, made by the preprocessor. The base method is not
// called, so these keys stop at the recorder.
#define RECORD(name) \
    void name() override { calls.push_back(#name); }
// Appends the state as a number, so position 3 of the mode knob is recorded as "OnModeKnob 3".
#define RECORD_STATE(name) \
    void name(unsigned char* state) override { calls.push_back(#name " " + std::to_string(*state)); }
    RECORD(OnEmergencyStopKey)
    RECORD(OnPowerOffKey)
    RECORD(OnPowerOnKey)
    RECORD(OnHandleModeKey)
    RECORD(OnAutoModeKey)
    RECORD(OnRefModeKey)
    RECORD(OnRapidKey)
    RECORD(OnMdiModeKey)
    RECORD(OnJogModeKey)
    RECORD(OnIncModeKey)
    RECORD(OnEditModeKey)
    RECORD(OnSingleBlockKey)
    RECORD(OnReservedKey73)
    RECORD(OnDryRunKey)
    RECORD(OnBlockSkipKey)
    RECORD(OnOptionalStopKey)
    RECORD(OnCoolantOnKey)
    RECORD(OnCoolantOffKey)
    RECORD(OnMstLockKey)
    RECORD(OnZAxisLockKey)
    RECORD(OnMachineLockKey)
    RECORD(OnReservedKey82)
    RECORD(OnStepKey1)
    RECORD(OnStepKey2)
    RECORD(OnStepKey3)
    RECORD(OnStepKey4)
    RECORD(OnSpindleCWKey)
    RECORD(OnSpindleStopKey)
    RECORD(OnSpindleCCWKey)
    RECORD_STATE(OnModeKnob)
    RECORD_STATE(OnRapidOverrideKnob)
    RECORD_STATE(OnAxisKnob)
    RECORD_STATE(OnFeedOverrideKnob)
    RECORD_STATE(OnSpindleOverrideKnob)
    RECORD_STATE(OnProgramProtectKey)
    RECORD_STATE(OnJogPlusKey)
    RECORD_STATE(OnJogMinusKey)
    RECORD_STATE(OnJogXPlusKey)
    RECORD_STATE(OnJogXMinusKey)
    RECORD_STATE(OnJogYPlusKey)
    RECORD_STATE(OnJogYMinusKey)
    RECORD_STATE(OnJogZPlusKey)
    RECORD_STATE(OnJogZMinusKey)
#undef RECORD
#undef RECORD_STATE
    void OnCycleStartKey(unsigned char* state) override
    {
        calls.push_back("OnCycleStartKey " + std::to_string(*state));
        // The base passes the key on to the owner; the cycle start test relies on this to see
        // conOnCycStart in the controller's log.
        CControlPanelBase::OnCycleStartKey(state);
    }
    void OnFeedHoldKey(unsigned char* state) override
    {
        calls.push_back("OnFeedHoldKey " + std::to_string(*state));
        CControlPanelBase::OnFeedHoldKey(state);
    }
};

// The fixture's window as the plug-in's one system window, powered.
class external_keys : public SystemWindowTest {
protected:
    void SetUp() override
    {
        SystemWindowTest::SetUp();
        // The pointer is saved before the move. Afterwards the fixture's window is empty, so these
        // tests use system instead.
        system = window.get();
        Plugin().systemWindow = std::move(window);
        system->OnPowerOn();
    }
    void TearDown() override
    {
        // The panel goes first because it points to the system window as its owner.
        DestroyOperatorPanel();
        DestroySystemWindow();
    }

    RecordingPanel& AddPanel()
    {
        auto panel = std::make_unique<RecordingPanel>();
        // The owner is set before the panel is handed over; cycle start and feed hold need it to
        // get any further than the panel.
        panel->SetOwner(system);
        RecordingPanel& recording = *panel;
        Plugin().operatorPanel = std::move(panel);
        return recording;
    }
    static void Key(int code, int state)
    {
        unsigned char keyCode = static_cast<unsigned char>(code);
        unsigned char stateByte = static_cast<unsigned char>(state);
        // Only the code and state bytes are given. The call is made on the GUI thread, so the key
        // has been handled by the time it returns.
        sysVMC2PC(nullptr, &keyCode, nullptr, &stateByte);
    }
    static void PressAndRelease(int code)
    {
        Key(code, 1);
        Key(code, 0);
    }
    QString Typed() const
    {
        QString typed;
        system->GetKeyInLine()->GetInput(typed);
        return typed;
    }

    OstrelSystem* system = nullptr;
};

TEST_F(external_keys, PressAndReleaseTypeOneCharacterAndSecondYTakesShift)
{
    PressAndRelease(panel_key::Message);  // a page that takes every character
    ASSERT_EQ(system->CurrentPage(), kPageMessage);
    PressAndRelease(panel_key::Y);
    EXPECT_EQ(Typed(), "Y");
    PressAndRelease(panel_key::Y2);
    EXPECT_EQ(Typed(), "YY");
    PressAndRelease(panel_key::Shift);
    // Shift holds for one character: the first Y2 types V, the second is back to Y.
    PressAndRelease(panel_key::Y2);
    PressAndRelease(panel_key::Y2);
    EXPECT_EQ(Typed(), "YYVY");
    // Every character key by its code, plain and shifted.
    system->GetKeyInLine()->Clear();
    // Listed in the order of the expected strings, one character per code. Digit d has code 23 +
    // d, so 29 types 6.
    const std::vector<int> codes{0, 1, 2, 3, 4, 5, 12, 13, 14, 15, 17, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34};
    for (int code : codes) PressAndRelease(code);
    EXPECT_EQ(Typed(), "ONGXYZMSTFH;0123456789-.");
    system->GetKeyInLine()->Clear();
    for (int code : codes) {
        // Shift is pressed again for every key because each character uses it up. Most keys
        // change, but 29 types 6 either way.
        PressAndRelease(panel_key::Shift);
        PressAndRelease(code);
    }
    EXPECT_EQ(Typed(), "PQRUVWIJKLDE*,#=[]6ABC+/");
}

TEST_F(external_keys, FunctionSoftEditAndResetCodesRunTheirKeysOnThePress)
{
    PressAndRelease(panel_key::Prog);
    EXPECT_EQ(system->CurrentPage(), kPageProgram);
    PressAndRelease(panel_key::OffsetSetting);
    EXPECT_EQ(system->CurrentPage(), kPageOffset);
    PressAndRelease(panel_key::Pos);
    EXPECT_EQ(system->CurrentPage(), kPagePos);
    // Clears the calls made by the page changes, so the display mode logged next must come from
    // the REL key.
    fakeconClearLog();
    PressAndRelease(panel_key::SoftKey1 + 1);  // REL
    EXPECT_TRUE(system->PositionPage().IsView(CPagePos::kRel));
    EXPECT_TRUE(Logged("conSetPosDisplayMode(0)"));

    PressAndRelease(panel_key::Message);
    // These codes type 0, 1 and 2, giving Cancel a line it could have erased.
    for (int code : {23, 24, 25}) PressAndRelease(code);
    PressAndRelease(panel_key::Cancel);  // the MESSAGE page keeps its line
    EXPECT_EQ(Typed(), "012");
    // With programs locked, Input must answer with the protection message, which shows that the
    // key was acted on.
    conPrgLock();
    PressAndRelease(panel_key::Input);
    EXPECT_EQ(system->MessageLine().GetCellText(0, 0), "WRITE PROTECT");

    PressAndRelease(panel_key::Reset);
    // A count of exactly one after press and release shows that the release did not reset a second
    // time.
    EXPECT_EQ(CallsOf("conOnReset"), 1);
}

TEST_F(external_keys, MachineKeysReachTheOperatorPanelOnThePressOnly)
{
    RecordingPanel& panel = AddPanel();
    // Each code is pressed and released but may leave a single entry. Feed hold records its state,
    // and the 1 shows that the entry came from the press.
    const std::pair<int, const char*> cases[] = {
        {63, "OnEmergencyStopKey"}, {64, "OnAutoModeKey"},   {65, "OnEditModeKey"},     {66, "OnMdiModeKey"},
        {67, "OnIncModeKey"},       {68, "OnHandleModeKey"}, {69, "OnRefModeKey"},      {70, "OnJogModeKey"},
        {71, "OnSingleBlockKey"},   {72, "OnBlockSkipKey"},  {73, "OnReservedKey73"},   {74, "OnOptionalStopKey"},
        {76, "OnDryRunKey"},        {77, "OnCoolantOnKey"},  {78, "OnCoolantOffKey"},   {79, "OnMstLockKey"},
        {80, "OnZAxisLockKey"},     {81, "OnMachineLockKey"}, {82, "OnReservedKey82"},  {83, "OnRapidKey"},
        {92, "OnSpindleCWKey"},     {93, "OnSpindleStopKey"}, {94, "OnSpindleCCWKey"},  {95, "OnStepKey1"},
        {96, "OnStepKey2"},         {97, "OnStepKey3"},      {98, "OnStepKey4"},        {99, "OnPowerOnKey"},
        {100, "OnPowerOffKey"},     {102, "OnFeedHoldKey 1"},
    };
    for (const auto& [code, operation] : cases) {
        SCOPED_TRACE(code);
        panel.calls.clear();
        PressAndRelease(code);
        EXPECT_EQ(panel.calls, std::vector<std::string>{operation});
    }
}

TEST_F(external_keys, JogKnobAndProtectCodesPassTheirStateOnEveryCall)
{
    RecordingPanel& panel = AddPanel();
    // These operations need both edges or a position: a jog key has to learn of its release, so
    // state 0 is passed on like any other.
    const std::pair<int, const char*> cases[] = {
        {84, "OnJogXPlusKey"},  {85, "OnJogXMinusKey"},        {86, "OnJogYPlusKey"},
        {87, "OnJogYMinusKey"}, {88, "OnJogZPlusKey"},         {89, "OnJogZMinusKey"},
        {90, "OnJogPlusKey"},   {91, "OnJogMinusKey"},         {108, "OnSpindleOverrideKnob"},
        {109, "OnFeedOverrideKnob"}, {110, "OnModeKnob"},      {111, "OnAxisKnob"},
        {112, "OnRapidOverrideKnob"}, {113, "OnProgramProtectKey"},
    };
    for (const auto& [code, operation] : cases) {
        SCOPED_TRACE(code);
        panel.calls.clear();
        Key(code, 1);
        Key(code, 0);
        const std::string name = operation;
        EXPECT_EQ(panel.calls, (std::vector<std::string>{name + " 1", name + " 0"}));
    }
    panel.calls.clear();
    // A knob's state is its position, not just pressed or released, so 3 must arrive unchanged.
    Key(panel_key::ModeKnob, 3);
    EXPECT_EQ(panel.calls, std::vector<std::string>{"OnModeKnob 3"});
}

TEST_F(external_keys, CycleStartStartsOnThePressAndItsReleaseCallsNothing)
{
    RecordingPanel& panel = AddPanel();
    fakeconClearLog();
    Key(panel_key::CycleStart, 1);
    EXPECT_EQ(CallsOf("conOnCycStart"), 1);
    // Log and calls are cleared between press and release, so whatever appears below could only
    // come from the release.
    fakeconClearLog();
    panel.calls.clear();
    Key(panel_key::CycleStart, 0);
    EXPECT_TRUE(panel.calls.empty());
    EXPECT_TRUE(Log().empty()) << fakeconLogText();
}

TEST_F(external_keys, MachineCodesWithoutAPanelAndCodesOutsideTheTableDoNothing)
{
    PressAndRelease(panel_key::Message);
    fakeconClearLog();
    // Reset lies within this range but acts on the system window without a panel, so it would put
    // a call in the log.
    for (int code = 63; code <= 113; ++code)
        if (code != panel_key::Reset) PressAndRelease(code);
    EXPECT_TRUE(Log().empty()) << fakeconLogText();

    RecordingPanel& panel = AddPanel();
    // The gaps between the assigned codes; the loop below adds everything from 114 up to the
    // largest value a byte can hold.
    std::vector<int> unused{6, 7, 8, 9, 10, 11, 16, 18, 19, 20, 21, 39, 40, 61, 62, 103, 104, 105, 106, 107};
    for (int code = 114; code <= 255; ++code) unused.push_back(code);
    for (int code : unused) {
        // State 3 is tried as well, since a knob sends values other than 0 and 1.
        for (int state : {1, 0, 3}) Key(code, state);
    }
    EXPECT_TRUE(panel.calls.empty());
    EXPECT_TRUE(Log().empty()) << fakeconLogText();
    EXPECT_EQ(Typed(), "");
    // The page opened at the start is still shown, so none of the codes switched it.
    EXPECT_EQ(system->CurrentPage(), kPageMessage);
}

}  // namespace
