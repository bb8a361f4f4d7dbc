// The operator panel over the fake controller: the knob and override rules,
// its pictures and layout, power, modes, rapid and steps, the spindle
// override, switches and coolant, the controller's notifications (with the
// ALARM lamp), jog by mouse, the external key codes through the system
// window, and the panel as panelprobe shows it.
#include "tarvisk_window_fixture.h"

#include "panel/ctrl_layout.h"
#include "panel/ctrl_rules.h"
#include "panel/tarvisk_ctrl.h"

#include "panel_fake_log.h"

#include <panelframe/panel_codes.h>
#include <panelframe/plugin_callbacks.h>
#include <panelframe/png_resource.h>

#include <controllor/con.h>
#include <controllor/messages.h>
#include <platform/message.h>
#include <platform/qt/qt_dispatcher.h>
#include <testing/temp_dir.h>
#include <testing/widget_application.h>

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace tarvisk::ctrl;

namespace {

// ---- The rules alone ----

TEST(TarviskPanelRules, EveryKnobPositionAnswersWithinItsStepAndTheGapBelowTheLeftAnswersNone)
{
    // The index is the knob position. The steps are uneven: 0.02 up to 0.1, then 0.05 up to 0.2,
    // tenths up to 0.9, 0.05 up to 1.1 and tenths again up to 1.5.
    const double values[] = {0,   0.02, 0.04, 0.06, 0.08, 0.1,  0.15, 0.2,  0.3,  0.4,  0.5, 0.6,
                             0.7, 0.8,  0.9,  0.95, 1.0,  1.05, 1.1,  1.2,  1.3,  1.4,  1.5};
    for (int position = 0; position < kFeedKnobPositions; ++position) {
        // Positions are 15 degrees apart and run clockwise, with the angle wrapping between 4 and
        // 5. Position 4 lies at -165, position 5 at 180, position 11 at 90 and position 22 at -75.
        const double centre = position <= 4 ? -105.0 - 15.0 * position : 255.0 - 15.0 * position;
        for (double offset : {-0.1, 0.0, 0.1}) {
            const std::optional<int> found = FeedKnobPositionAt(centre + offset);
            ASSERT_TRUE(found.has_value()) << centre + offset;
            EXPECT_EQ(*found, position) << centre + offset;
            EXPECT_EQ(FeedOverrideAt(*found), values[position]) << position;
        }
    }
    // Between -180 and -172.5 lies no position (180 is not reached from below).
    for (double angle : {-179.9, -176.0, -172.6}) EXPECT_EQ(FeedKnobPositionAt(angle), std::nullopt) << angle;
    // Position 5 answers only on its upper side, from 180 down to just above 172.5. The other half
    // of its step would lie past the wrap, among the negative angles that answer none.
    EXPECT_EQ(FeedKnobPositionAt(180.0), 5);
    EXPECT_EQ(FeedKnobPositionAt(172.6), 5);
    EXPECT_EQ(FeedKnobPositionAt(7.5), std::nullopt);  // half-way between 16 and 17 is neither
}

TEST(TarviskPanelRules, ClickAnglesTurnAboutASpotLeftOfAndBelowTheCentre)
{
    // Screen y grows downwards while angles grow upwards, so a click above the spot has to give
    // +90 and one below it -90.
    const RECT knob{0, 0, 120, 110};  // centre (60, 55); spot (59, 53)
    EXPECT_DOUBLE_EQ(FeedKnobClickAngle(knob, 59, 10), 90.0);
    EXPECT_DOUBLE_EQ(FeedKnobClickAngle(knob, 110, 53), 0.0);
    EXPECT_DOUBLE_EQ(FeedKnobClickAngle(knob, 20, 53), 180.0);
    EXPECT_DOUBLE_EQ(FeedKnobClickAngle(knob, 59, 100), -90.0);
    // The whole chain in numbers: 90 degrees is position (255 - 90) / 15 = 11, which is 0.6, and 0
    // degrees is position 17, which is 1.05.
    EXPECT_EQ(FeedOverrideAt(*FeedKnobPositionAt(FeedKnobClickAngle(knob, 59, 10))), 0.6);
    EXPECT_EQ(FeedOverrideAt(*FeedKnobPositionAt(FeedKnobClickAngle(knob, 110, 53))), 1.05);
}

TEST(TarviskPanelRules, SpindleOverrideStepsStayBetweenNoneAndOneAndAHalf)
{
    double rate = 1.0;
    // A step that is not possible returns no value and value() would then throw, so each of the
    // ten steps down from 1.0 has to succeed.
    for (int press = 0; press < 10; ++press) rate = SpindleOverrideStep(rate, false).value();
    // The comparison is exact on purpose. Taking 0.1 from 1.0 ten times in doubles leaves a tiny
    // rest above zero, and the next step down would then not be refused, so each step has to land
    // on the tenth itself.
    EXPECT_EQ(rate, 0.0);
    EXPECT_EQ(SpindleOverrideStep(rate, false), std::nullopt);
    // Back up: 1.0 again exactly, then on to 1.5 and no further.
    for (int press = 0; press < 10; ++press) rate = SpindleOverrideStep(rate, true).value();
    EXPECT_TRUE(IsFullSpindleOverride(rate));
    for (int press = 0; press < 5; ++press) rate = SpindleOverrideStep(rate, true).value();
    EXPECT_EQ(rate, 1.5);
    EXPECT_EQ(SpindleOverrideStep(rate, true), std::nullopt);
    // A rate set elsewhere off the tenths never leaves the range.
    EXPECT_EQ(SpindleOverrideStep(0.05, false), 0.0);
    // A full tenth would give 1.55 here and -0.05 in the case before; both are cut to the limit
    // instead of being refused, since the rate is not at the limit yet.
    EXPECT_EQ(SpindleOverrideStep(1.45, true), 1.5);
}

TEST(TarviskPanelRules, TheRapidStepThatLightsFollowsTheRate)
{
    // Steps 0 to 3 belong to the keys F0, 25, 50 and 100, so F0 goes with a rate of 0.1, not 0. A
    // rate that matches none of them lights no step.
    EXPECT_EQ(RapidStepOf(0.1), 0);
    EXPECT_EQ(RapidStepOf(0.25), 1);
    EXPECT_EQ(RapidStepOf(0.5), 2);
    EXPECT_EQ(RapidStepOf(1.0), 3);
    EXPECT_EQ(RapidStepOf(0.0), std::nullopt);
    EXPECT_EQ(RapidStepOf(0.75), std::nullopt);
}

// ---- The panel over the fake controller ----

class TestOwner : public MachineKeyOwner {
public:
    void OnModeChanged(int*) override {}
    void ReloadProgramText() override {}
    void OnCycleStart() override { ++cycleStarts; }
    void OnFeedHold() override { ++feedHolds; }
    void OnPowerOn() override { conOnPowerOnControllor(1); }
    void OnPowerOff() override { conOnPowerOnControllor(0); }

