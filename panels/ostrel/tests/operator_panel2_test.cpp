// The second operator panel over the fake controller: its keys and skins,
// the mode, increment, RAPID and coolant rules, the knobs, where a milling
// machine puts the axis keys, and the panel as the probe tool shows it.
#include "panel/ostrel_control_tz4.h"
#include "panel/tz4_panel_layout.h"

#include "panel_fake_log.h"

#include <fakecon_panel/fake_panel_controller.h>
#include <panelframe/plugin_callbacks.h>

#include <controllor/con.h>
#include <controllor/messages.h>
#include <platform/message.h>
#include <platform/qt/qt_dispatcher.h>
#include <testing/temp_dir.h>
#include <testing/widget_application.h>

#include <QApplication>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

using namespace ostrel::tz4;

namespace {

// Stands in for the panel's host. Most callbacks are just recorded for the tests to read, but the
// two power callbacks are passed on to the controller, so a click on the power key shows up in
// conIsPowerOn().
class TestOwner : public MachineKeyOwner {
public:
    void OnModeChanged(int* mode) override { modes.push_back(*mode); }
    void ReloadProgramText() override { ++reloads; }
    void OnCycleStart() override { ++cycleStarts; }
    void OnFeedHold() override { ++feedHolds; }
    void OnPowerOn() override { conOnPowerOnControllor(1); }
    void OnPowerOff() override { conOnPowerOnControllor(0); }

    std::vector<int> modes;
    int reloads = 0, cycleStarts = 0, feedHolds = 0;
};

// RecordCoolant is a plain function pointer without a context argument, so its record has to be
// static. It outlives a single test, which is why SetUp clears it.
std::vector<int>& CoolantCalls()
{
    static std::vector<int> calls;
    return calls;
}
void RecordCoolant(int on) { CoolantCalls().push_back(on); }

// Holds what the panel tests share. SetUp prepares the controller but builds no panel: a test
// calls Create() itself, after changing the machine type or the skin path if it needs to.
class SecondPanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testing_support::ensureWidgetApplication();
        fakeconReset();
        // Type 1 is the milling layout, in which all the axis keys show; type 0 is the turning
        // layout.
        fakeconSetMachineType(1);
        fakeconSetProgPath(QString::fromUtf8(NCSIM_BIN_DIR).toStdWString().c_str());
        // Recording starts before a panel exists, so the calls made while it is being created are
        // in the log too.
        panel_test::StartRecording();
        CoolantCalls().clear();
        panelframe::SetCoolantCallback(&RecordCoolant);
    }
    void TearDown() override
    {
        // The panel goes first, while the recorder and the coolant callback are still in place for
        // anything it does on closing.
        panel.reset();
        panel_test::StopRecording();
        panelframe::SetCoolantCallback(nullptr);
        // One test switches to type 0, and this puts the shared setting back.
        fakeconSetMachineType(1);
    }
    void Create()
    {
        panel = std::make_unique<OstrelControlTz4>();
        // The owner is set before the window is created, so it is already there for whatever
        // creation triggers.
        panel->SetOwner(&owner);
        panel->Create(OstrelControlTz4::kTemplateId, nullptr);
        panel->show();
    }
    // Sends the command straight to the panel's window, as a button would, without going through
    // the key widget. The tests look at the result right after the call.
    void Click(int id) { platform::SendMessage(panel->Handle(), WM_COMMAND, static_cast<WPARAM>(id), 0); }
    void PowerOn() { Click(kPowerOn); }
    // Counts the logged calls of one function whatever their arguments. The added bracket ends the
    // name: "conSel_X100" matches "conSel_X100()" but not "conSel_X1000()".
    static long CallsOf(const std::string& function)
    {
        const auto lines = panel_test::FakeLog();
        return std::count_if(lines.begin(), lines.end(),
                             [&](const std::string& line) { return line.rfind(function + "(", 0) == 0; });
    }
    // Needs the whole line, arguments included, anywhere since the log was last cleared. It tells
    // nothing about order or number, for which CallsOf or back() is used.
    static bool Logged(const std::string& line)
    {
        const auto lines = panel_test::FakeLog();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    // The result keeps the order of the ids passed in, not the order in which the keys were lit,
    // so expected lists must be written in that same order.
    std::vector<int> LitKeys(std::initializer_list<int> ids) const
    {
        std::vector<int> lit;
        for (int id : ids)
            if (panel->IsKeyLit(id))
                lit.push_back(id);
        return lit;
    }
    // Asks about all nine mode keys at once, so comparing with a one-element list also proves that
    // the other eight are dark.
    std::vector<int> LitModeKeys() const
    {
        return LitKeys({kAuto, kEdit, kMdi, kDnc, kTeach, kInc, kHandle, kRef, kJog});
    }

    // Declared before the panel, which keeps a pointer to it: members are destroyed in reverse
    // order, so the owner outlasts the panel.
    TestOwner owner;
    std::unique_ptr<OstrelControlTz4> panel;
};