    int cycleStarts = 0, feedHolds = 0;
};

// The coolant callback is a plain function pointer with no room for a context, so the calls are
// kept in a static list. It outlives each test, which is why SetUp() empties it.
std::vector<int>& CoolantCalls()
{
    static std::vector<int> calls;
    return calls;
}
void RecordCoolant(int on) { CoolantCalls().push_back(on); }

// SetUp() makes no panel, because some tests must first change what the panel reads while it is
// created, such as the picture directory or the program lock. Each test calls Create() when it is
// ready.
class TarviskPanel : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Qt needs an application object before the first widget is made.
        testing_support::ensureWidgetApplication();
        panel_test::StartRecording();
        // The key pictures are looked for below this path when the panel is created, so it has to
        // be set before Create().
        fakeconSetProgPath(QString::fromUtf8(NCSIM_BIN_DIR).toStdWString().c_str());
        CoolantCalls().clear();
        panelframe::SetCoolantCallback(&RecordCoolant);
    }
    void TearDown() override
    {
        // The panel goes first, while the recorder and the coolant callback it may still reach are
        // in place. After that the shared settings are undone, including the controller flag that
        // the jog test sets to 1.
        panel.reset();
        panel_test::StopRecording();
        panelframe::SetCoolantCallback(nullptr);
        fakeconSetController(0);
    }
    void Create()
    {
        panel = std::make_unique<CTarviskCtrl>();
        panel->SetOwner(&owner);
        panel->Create(CTarviskCtrl::kTemplateId, nullptr);
        panel->resize(695, CTarviskCtrl::kHeight);
        panel->show();
    }
    // The message is what a button sends its parent: the id in the low word and 0, a click, in the
    // high word. It goes straight to the handler, so no mouse position or visible key is needed.
    void Click(int id) { platform::SendMessage(panel->Handle(), WM_COMMAND, static_cast<WPARAM>(id), 0); }
    LRESULT Send(UINT message, WPARAM wParam, LPARAM lParam)
    {
        return platform::SendMessage(panel->Handle(), message, wParam, lParam);
    }
    void PowerOn() { Click(kPowerOn); }
    // The opening bracket is part of the match, so counting conSysModeSelect leaves out
    // conSysModeSelectForButton, which begins with the same letters. The match must be at the
    // start of the line.
    static long CallsOf(const std::string& function)
    {
        const auto lines = panel_test::FakeLog();
        return std::count_if(lines.begin(), lines.end(),
                             [&](const std::string& line) { return line.rfind(function + "(", 0) == 0; });
    }
    // Compares the whole line, so the arguments have to match as well as the name.
    static bool Logged(const std::string& line)
    {
        const auto lines = panel_test::FakeLog();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    // The lamp messages sent to the external panel as text, in the order they went out. The last
    // number is 1 for lit and 0 for dark, so comparing the list also checks the order and that
    // nothing extra was sent.
    static std::vector<std::string> Lamps()
    {
        std::vector<std::string> lamps;
        for (const auto& lamp : panel_test::SeenLamps()) lamps.push_back(lamp.text);
        return lamps;
    }
    // The result keeps the order of the ids given, and a lit key that is not among them goes
    // unnoticed. Expected lists must follow the same order.
    std::vector<int> LitKeys(std::initializer_list<int> ids) const
    {
        std::vector<int> lit;
        for (int id : ids)
            if (panel->IsKeyLit(id)) lit.push_back(id);
        return lit;
    }
    std::vector<int> LitModeKeys() const { return LitKeys({kEdit, kDnc, kAuto, kMdi, kHandle, kJog, kRef}); }
    // The press goes to the panel, in the panel's coordinates, and not to the knob's label.
    // sendEvent() returns only after it has been handled, so results can be checked at once.
    void ClickKnob(QPoint at)
    {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), panel->mapToGlobal(QPointF(at)), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(panel.get(), &press);
    }
    // Hands the message directly to the panel's filter and returns whether the panel kept it. A
    // null target leaves the message without a window, which the release tests use.
    BOOL Mouse(UINT message, QWidget* target)
    {
        platform::MSG msg{target != nullptr ? platform::qt::windowOf(target) : nullptr, message, 0, 0};
        return panel->PreTranslateMessage(&msg);
    }

    TestOwner owner;
    std::unique_ptr<CTarviskCtrl> panel;
};