TEST_F(SecondPanelTest, EveryKeyHasItsCaptionAndEveryNamedSkinIsLoaded)
{
    Create();
    int skinned = 0;
    for (const KeyRow& row : KeyRows()) {
        CCustomButtonST* key = panel->Key(row.id);
        ASSERT_NE(key, nullptr) << row.id;
        EXPECT_EQ(key->text(), QString::fromLatin1(row.caption)) << row.id;
        // Works both ways: a row without a skin must not have a picture either.
        EXPECT_EQ(key->HasPicture(), row.skin != nullptr) << row.id;
        skinned += row.skin != nullptr ? 1 : 0;
    }
    EXPECT_EQ(KeyRows().size(), 45u);
    EXPECT_EQ(skinned, 26);
    EXPECT_TRUE(panel->MissingSkins().empty());
    EXPECT_EQ(panel->Key(kSingleBlock)->LabelParts(), QStringList({"SINGLE", "BLOCK"}));
    // An id that belongs to no key gives null.
    EXPECT_EQ(panel->Key(2067), nullptr);
}

TEST_F(SecondPanelTest, WithoutTheSkinFolderTheKeysArePlainAndTheRestWorks)
{
    const testing_support::TempDir empty("panel2-no-skins");
    // Replaces the path from SetUp, and must come before Create(), which is when the skins are
    // looked for.
    fakeconSetProgPath(empty.path().wstring().c_str());
    Create();
    // The same 26 that the test above counts as skinned: each named skin is reported, none is
    // skipped silently.
    EXPECT_EQ(panel->MissingSkins().size(), 26u);
    EXPECT_FALSE(panel->Key(kAuto)->HasPicture());
    // grab() really paints the key, so drawing without a picture is exercised as well.
    EXPECT_FALSE(panel->Key(kAuto)->grab().isNull());
    PowerOn();
    EXPECT_TRUE(panel->IsKeyLit(kJog));
}

TEST_F(SecondPanelTest, ANewPanelStartsOffInJogAndPowerOnLightsJogAndTheSmallestStep)
{
    Create();
    // These calls come from Create() alone, as the power is still off. Mode 6 is JOG.
    for (const char* call : {"conResetControlParam()", "conSel_100P()", "conSetRapid(0)", "conSysModeSelect(6)"})
        EXPECT_TRUE(Logged(call)) << call;
    EXPECT_EQ(panel->PictureKeyFace(kPowerOn), 2115u);
    EXPECT_EQ(panel->PictureKeyFace(kEmergencyStop), 2125u);
    // A knob's bitmap is its first picture plus the position. Feed position 16 stands for an
    // override of 1.0 and gives 2144; spindle position 5 gives 2156.
    EXPECT_EQ(panel->FeedKnob()->BitmapId(), 2128u + 16);
    EXPECT_EQ(panel->SpindleKnob()->BitmapId(), 2151u + 5);
    // The picture keys take their pictures' size.
    EXPECT_EQ(panel->findChild<QWidget*>("button2051")->size(), QSize(46, 35));

    // Clears the creation calls, so that the conSel_X1() checked below must come from switching
    // on.
    panel_test::ForgetSoFar();
    PowerOn();
    EXPECT_EQ(conIsPowerOn(), 1);
    EXPECT_EQ(panel->PictureKeyFace(kPowerOn), 2117u);
    EXPECT_TRUE(panel->IsLampLit(kPowerLamp));
    EXPECT_EQ(LitModeKeys(), std::vector<int>({kJog}));
    EXPECT_EQ(LitKeys({kStep1, kStep10, kStep100, kStep1000}), std::vector<int>({kStep1}));
    EXPECT_TRUE(Logged("conSel_X1()"));
    // ForgetSoFar() does not touch this list, so a single 6 means the owner hears of JOG once over
    // creation and power on together.
    EXPECT_EQ(owner.modes, std::vector<int>({6}));
    // The axis keys' press mode follows the power: 1 while on, 2 again after power off.
    EXPECT_EQ(panel->Key(kXPlus)->GetPressMode(), 1);

    Click(kPowerOff);
    EXPECT_EQ(conIsPowerOn(), 0);
    EXPECT_TRUE(LitModeKeys().empty());
    EXPECT_FALSE(panel->IsLampLit(kPowerLamp));
    EXPECT_EQ(panel->Key(kXPlus)->GetPressMode(), 2);
}

TEST_F(SecondPanelTest, AModeKeyLightsAloneAndIsRefusedWhenOffOrAlreadySelected)
{
    Create();
    panel_test::ForgetSoFar();
    Click(kAuto);  // off
    EXPECT_EQ(CallsOf("conSysModeSelect"), 0);
    EXPECT_TRUE(LitModeKeys().empty());

    PowerOn();
    Click(kAuto);
    EXPECT_EQ(LitModeKeys(), std::vector<int>({kAuto}));
    EXPECT_TRUE(Logged("conSysModeSelect(2)"));
    Click(kHandle);
    EXPECT_EQ(LitModeKeys(), std::vector<int>({kHandle}));
    EXPECT_TRUE(Logged("conSysModeSelect(7)"));

    panel_test::ForgetSoFar();
    const auto modesBefore = owner.modes.size();
    Click(kHandle);  // already HANDLE
    EXPECT_EQ(CallsOf("conSysModeSelect"), 0);
    // A refused click must not tell the owner either, so the count is compared as well as the
    // controller calls.
    EXPECT_EQ(owner.modes.size(), modesBefore);

    // MDI reloads the program text; the others do not.
    Click(kEdit);
    EXPECT_EQ(owner.reloads, 0);
    Click(kMdi);
    EXPECT_EQ(owner.reloads, 1);
    EXPECT_EQ(owner.modes.back(), 1);
    // DNC and TEACH select nothing.
    Click(kDnc);
    EXPECT_EQ(LitModeKeys(), std::vector<int>({kMdi}));
}

TEST_F(SecondPanelTest, AutoIsRefusedWhileTheEmergencyStopIsEngaged)
{
    Create();
    PowerOn();
    Click(kEmergencyStop);
    ASSERT_EQ(conIsEStop(), 1);
    EXPECT_EQ(panel->PictureKeyFace(kEmergencyStop), 2124u);
    panel_test::ForgetSoFar();
    Click(kAuto);
    EXPECT_EQ(CallsOf("conSysModeSelect"), 0);
    // The refused click leaves the light where power on put it, on JOG. EDIT is still accepted
    // below, so the stop does not block mode changes as such.
    EXPECT_EQ(LitModeKeys(), std::vector<int>({kJog}));
    Click(kEdit);
    EXPECT_EQ(LitModeKeys(), std::vector<int>({kEdit}));
}