TEST_F(TarviskPanel, EveryKeyHasItsCaptionAndEveryNamedPictureIsLoaded)
{
    Create();
    int pictured = 0;
    for (const KeyRow& row : KeyRows()) {
        CCustomButtonST* key = panel->Key(row.id);
        ASSERT_NE(key, nullptr) << row.id;
        EXPECT_EQ(key->text(), QString::fromLatin1(row.caption)) << row.id;
        EXPECT_EQ(key->HasPicture(), row.picture != nullptr) << row.id;
        // Counting the pictured rows guards against a table that lost its picture names: the
        // comparison above would still agree for each key, but the total would no longer be 25.
        pictured += row.picture != nullptr ? 1 : 0;
    }
    EXPECT_EQ(KeyRows().size(), 35u);
    EXPECT_EQ(pictured, 25);
    EXPECT_TRUE(panel->MissingPictures().empty());
    // The picture keys show their numbered pictures at the pictures' size.
    for (int id : {kPowerOn, kPowerOff, kCycleStart, kFeedHold, kEmergencyStop, kProgramProtect}) {
        CBitmapButtonEx* key = panel->PictureKeyOf(id);
        ASSERT_NE(key, nullptr) << id;
        const QImage released(
            panelframe::ResourcePath(QStringLiteral(":/tarvisk"), panel->PictureKeyFaces(id).released, "BITMAP"));
        // Without this check a picture that failed to load would be an empty image, and the size
        // comparison would mislead.
        ASSERT_FALSE(released.isNull()) << id;
        EXPECT_EQ(key->size(), released.size()) << id;
    }
    EXPECT_EQ(panel->PictureKeyFaces(kPowerOn).released, 115u);
    EXPECT_EQ(panel->PictureKeyFaces(kEmergencyStop).released, 125u);
    EXPECT_EQ(panel->PictureKeyFaces(kProgramProtect).released, 123u);  // not protected
    // Position 16 is an override of 1.0, so a new panel starts at the full feed rate.
    EXPECT_EQ(panel->FeedPosition(), 16);
    EXPECT_FALSE(panel->Knob()->pixmap().isNull());
    EXPECT_TRUE(Logged("conSel_100P()"));
    // The panel gives the controller its window once, which is where the notifications are sent.
    EXPECT_EQ(CallsOf("conSetControlHwnd"), 1);
}

TEST_F(TarviskPanel, EveryPictureTheCodeLoadsIsBuilt)
{
    for (const KeyRow& row : KeyRows()) {
        const std::wstring path = CTarviskCtrl::KeyPicturePath(row);
        // A row without a picture name must give an empty path, not the path of a directory. This
        // test needs no panel, since the path is worked out from the row alone.
        EXPECT_EQ(path.empty(), row.picture == nullptr) << row.id;
        if (path.empty()) continue;
        const QImage picture(QString::fromStdWString(path));
        ASSERT_FALSE(picture.isNull()) << row.id << " " << QString::fromStdWString(path).toStdString();
        // Magenta round the pictogram: what the key lets show through.
        EXPECT_EQ(picture.pixelColor(0, 0), QColor(255, 0, 255)) << row.id;
    }
    // Every number from 114 to 150 must load except the two skipped below.
    for (UINT id = 114; id <= 150; ++id) {
        if (id == 126 || id == 127) continue;
        EXPECT_FALSE(QImage(panelframe::ResourcePath(QStringLiteral(":/tarvisk"), id, "BITMAP")).isNull()) << id;
    }
}

TEST_F(TarviskPanel, WithoutThePictureFilesTheKeysArePlainAndTheRestWorks)
{
    // An empty directory takes the place of the good path from SetUp(), before the panel is
    // created, so none of the 25 named pictures can be found.
    const testing_support::TempDir empty("tarvisk-nopic");
    fakeconSetProgPath(empty.path().wstring().c_str());
    Create();
    EXPECT_EQ(panel->MissingPictures().size(), 25u);
    for (const KeyRow& row : KeyRows()) EXPECT_FALSE(panel->Key(row.id)->HasPicture()) << row.id;
    PowerOn();
    Click(kMdi);
    EXPECT_EQ(LitModeKeys(), std::vector<int>({kMdi}));
}

TEST_F(TarviskPanel, TheControlsStayInsideThePanelAndClearOfTheLampsAndEachOther)
{
    Create();
    const QRect inside(0, 0, 695, CTarviskCtrl::kHeight);
    std::vector<QRect> lamps;
    for (int index = 0; index < CTarviskCtrl::kLampCount; ++index)
        lamps.push_back(panel->Lamp(index).Bounds().adjusted(0, -15, 30, 0));  // with the caption above
    // All three sorts of control are gathered with their ids, so one loop can compare them and a
    // failure names the pair.
    std::vector<std::pair<int, QRect>> controls;
    for (const KeyRow& row : KeyRows()) controls.emplace_back(row.id, panel->Key(row.id)->geometry());
    for (int id : {kPowerOn, kPowerOff, kCycleStart, kFeedHold, kEmergencyStop, kProgramProtect})
        controls.emplace_back(id, panel->PictureKeyOf(id)->geometry());
    controls.emplace_back(kFeedKnob, panel->Knob()->geometry());
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const auto& [id, rect] = controls[i];
        // Checked first because an empty rectangle could pass the overlap tests below without
        // being visible at all.
        EXPECT_FALSE(rect.isEmpty()) << id;
        EXPECT_TRUE(inside.contains(rect)) << id;
        for (const QRect& lamp : lamps) EXPECT_FALSE(rect.intersects(lamp)) << id;
        // Starting at i + 1 compares each pair once and no control with itself. Controls may
        // touch, as intersects() asks for a shared pixel.
        for (std::size_t j = i + 1; j < controls.size(); ++j)
            EXPECT_FALSE(rect.intersects(controls[j].second)) << id << " " << controls[j].first;
    }
}