TEST_F(SecondPanelTest, IncrementKeysWorkOnlyInIncAndLightAlone)
{
    Create();
    PowerOn();
    panel_test::ForgetSoFar();
    Click(kStep100);  // JOG mode
    EXPECT_EQ(CallsOf("conSel_X100"), 0);
    // The smallest step stays lit from power on, since the click outside INC changes nothing.
    EXPECT_EQ(LitKeys({kStep1, kStep10, kStep100, kStep1000}), std::vector<int>({kStep1}));

    Click(kInc);
    const struct {
        int key;
        const char* call;
    } steps[] = {{kStep100, "conSel_X100()"}, {kStep1000, "conSel_X1000()"}, {kStep10, "conSel_X10()"},
                 {kStep1, "conSel_X1()"}};
    // The log is cleared before each click, so back() is the last call that this click made. With
    // kStep1 at the end, its click has to take the light back from kStep10.
    for (const auto& step : steps) {
        panel_test::ForgetSoFar();
        Click(step.key);
        EXPECT_EQ(panel_test::FakeLog().back(), step.call);
        EXPECT_EQ(LitKeys({kStep1, kStep10, kStep100, kStep1000}), std::vector<int>({step.key}));
    }
}

TEST_F(SecondPanelTest, RapidTogglesUnlessTheMachineIsLocked)
{
    Create();
    PowerOn();
    Click(kRapid);
    EXPECT_TRUE(panel->IsKeyLit(kRapid));
    Click(kRapid);
    EXPECT_FALSE(panel->IsKeyLit(kRapid));

    // The lock is set on the controller directly, not through a key, so the panel has to ask the
    // controller when RAPID is clicked.
    conLatheLock();
    ASSERT_EQ(conIsLatheLock(), 1);
    panel_test::ForgetSoFar();
    Click(kRapid);
    EXPECT_EQ(CallsOf("conIn_EnableRapid"), 0);
    EXPECT_FALSE(panel->IsKeyLit(kRapid));
}

TEST_F(SecondPanelTest, CoolantTogglesKeyLampAndCallbackAndFollowsTheMCodes)
{
    Create();
    PowerOn();
    Click(kCool);
    EXPECT_TRUE(panel->IsKeyLit(kCool));
    EXPECT_TRUE(panel->IsLampLit(kCoolLamp));
    Click(kCool);
    EXPECT_FALSE(panel->IsKeyLit(kCool));
    EXPECT_FALSE(panel->IsLampLit(kCoolLamp));
    EXPECT_EQ(CoolantCalls(), std::vector<int>({1, 0}));

    // M8 switches the coolant on and M9 off, so the key and the lamp also follow a running
    // program, not just clicks.
    platform::SendMessage(panel->Handle(), WM_CON_MCODE, 8, 0);
    EXPECT_TRUE(panel->IsKeyLit(kCool));
    EXPECT_TRUE(panel->IsLampLit(kCoolLamp));
    platform::SendMessage(panel->Handle(), WM_CON_MCODE, 9, 0);
    EXPECT_FALSE(panel->IsLampLit(kCoolLamp));
}

TEST_F(SecondPanelTest, NotificationsLightSpindleReferenceAndCycleKeys)
{
    Create();
    PowerOn();
    // State 1 lights clockwise, 2 counterclockwise, and 3 leaves all three spindle keys dark.
    platform::SendMessage(panel->Handle(), WM_CON_SPINDLE_STATE, 2, 0);
    EXPECT_EQ(LitKeys({kSpindleCW, kSpindleStop, kSpindleCCW}), std::vector<int>({kSpindleCCW}));
    // Only the low byte counts.
    platform::SendMessage(panel->Handle(), WM_CON_SPINDLE_STATE, 0x101, 0);
    // 0x101 has the low byte 1, hence clockwise.
    EXPECT_EQ(LitKeys({kSpindleCW, kSpindleStop, kSpindleCCW}), std::vector<int>({kSpindleCW}));
    platform::SendMessage(panel->Handle(), WM_CON_SPINDLE_STATE, 3, 0);
    EXPECT_TRUE(LitKeys({kSpindleCW, kSpindleStop, kSpindleCCW}).empty());
    platform::SendMessage(panel->Handle(), WM_CON_REF_LAMP, 2, 1);
    // The first parameter is an offset from the X lamp and the second switches it on.
    EXPECT_TRUE(panel->IsLampLit(kReferenceLampX + 2));
    platform::SendMessage(panel->Handle(), WM_CON_REF_LAMP, 9, 1);  // no such lamp
    // The first parameter picks the key: 1 lights cycle start, 0 cycle stop. The round button's
    // face changes along with it.
    platform::SendMessage(panel->Handle(), WM_CON_CYCLE_STATE, 1, 1);
    EXPECT_EQ(LitKeys({kCycleStop, kCycleStart}), std::vector<int>({kCycleStart}));
    EXPECT_EQ(panel->PictureKeyFace(kCycleStartButton), 2117u);
    platform::SendMessage(panel->Handle(), WM_CON_CYCLE_STATE, 0, 1);
    EXPECT_EQ(LitKeys({kCycleStop, kCycleStart}), std::vector<int>({kCycleStop}));
    EXPECT_EQ(panel->PictureKeyFace(kCycleStopButton), 2121u);
}