TEST_F(TarviskPanel, PowerOnSelectsJogAndMakesTheJogKeysMomentaryAndPowerOffUndoesIt)
{
    Create();
    // Press mode 2 holds while the power is off and 0, the momentary one, while it is on. The same
    // keys are checked in all three states: new, powered on and powered off again.
    for (int id : kMomentaryKeys) EXPECT_EQ(panel->Key(id)->GetPressMode(), 2) << id;
    // Creating the panel has already logged calls; they are dropped so that what follows belongs
    // to the power key.
    panel_test::ForgetSoFar();
    PowerOn();
    EXPECT_EQ(conIsPowerOn(), 1);
    EXPECT_TRUE(Logged("conSysModeSelect(6)"));
    // A lit picture key changes both its faces: released goes from 115 to 117, and pressed becomes
    // 116.
    EXPECT_EQ(panel->PictureKeyFaces(kPowerOn).released, 117u);
    EXPECT_EQ(panel->PictureKeyFaces(kPowerOn).pressed, 116u);
    EXPECT_EQ(LitModeKeys(), std::vector<int>({kJog}));
    for (int id : kMomentaryKeys) EXPECT_EQ(panel->Key(id)->GetPressMode(), 0) << id;
    // A second press while on does nothing.
    panel_test::ForgetSoFar();
    PowerOn();
    EXPECT_EQ(CallsOf("conSysModeSelect"), 0);

    // Keys of different groups are lit first, so that power off has something to put out. The
    // assertion makes sure the final check for dark keys means something.
    Click(kCool);
    Click(kSingleBlock);
    Click(kSpindle100);
    ASSERT_EQ(LitKeys({kCool, kSingleBlock, kSpindle100}), std::vector<int>({kCool, kSingleBlock, kSpindle100}));
    Click(kPowerOff);
    EXPECT_EQ(conIsPowerOn(), 0);
    EXPECT_EQ(panel->PictureKeyFaces(kPowerOn).released, 115u);
    EXPECT_TRUE(LitKeys({kJog, kCool, kSingleBlock, kSpindle100, kRapid}).empty());
    for (int id : kMomentaryKeys) EXPECT_EQ(panel->Key(id)->GetPressMode(), 2) << id;
}

TEST_F(TarviskPanel, PowerOnWithoutASystemWindowToPowerUpLeavesTheKeyDark)
{
    Create();
    panel->SetOwner(nullptr);
    // With no owner the request reaches nobody who could power the controller, so the panel must
    // not light the key, or a mode, merely because it was pressed.
    PowerOn();
    EXPECT_EQ(conIsPowerOn(), 0);
    EXPECT_EQ(panel->PictureKeyFaces(kPowerOn).released, 115u);
    EXPECT_TRUE(LitModeKeys().empty());
}

TEST_F(TarviskPanel, ModeKeysLightAloneAndEchoTheirLamps)
{
    Create();
    Click(kMdi);  // refused while off
    EXPECT_TRUE(LitModeKeys().empty());
    PowerOn();
    // Each row differs from the mode before it, since a key for the mode already set asks for
    // nothing. AUTO comes last because the step after the loop presses it again.
    const struct {
        int key, mode;
        unsigned char lamp;
    } modes[] = {{kMdi, 1, 66}, {kHandle, 7, 68}, {kJog, 6, 70}, {kRef, 5, 69}, {kAuto, 2, 64}};
    for (const auto& mode : modes) {
        panel_test::ForgetSoFar();
        Click(mode.key);
        // A mode key uses another call than power on, which selects jog through conSysModeSelect.
        EXPECT_TRUE(Logged("conSysModeSelectForButton(" + std::to_string(mode.mode) + ")")) << mode.key;
        EXPECT_EQ(LitModeKeys(), std::vector<int>({mode.key})) << mode.key;
        // The whole group goes out, the key's own lamp lit.
        std::vector<std::string> expected;
        // The codes are in the order the panel sends them, not in numeric order, with 68 before
        // 67. For HANDLE, code 68 ends in 1 and the other five in 0. Code 67 belongs to none of
        // these keys and stays dark throughout.
        for (unsigned char code : {64, 66, 68, 67, 69, 70})
            expected.push_back("lamp(" + std::to_string(code) + ", 0, 0, " + (code == mode.lamp ? "1" : "0") + ")");
        EXPECT_EQ(Lamps(), expected) << mode.key;
    }
    // AUTO again: nothing asked, nothing echoed.
    panel_test::ForgetSoFar();
    Click(kAuto);
    EXPECT_EQ(CallsOf("conSysModeSelectForButton"), 0);
    EXPECT_TRUE(Lamps().empty());
    // EDIT and DNC have no lamp: every mode lamp goes out.
    for (int key : {kEdit, kDnc}) {
        panel_test::ForgetSoFar();
        Click(key);
        // The key on this panel still lights, although the external panel has nothing to show for
        // it.
        EXPECT_EQ(LitModeKeys(), std::vector<int>({key}));
        const std::vector<std::string> dark{"lamp(64, 0, 0, 0)", "lamp(66, 0, 0, 0)", "lamp(68, 0, 0, 0)",
                                            "lamp(67, 0, 0, 0)", "lamp(69, 0, 0, 0)", "lamp(70, 0, 0, 0)"};
        EXPECT_EQ(Lamps(), dark) << key;
    }
}

TEST_F(TarviskPanel, SpindleOverrideKeysStepByATenthBetweenNoneAndOneAndAHalf)
{
    Create();
    Click(kSpindleDown);  // off: nothing
    EXPECT_EQ(CallsOf("conSetSpRate"), 0);
    PowerOn();
    for (int press = 0; press < 10; ++press) Click(kSpindleDown);
    EXPECT_EQ(conGetSpRate(), 0.0);
    // The log is emptied at the limit, so that the eleventh press can be seen to ask the
    // controller for nothing.
    panel_test::ForgetSoFar();
    Click(kSpindleDown);
    EXPECT_EQ(CallsOf("conSetSpRate"), 0);
    for (int press = 0; press < 10; ++press) Click(kSpindleUp);
    EXPECT_EQ(conGetSpRate(), 1.0);
    // The 100 % key lights because the rate has come back to 1.0, not because it was pressed. This
    // depends on the tenths adding up exactly.
    EXPECT_TRUE(panel->IsKeyLit(kSpindle100));
    Click(kSpindleUp);
    EXPECT_FALSE(panel->IsKeyLit(kSpindle100));
    // One press above has already given 1.1, so four more reach 1.5.
    for (int press = 0; press < 4; ++press) Click(kSpindleUp);
    EXPECT_EQ(conGetSpRate(), 1.5);
    panel_test::ForgetSoFar();
    Click(kSpindleUp);
    EXPECT_EQ(CallsOf("conSetSpRate"), 0);
    // This key jumps straight from 1.5 to 1.0 without passing through the steps.
    Click(kSpindle100);
    EXPECT_EQ(conGetSpRate(), 1.0);
    EXPECT_TRUE(panel->IsKeyLit(kSpindle100));
}

TEST_F(TarviskPanel, RapidAndStepKeysLightWhatTheControllerAccepts)
{
    Create();
    PowerOn();
    // Steps need the rapid switch: refused, nothing lights, the lamps echo all the same.
    panel_test::ForgetSoFar();
    Click(k25);
    // The keys follow what the controller accepted, while the lamp echo follows the key that was
    // pressed. That is why lamp 96 is sent as lit although no key is.
    EXPECT_TRUE(LitKeys({kF0, k25, k50, k100}).empty());
    EXPECT_EQ(Lamps(), (std::vector<std::string>{"lamp(95, 0, 0, 0)", "lamp(96, 0, 0, 1)", "lamp(97, 0, 0, 0)",
                                                 "lamp(98, 0, 0, 0)"}));
    panel_test::ForgetSoFar();
    Click(kRapid);
    EXPECT_TRUE(panel->IsKeyLit(kRapid));
    // Switching rapid on also lights the step of the current rate. The refused press of 25 must
    // have left that rate at 1.0.
    EXPECT_EQ(LitKeys({kF0, k25, k50, k100}), std::vector<int>({k100}));  // the rate is 1.0
    EXPECT_EQ(Lamps(), std::vector<std::string>({"lamp(83, 0, 0, 1)"}));
    Click(k50);
    EXPECT_EQ(LitKeys({kF0, k25, k50, k100}), std::vector<int>({k50}));
    EXPECT_EQ(conGetRapidRate(), 0.5);
    // Rapid off darkens the step key as well, since a step means nothing without the switch.
    Click(kRapid);
    EXPECT_FALSE(panel->IsKeyLit(kRapid));
    EXPECT_FALSE(panel->IsKeyLit(k50));
}

TEST_F(TarviskPanel, SwitchesAndCoolantToggleTheirKeysAndLamps)
{
    Create();
    PowerOn();
    // Each row ties a key to the controller's own reading of the switch and to its lamp code, so
    // the key, the controller and the external panel are all seen to agree.
    const struct {
        int key;
        unsigned char (*read)();
        unsigned char lamp;
    } switches[] = {{kDryRun, conIsDry, 76},     {kSkip, conIsSkip, 72},  {kSingleBlock, conIsSbk, 71},
                    {kOptionStop, conIsM01, 74}, {kZLock, conIsZal, 80}, {kMst, conIsMstLock, 79}};
    for (const auto& s : switches) {
        panel_test::ForgetSoFar();
        Click(s.key);
        EXPECT_TRUE(panel->IsKeyLit(s.key)) << s.key;
        EXPECT_EQ(s.read(), 1) << s.key;
        EXPECT_EQ(Lamps(), std::vector<std::string>({"lamp(" + std::to_string(s.lamp) + ", 0, 0, 1)"})) << s.key;
        // The second press puts the switch back, so the next row starts with it off.
        Click(s.key);
        EXPECT_FALSE(panel->IsKeyLit(s.key)) << s.key;
    }
    panel_test::ForgetSoFar();
    Click(kCool);
    EXPECT_TRUE(panel->IsKeyLit(kCool));
    EXPECT_EQ(CoolantCalls(), std::vector<int>({1}));
    // The coolant has two lamps that change together, one lit and the other dark, where the
    // switches above have one each.
    EXPECT_EQ(Lamps(), (std::vector<std::string>{"lamp(77, 0, 0, 1)", "lamp(78, 0, 0, 0)"}));
    // The M codes follow the coolant too.
    Send(WM_CON_MCODE, 9, 0);
    EXPECT_FALSE(panel->IsKeyLit(kCool));
    Send(WM_CON_MCODE, 8, 0);
    EXPECT_TRUE(panel->IsKeyLit(kCool));
    Send(WM_CON_MCODE, 3, 0);
    EXPECT_TRUE(panel->IsKeyLit(kCool));
}