TEST_F(SecondPanelTest, SpindleKeysAndJogKeysActOnlyWhilePowered)
{
    Create();
    fakeconSetController(1);
    // Axis keys act on the button going down, which the panel catches in PreTranslateMessage
    // before normal dispatch, so Click() would not do here. The message carries the key's own
    // window, which tells the panel which key was pressed.
    auto press = [&](int id) {
        platform::MSG msg{platform::qt::windowOf(panel->Key(id)), WM_LBUTTONDOWN, 0, 0};
        return panel->PreTranslateMessage(&msg);
    };
    panel_test::ForgetSoFar();
    Click(kSpindleCW);
    // The press is consumed even with the power off; it just moves nothing.
    EXPECT_EQ(press(kXPlus), 1);
    EXPECT_EQ(CallsOf("conOnRotateMainSpindle") + CallsOf("conOnTravelAxis"), 0);

    PowerOn();
    Click(kSpindleCCW);
    EXPECT_TRUE(Logged("conOnRotateMainSpindle(2)"));
    const struct {
        int key;
        const char* call;
    } jogs[] = {{kXPlus, "conOnTravelAxis(0, 0)"}, {kXMinus, "conOnTravelAxis(0, 1)"},
                {kYPlus, "conOnTravelAxis(1, 0)"}, {kYMinus, "conOnTravelAxis(1, 1)"},
                {kZPlus, "conOnTravelAxis(2, 0)"}, {kZMinus, "conOnTravelAxis(2, 1)"}};
    // The first argument is the axis (0 X, 1 Y, 2 Z), the second the direction (0 plus, 1 minus).
    // One press must give exactly one call.
    for (const auto& jog : jogs) {
        panel_test::ForgetSoFar();
        EXPECT_EQ(press(jog.key), 1);
        EXPECT_EQ(CallsOf("conOnTravelAxis"), 1) << jog.call;
        EXPECT_TRUE(Logged(jog.call)) << jog.call;
    }
    panel_test::ForgetSoFar();
    press(kAPlus);
    EXPECT_EQ(CallsOf("conOnTravelAxis"), 0);
    // The release names no window, so the travel stops wherever the mouse button is let go.
    platform::MSG up{nullptr, WM_LBUTTONUP, 0, 0};
    EXPECT_EQ(panel->PreTranslateMessage(&up), 1);
    EXPECT_TRUE(Logged("conStopTravelAxis(1)"));

    fakeconSetController(0);
    // With the controller setting at 0 the same release is left for normal handling.
    EXPECT_EQ(panel->PreTranslateMessage(&up), 0);
}

TEST_F(SecondPanelTest, TheExternalKeysPressTheSameKeys)
{
    Create();
    panel->OnPowerOnKey();
    ASSERT_EQ(conIsPowerOn(), 1);
    const struct {
        void (OstrelControlTz4::*operation)();
        int litKey;
    } modes[] = {{&OstrelControlTz4::OnAutoModeKey, kAuto}, {&OstrelControlTz4::OnEditModeKey, kEdit},
                 {&OstrelControlTz4::OnMdiModeKey, kMdi},   {&OstrelControlTz4::OnIncModeKey, kInc},
                 {&OstrelControlTz4::OnHandleModeKey, kHandle}, {&OstrelControlTz4::OnRefModeKey, kRef},
                 {&OstrelControlTz4::OnJogModeKey, kJog}};
    // Power on has already selected JOG, so JOG comes last in the table, when its call has a
    // change to make.
    for (const auto& mode : modes) {
        (panel.get()->*mode.operation)();
        EXPECT_EQ(LitModeKeys(), std::vector<int>({mode.litKey})) << mode.litKey;
    }
    panel->OnSingleBlockKey();
    panel->OnCoolantOnKey();
    panel->OnRapidKey();
    // kDryRun is asked about but not expected, which shows that these calls leave it dark.
    EXPECT_EQ(LitKeys({kSingleBlock, kCool, kRapid, kDryRun}), std::vector<int>({kSingleBlock, kCool, kRapid}));
    // The first panel's coolant-off and machine-lock keys are not on this one.
    panel->OnCoolantOffKey();
    panel->OnMachineLockKey();
    EXPECT_TRUE(panel->IsKeyLit(kCool));
    EXPECT_EQ(conIsLatheLock(), 0);
    unsigned char position = 22;
    panel->OnFeedOverrideKnob(&position);
    EXPECT_TRUE(Logged("conSetFeedrate(1.5)"));
    panel->OnPowerOffKey();
    EXPECT_EQ(conIsPowerOn(), 0);
}