TEST_F(TarviskPanel, TheAlarmLampStaysLitWhileAnyRaisedAlarmIsNotCleared)
{
    Create();
    // Bit 0x10000 marks a raised alarm and the low part is its number; the number alone clears it.
    // Raising alarm 3 sends 0x10003.
    auto raise = [&](WPARAM number) { Send(WM_CON_ALARM, number | 0x10000, 0); };
    auto clear = [&](WPARAM number) { Send(WM_CON_ALARM, number, 0); };
    raise(3);
    raise(4);
    clear(3);
    // One alarm is cleared and another is still up, so a plain on/off flag would already be dark
    // here.
    EXPECT_TRUE(panel->IsLampLit(CTarviskCtrl::kLampAlarm));
    panel_test::ForgetSoFar();
    clear(4);
    EXPECT_FALSE(panel->IsLampLit(CTarviskCtrl::kLampAlarm));
    EXPECT_EQ(Lamps(), std::vector<std::string>({"lamp(114, 0, 0, 0)"}));
    // Clearing one never raised changes nothing, and does not hide a later raise.
    clear(9);
    // A bare count would fail in this sequence: clearing 9 would take it to -1, the next raise
    // would bring it to 0, and the lamp would stay dark with alarm 5 up.
    EXPECT_FALSE(panel->IsLampLit(CTarviskCtrl::kLampAlarm));
    raise(5);
    EXPECT_TRUE(panel->IsLampLit(CTarviskCtrl::kLampAlarm));
    clear(5);
    EXPECT_FALSE(panel->IsLampLit(CTarviskCtrl::kLampAlarm));
    // Raising the same alarm twice needs one clear.
    raise(0);
    raise(0);
    clear(0);
    // The numbers are remembered, not counted. Two raises counted as 2 would leave 1 after the
    // clear and keep the lamp lit. Number 0 is an alarm like the others.
    EXPECT_FALSE(panel->IsLampLit(CTarviskCtrl::kLampAlarm));
}

TEST_F(TarviskPanel, ReferenceSpindleAndCycleNotificationsShowOnLampsKeysAndPictures)
{
    Create();
    panel_test::ForgetSoFar();
    // The axis is in wParam and lit or dark in lParam. Only axes 0 to 2 are passed on to the
    // external panel.
    for (WPARAM axis = 0; axis < 4; ++axis) Send(WM_CON_REF_LAMP, axis, 1);
    for (int index = CTarviskCtrl::kLampX; index <= CTarviskCtrl::kLamp4th; ++index)
        EXPECT_TRUE(panel->IsLampLit(index)) << index;
    // The external panel has X, Y and Z lamps only; the fourth axis lights none of its other lamps.
    EXPECT_EQ(Lamps(), (std::vector<std::string>{"lamp(105, 0, 0, 1)", "lamp(106, 0, 0, 1)", "lamp(107, 0, 0, 1)"}));
    Send(WM_CON_REF_LAMP, 1, 0);
    EXPECT_FALSE(panel->IsLampLit(CTarviskCtrl::kLampY));
    // Axis 9 is beyond the reference lamps and must not be used as an index into the others.
    Send(WM_CON_REF_LAMP, 9, 1);  // no such lamp
    EXPECT_FALSE(panel->IsLampLit(CTarviskCtrl::kLampAlarm));

    // Each state lights one key and darkens the other two; state 4 darkens all three. The rows run
    // one after another, so each also checks that the key lit before goes out.
    const struct {
        WPARAM state;
        std::vector<int> lit;
    } spindles[] = {{1, {kSpindleCW}}, {0, {kSpindleStop}}, {2, {kSpindleCCW}}, {4, {}}};
    for (const auto& spindle : spindles) {
        Send(WM_CON_SPINDLE_STATE, spindle.state, 0);
        EXPECT_EQ(LitKeys({kSpindleCW, kSpindleStop, kSpindleCCW}), spindle.lit) << spindle.state;
    }

    // wParam tells whether a cycle is running and lParam whether feed hold is on. Both are 1 here
    // with the power off: cycle start lights, but feed hold keeps its dark picture 119.
    EXPECT_EQ(Send(WM_CON_CYCLE_STATE, 1, 1), 1);
    EXPECT_EQ(panel->PictureKeyFaces(kCycleStart).released, 117u);
    EXPECT_EQ(panel->PictureKeyFaces(kFeedHold).released, 119u);
    Send(WM_CON_CYCLE_STATE, 0, 0);
    EXPECT_EQ(panel->PictureKeyFaces(kCycleStart).released, 115u);
    EXPECT_EQ(panel->PictureKeyFaces(kFeedHold).released, 119u);  // off: unlit
    PowerOn();
    Send(WM_CON_CYCLE_STATE, 0, 1);
    // The same feed hold flag lights the key now, because the power is on.
    EXPECT_EQ(panel->PictureKeyFaces(kFeedHold).released, 121u);
    EXPECT_EQ(panel->PictureKeyFaces(kFeedHold).pressed, 120u);
}