TEST(SecondPanelFeedKnob, PositionsAreFifteenDegreesApartAndMeetAcross180)
{
    // Position p lies at -105 - 15p degrees, wrapped to the range up to 180: p = 5 gives -180,
    // that is 180, p = 6 gives 165, and p = 22 gives -435, that is -75. An angle must be less than
    // 7.5 degrees from a position, so 7.6 still finds 16, while 7.5 and -172.5, midway between
    // two, find none. -90 falls in the gap between the two ends of the scale.
    const struct {
        double angle;
        std::optional<int> position;
    } cases[] = {
        {-105, 0}, {-165, 4}, {180, 5}, {-176, 5}, {176, 5}, {-172.5, std::nullopt}, {165, 6},
        {-75, 22}, {-90, std::nullopt}, {15, 16}, {7.6, 16}, {7.5, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(FeedKnobPositionAtAngle(c.angle), c.position) << c.angle;
    EXPECT_EQ(FeedOverrideValue(5), 0.1);
    EXPECT_EQ(FeedOverrideValue(16), 1.0);
    EXPECT_EQ(FeedOverrideValue(22), 1.5);
    // The spot is 1 left of and 2 below the centre (exclusive right and bottom edges).
    EXPECT_DOUBLE_EQ(FeedKnobClickAngle(QRect(0, 0, 120, 110), QPoint(59, 20)), 90.0);
}

TEST_F(SecondPanelTest, AClickOnAKnobTurnsItAndSetsTheOverride)
{
    Create();
    const QRect feed = panel->FeedKnob()->geometry();
    // A point whose angle about the spot is -176 degrees: far left, a little below.
    QPoint point;
    double best = 1e9;
    for (int y = feed.top(); y <= feed.bottom(); ++y)
        for (int x = feed.left(); x < feed.left() + feed.width() / 4; ++x) {
            // remainder() folds the difference into -180 to 180, so angles on both sides of the
            // 180 line compare properly: 179 against -176 differs by 355, which becomes 5.
            const double error = std::fabs(std::remainder(FeedKnobClickAngle(feed, QPoint(x, y)) + 176.0, 360.0));
            if (error < best) {
                best = error;
                point = QPoint(x, y);
            }
        }
    // Makes sure the pixel grid offered a close enough point. -176 is 4 degrees from position 5 at
    // 180, so half a degree of error still stays within its 7.5.
    ASSERT_LT(best, 0.5);
    panel_test::ForgetSoFar();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(point), panel->mapToGlobal(QPointF(point)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    // The event goes to the panel, not to the knob, so the point is in the panel's coordinates, as
    // geometry() gives it.
    QApplication::sendEvent(panel.get(), &press);
    EXPECT_TRUE(Logged("conSetFeedrate(0.1)"));
    EXPECT_EQ(panel->FeedKnob()->BitmapId(), 2128u + 5);

    unsigned char position = 7;
    panel->OnSpindleOverrideKnob(&position);
    EXPECT_EQ(panel->SpindleKnob()->BitmapId(), 2151u + 7);
    position = 8;  // no such position
    panel->OnSpindleOverrideKnob(&position);
    // The position out of range is ignored and the knob keeps showing 7.
    EXPECT_EQ(panel->SpindleKnob()->BitmapId(), 2151u + 7);
}

TEST_F(SecondPanelTest, MillingPlacesTheAxisKeysAroundRapidAndTurningHidesFour)
{
    Create();
    // The keys form a three by three grid with RAPID in the middle and 2 pixels between
    // neighbours. From the top, the rows are A+ Z+ Y-, then X+ RAPID X-, then Y+ Z- A-.
    const QRect r = panel->Key(kRapid)->geometry();
    const int w = r.width();
    const int h = r.height();
    EXPECT_EQ(panel->Key(kXPlus)->pos(), QPoint(r.left() - w - 2, r.top()));
    EXPECT_EQ(panel->Key(kXMinus)->pos(), QPoint(r.left() + w + 2, r.top()));
    EXPECT_EQ(panel->Key(kZPlus)->pos(), QPoint(r.left(), r.top() - h - 2));
    EXPECT_EQ(panel->Key(kZMinus)->pos(), QPoint(r.left(), r.top() + h + 2));
    EXPECT_EQ(panel->Key(kYPlus)->pos(), QPoint(r.left() - w - 2, r.top() + h + 2));
    EXPECT_EQ(panel->Key(kYMinus)->pos(), QPoint(r.left() + w + 2, r.top() - h - 2));
    EXPECT_EQ(panel->Key(kAPlus)->pos(), QPoint(r.left() - w - 2, r.top() - h - 2));
    EXPECT_EQ(panel->Key(kAMinus)->pos(), QPoint(r.left() + w + 2, r.top() + h + 2));
    for (int id : kAxisKeys) EXPECT_TRUE(panel->Key(id)->isVisible()) << id;

    panel.reset();
    // The type must be set before the new panel is created, since the layout is checked straight
    // after Create().
    fakeconSetMachineType(0);
    Create();
    for (int id : {kAPlus, kYMinus, kYPlus, kAMinus}) EXPECT_FALSE(panel->Key(id)->isVisible()) << id;
    for (int id : {kXPlus, kXMinus, kZPlus, kZMinus}) EXPECT_TRUE(panel->Key(id)->isVisible()) << id;
}

TEST(SecondPanelProbe, TheDumpListsTheFortyFiveKeysWithCaptionsAndNoMissingSkin)
{
    const testing_support::TempDir folder("panel2-probe");
    const auto script = folder.write("script.txt", "dump\n");
    // Runs the probe as a separate process with the module loaded as a plugin. The script comes in
    // on standard input, and 2>&1 merges the error output, so messages written there are searched
    // too.
    const std::string command = std::string("NCSIM_DEBUG=1 ") + PANELPROBE + " --plugin " + OSTREL_MODULE +
                                " --panel 2 --script - < '" + script.string() + "' 2>&1";
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    char buffer[4096];
    // Reads until the end of the output before pclose() waits for the process. Exactly n bytes are
    // appended, because fread adds no terminating zero.
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
    EXPECT_EQ(pclose(pipe), 0) << output;

    int keys = 0;
    // Each search starts one past the last hit, so every occurrence is counted once.
    for (std::size_t at = output.find("W 1 key"); at != std::string::npos; at = output.find("W 1 key", at + 1)) ++keys;
    EXPECT_EQ(keys, 45) << output;
    // The pattern includes the closing quote and the line end, so a longer caption that merely
    // starts the same does not pass.
    for (const KeyRow& row : KeyRows())
        EXPECT_NE(output.find("key" + std::to_string(row.id) + " \"" + row.caption + "\"\n"), std::string::npos)
            << row.id << "\n" << output;
    EXPECT_EQ(output.find("missing skin"), std::string::npos) << output;
}

}  // namespace