TEST_F(TarviskPanel, PictureKeysToggleEmergencyStopAndProtectAndPassCycleKeysOn)
{
    Create();
    // The power is still off: emergency stop and program protect work without it. The pressed and
    // released faces become the same picture, so the key looks held down until the second click.
    Click(kEmergencyStop);
    EXPECT_EQ(conIsEStop(), 1);
    EXPECT_EQ(panel->PictureKeyFaces(kEmergencyStop).released, 124u);
    EXPECT_EQ(panel->PictureKeyFaces(kEmergencyStop).pressed, 124u);
    Click(kEmergencyStop);
    EXPECT_EQ(panel->PictureKeyFaces(kEmergencyStop).released, 125u);
    Click(kProgramProtect);
    EXPECT_EQ(conIsPrgLock(), 1);
    EXPECT_EQ(panel->PictureKeyFaces(kProgramProtect).released, 122u);
    Click(kProgramProtect);
    EXPECT_EQ(panel->PictureKeyFaces(kProgramProtect).released, 123u);
    Click(kCycleStart);
    Click(kFeedHold);
    // The panel only passes these two keys to its owner; it starts or holds nothing itself.
    EXPECT_EQ(owner.cycleStarts, 1);
    EXPECT_EQ(owner.feedHolds, 1);
    // The first panel is removed so that a second one can be created with the lock already set. It
    // then has to read the controller, as no key press told it.
    panel.reset();
    // A panel made while the program is protected shows the switch locked.
    conPrgLock();
    Create();
    EXPECT_EQ(panel->PictureKeyFaces(kProgramProtect).released, 122u);
}

TEST_F(TarviskPanel, AClickOnTheKnobTurnsItToThePositionItPointsAt)
{
    Create();
    const QRect knob = panel->Knob()->geometry();
    // The turning point is the middle of the knob less 1 across and 2 down, as in the rule tested
    // above. QRect::right() is left + width - 1, so the far edge is worked out from the width to
    // match a RECT.
    const int spotX = (knob.left() + knob.left() + knob.width()) / 2 - 1;
    const int spotY = (knob.top() + knob.top() + knob.height()) / 2 - 2;
    panel_test::ForgetSoFar();
    ClickKnob(QPoint(spotX, knob.top() + 3));  // twelve o'clock
    EXPECT_TRUE(Logged("conSetFeedrate(0.6)"));
    // Straight up is 90 degrees, which is position 11 and 0.6.
    EXPECT_EQ(panel->FeedPosition(), 11);
    ClickKnob(QPoint(knob.right() - 2, spotY));  // straight right
    EXPECT_TRUE(Logged("conSetFeedrate(1.05)"));
    EXPECT_EQ(panel->FeedPosition(), 17);
    panel_test::ForgetSoFar();
    ClickKnob(QPoint(knob.left() + 1, spotY + 4));  // just below the left horizontal
    // A click in the gap that belongs to no position must leave both the rate and the knob alone,
    // rather than pick the nearest position.
    EXPECT_EQ(CallsOf("conSetFeedrate"), 0);
    EXPECT_EQ(panel->FeedPosition(), 17);

    // The external knob sends its position by address, not an angle. 22 is the highest and gives
    // 1.5; 23 is outside the table and is ignored.
    unsigned char position = 22;
    panel->OnFeedOverrideKnob(&position);
    EXPECT_TRUE(Logged("conSetFeedrate(1.5)"));
    EXPECT_EQ(panel->FeedPosition(), 22);
    position = 23;
    panel->OnFeedOverrideKnob(&position);
    EXPECT_EQ(panel->FeedPosition(), 22);
}

TEST_F(TarviskPanel, JogKeysMoveWhilePoweredAndStopWhenTheirButtonIsReleased)
{
    Create();
    fakeconSetController(1);
    panel_test::ForgetSoFar();
    EXPECT_EQ(Mouse(WM_LBUTTONDOWN, panel->Key(kPlusX)), 1);
    // The message counts as handled even with the power off, yet no axis is moved.
    EXPECT_EQ(CallsOf("conOnTravelAxis"), 0);  // off

    PowerOn();
    // The first argument is the axis, 0 to 2 for X, Y and Z, and the second the direction, 0 for
    // plus and 1 for minus.
    const struct {
        int key;
        const char* call;
    } jogs[] = {{kPlusX, "conOnTravelAxis(0, 0)"}, {kMinusX, "conOnTravelAxis(0, 1)"},
                {kPlusY, "conOnTravelAxis(1, 0)"}, {kMinusY, "conOnTravelAxis(1, 1)"},
                {kPlusZ, "conOnTravelAxis(2, 0)"}, {kMinusZ, "conOnTravelAxis(2, 1)"}};
    for (const auto& jog : jogs) {
        panel_test::ForgetSoFar();
        EXPECT_EQ(Mouse(WM_LBUTTONDOWN, panel->Key(jog.key)), 1);
        EXPECT_EQ(CallsOf("conOnTravelAxis"), 1) << jog.call;
        EXPECT_TRUE(Logged(jog.call)) << jog.call;
        // The release comes without a window. The axis has to stop wherever the button is let go,
        // or dragging off the key would leave it moving.
        EXPECT_EQ(Mouse(WM_LBUTTONUP, nullptr), 1);
        EXPECT_TRUE(Logged("conStopTravelAxis(1)")) << jog.call;
    }
    panel_test::ForgetSoFar();
    Mouse(WM_LBUTTONDOWN, panel->Key(kPlus4));
    // The key for the fourth axis moves nothing.
    EXPECT_EQ(CallsOf("conOnTravelAxis"), 0);

    // A jog the right button started stops at its release; a left one does not.
    panel_test::ForgetSoFar();
    Mouse(WM_RBUTTONDOWN, panel->Key(kMinusZ));
    EXPECT_TRUE(Logged("conOnTravelAxis(2, 1)"));
    Mouse(WM_RBUTTONUP, nullptr);
    // The panel remembers which button started the jog. Releasing the right one stops this jog but
    // must not stop the one the left button starts below.
    EXPECT_EQ(CallsOf("conStopTravelAxis"), 1);
    panel_test::ForgetSoFar();
    Mouse(WM_LBUTTONDOWN, panel->Key(kPlusZ));
    Mouse(WM_RBUTTONUP, nullptr);
    EXPECT_EQ(CallsOf("conStopTravelAxis"), 0);

    fakeconSetController(0);
    // Once the fake's controller is set back to 0, the panel no longer keeps the release but lets
    // it go on to the normal handling.
    EXPECT_EQ(Mouse(WM_LBUTTONUP, nullptr), 0);
}

// ---- Through the exports: the system window's external codes reach this panel ----

class TarviskPanelInWindow : public tarvisk_test::TarviskWindow {
protected:
    void SetUp() override
    {
        TarviskWindow::SetUp();
        // The path is set between the two creations: the fake is ready after the base SetUp(), and
        // the panel made on the next line reads its pictures from it.
        fakeconSetProgPath(QString::fromUtf8(NCSIM_BIN_DIR).toStdWString().c_str());
        sysCreatSubSysPanel(hostHandle, 0, 380, 0, 0, 0);
        // The export hands back the panel it has created; this fixture only borrows it and never
        // deletes it.
        panel = static_cast<CTarviskCtrl*>(sysGetSubSysPanelInstance());
    }
    // Calls the window's handler as the external panel does, with values by address. Only the code
    // and the state vary. State 1 is a press and 0 a release, except for the knob, where the state
    // is the position.
    void External(unsigned char code, unsigned char state)
    {
        unsigned char raw = 0, extra = 0;
        window->OnExternalKey(&raw, &code, &extra, &state);
    }

    CTarviskCtrl* panel = nullptr;
};

TEST_F(TarviskPanelInWindow, ExternalCodesPressThePanelsKeys)
{
    ASSERT_NE(panel, nullptr);
    // The other fixture sets this width by hand; here the panel has to take it on its own.
    EXPECT_EQ(panel->size(), QSize(695, CTarviskCtrl::kHeight));
    External(99, 1);  // POWER ON, through the system window
    // The release follows the press and must not switch the power off again.
    External(99, 0);
    ASSERT_EQ(conIsPowerOn(), 1);
    EXPECT_EQ(window->ScreenState(), 1);
    External(66, 1);
    EXPECT_TRUE(panel->IsKeyLit(kMdi));
    // A key's code is the same number as its lamp's, for instance 76 for dry run and 77 for
    // coolant. Rapid, 83, has to be on before the 50 % step below can be accepted.
    for (unsigned char code : {71, 76, 77, 80, 83}) External(code, 1);
    EXPECT_TRUE(panel->IsKeyLit(kSingleBlock));
    EXPECT_TRUE(panel->IsKeyLit(kDryRun));
    EXPECT_TRUE(panel->IsKeyLit(kCool));
    EXPECT_TRUE(panel->IsKeyLit(kZLock));
    EXPECT_TRUE(panel->IsKeyLit(kRapid));
    External(97, 1);  // 50 %
    EXPECT_TRUE(panel->IsKeyLit(k50));
    External(122, 1);  // spindle override down
    EXPECT_DOUBLE_EQ(conGetSpRate(), 0.9);
    External(109, 3);  // the knob to position 3
    EXPECT_EQ(panel->FeedPosition(), 3);
    // State 0 means position 0 here, so it must not be dropped as a release.
    External(109, 0);
    EXPECT_EQ(panel->FeedPosition(), 0);
    // Codes the panel has no key for change nothing.
    fakeconClearLog();
    for (unsigned char code : {67, 78, 81}) External(code, 1);
    // An empty log shows that these codes asked the controller for nothing. The coolant is on at
    // this point, so 78 would be seen if it switched it off.
    EXPECT_EQ(std::string(fakeconLogText()), "");
    EXPECT_TRUE(panel->IsKeyLit(kCool));
    External(100, 1);  // POWER OFF
    EXPECT_EQ(conIsPowerOn(), 0);
    EXPECT_FALSE(panel->IsKeyLit(kMdi));
}

// ---- The built module as panelprobe shows it ----

TEST(TarviskPanelProbe, TheDumpListsTheThirtyFiveKeysWithCaptionsAndNoMissingPicture)
{
    // The probe runs as a process of its own and reads its one command from standard input. Its
    // error output is merged in, so that a message about a missing picture ends up in the text
    // searched below.
    const std::string command = std::string("printf 'dump\\n' | NCSIM_DEBUG=1 ") + PANELPROBE + " --plugin " +
                                TARVISK_MODULE + " --panel 1 --script - 2>&1";
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    char buffer[4096];
    // Reads until nothing more comes. Only the n bytes just read are appended, since the buffer
    // has no terminating zero.
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
    // pclose() waits for the end of the command and returns the status of the last program in the
    // pipe, which is the probe.
    EXPECT_EQ(pclose(pipe), 0) << output;

    int keys = 0;
    for (std::size_t at = output.find("W 1 key"); at != std::string::npos; at = output.find("W 1 key", at + 1)) ++keys;
    EXPECT_EQ(keys, 35) << output;
    // The closing quote and the line end belong to the searched text, so a caption that is longer
    // than the table's, or followed by something else, is not taken for a match.
    for (const KeyRow& row : KeyRows())
        EXPECT_NE(output.find("key" + std::to_string(row.id) + " \"" + row.caption + "\"\n"), std::string::npos)
            << row.id << "\n"
            << output;
    EXPECT_EQ(output.find("missing picture"), std::string::npos) << output;
}

}  // namespace
