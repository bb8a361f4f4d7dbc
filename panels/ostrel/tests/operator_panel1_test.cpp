// The first operator panel over the fake controller: where a knob click
// points, what the keys and buttons call, the lamps the controller's
// notifications light, and what power ON and OFF leave behind.
#include "panel/knob_hit_test.h"
#include "panel/knob_positions.h"
#include "panel/operator_panel_ids.h"
#include "panel/ostrel_control.h"

#include "panel_fake_log.h"

#include <fakecon_panel/fake_panel_controller.h>
#include <panelframe/plugin_callbacks.h>

#include <controllor/con.h>
#include <controllor/messages.h>
#include <platform/message.h>
#include <platform/qt/qt_dispatcher.h>
#include <testing/widget_application.h>

#include <QApplication>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

using namespace ostrel;
using namespace ostrel::panel_id;

namespace {

// ---- The knob hit test ----

struct AngleCase {
    // Angles are in degrees, counter-clockwise from the right, so 90 points straight up and the
    // lower half is negative.
    Knob knob;
    double angle;
    // Empty where a click at this angle must select nothing.
    std::optional<int> position;
};

TEST(KnobHitTest, AnglesSelectTheirPositionsWithinTheTolerance)
{
    // Positions go clockwise, so the angle falls as the number rises and wraps once at the left:
    // the mode knob goes from -165 to 165, then 135, 105 and so on. A position owns the open range
    // around its centre. JOG at 15 therefore takes 29.9, while 30 lies on the border with rapid
    // jog and is refused by both.
    const AngleCase cases[] = {
        // Mode: 30 degrees apart, 15 either side, the edge itself belongs to neither.
        {Knob::Mode, -165, kDncPosition},
        {Knob::Mode, 165, kMemPosition},
        {Knob::Mode, 135, kMdiPosition},
        {Knob::Mode, 105, kEditPosition},
        {Knob::Mode, 75, kRefPosition},
        {Knob::Mode, 45, kRapidJogPosition},
        {Knob::Mode, 15, kJogPosition},
        {Knob::Mode, -15, kHandlePosition},
        {Knob::Mode, 29.9, kJogPosition},
        {Knob::Mode, 30, std::nullopt},
        {Knob::Mode, 180, std::nullopt},
        {Knob::Mode, -179.9, kDncPosition},
        {Knob::Mode, -90, std::nullopt},
        // Axis and rapid: four positions over the top.
        {Knob::Axis, 135, 0},
        {Knob::Axis, 105, 1},
        {Knob::Axis, 75, 2},
        {Knob::Axis, 45, 3},
        {Knob::Axis, 30, std::nullopt},
        {Knob::Axis, 150, std::nullopt},
        {Knob::Rapid, 120.1, 0},
        {Knob::Rapid, 59.9, 3},
        {Knob::Rapid, -45, std::nullopt},
        // Feed: 15 degrees apart, 7.5 either side; 180 answers from both sides.
        {Knob::Feed, -120, 0},
        {Knob::Feed, -165, 3},
        {Knob::Feed, 180, 4},
        {Knob::Feed, -176, 4},
        {Knob::Feed, 176, 4},
        {Knob::Feed, -172.5, std::nullopt},
        {Knob::Feed, 90, 10},
        {Knob::Feed, -60, 20},
        {Knob::Feed, -90, std::nullopt},
        // Spindle: the mode knob's eight places.
        {Knob::Spindle, -165, 0},
        {Knob::Spindle, 45, 5},
        {Knob::Spindle, -15, 7},
        {Knob::Spindle, -30, std::nullopt},
    };
    for (const AngleCase& c : cases)
        EXPECT_EQ(KnobPositionAtAngle(c.knob, c.angle), c.position)
            << "knob " << static_cast<int>(c.knob) << " at " << c.angle;
}

TEST(KnobHitTest, EveryFeedPositionIsFifteenDegreesOnFromTheLast)
{
    // Offsets of 7.4 stay just inside the tolerance of 7.5, because the edge itself belongs to no
    // position.
    for (int k = 0; k <= 20; ++k) {
        const double centre = KnobPositionAngle(Knob::Feed, k);
        EXPECT_EQ(KnobPositionAtAngle(Knob::Feed, centre), k);
        EXPECT_EQ(KnobPositionAtAngle(Knob::Feed, centre - 7.4), k);
        EXPECT_EQ(KnobPositionAtAngle(Knob::Feed, centre + 7.4), k);
        if (k > 0) {
            // Adding 360 before fmod takes the wrap out of the difference. Position 3 is at -165
            // and position 4 at 180: -165 - 180 + 360 = 15. An ordinary pair gives 375, which fmod
            // brings back to 15.
            const double step = std::fmod(KnobPositionAngle(Knob::Feed, k - 1) - centre + 360.0, 360.0);
            EXPECT_DOUBLE_EQ(step, 15.0) << k;
        }
    }
}

TEST(KnobHitTest, TheClickAngleIsTakenAboutTheOffsetCentreOfTheRectangle)
{
    // Mode knob of 120 x 86 at (10, 20): centre (70, 63) with the right and
    // bottom edges outside; the pointer turns 2 right and 7.5 up of it.
    const QRect mode(10, 20, 120, 86);
    // The expected angles put the turning point at (68, 70.5). The first click is straight above
    // it, and (58, 60) is 10 to its left and 10.5 above. Screen y grows downward, so the
    // difference is taken upside down to make up positive.
    EXPECT_DOUBLE_EQ(KnobClickAngle(Knob::Mode, mode, QPoint(68, 60)), 90.0);
    EXPECT_DOUBLE_EQ(KnobClickAngle(Knob::Mode, mode, QPoint(58, 60)),
                     std::atan2(10.5, -10.0) * 180.0 / std::numbers::pi);
    // Feed (2, 5.5): a click straight below the spot points at -90.
    EXPECT_DOUBLE_EQ(KnobClickAngle(Knob::Feed, QRect(0, 0, 150, 118), QPoint(73, 100)), -90.0);
    EXPECT_NEAR(KnobClickAngle(Knob::Axis, QRect(0, 0, 88, 86), QPoint(41, 10)), 90.0, 1e-9);
}

TEST(KnobPositions, OverridesAndPictures)
{
    // The comparisons are exact, so the override has to be the very double that the literal gives,
    // position / 10 here.
    EXPECT_EQ(FeedOverrideAt(0), 0.0);
    EXPECT_EQ(FeedOverrideAt(3), 0.3);  // the double nearest 0.3, not 3 x 0.1
    EXPECT_EQ(FeedOverrideAt(7), 0.7);
    EXPECT_EQ(FeedOverrideAt(10), 1.0);
    EXPECT_EQ(FeedOverrideAt(20), 2.0);
    // These are float values widened to double: 0.6 held as a float reads 0.6000000238418579. A
    // table of plain double tenths would fail the exact comparison.
    const double spindle[] = {0.5, 0.6000000238418579, 0.699999988079071, 0.800000011920929, 0.8999999761581421,
                              1.0, 1.100000023841858, 1.2000000476837158};
    for (int p = 0; p < 8; ++p) EXPECT_EQ(SpindleOverrideAt(p), spindle[p]) << p;
    // Pictures of a knob have consecutive numbers, so the number is a base plus the position: mode
    // 2347, axis 2355, rapid 2359, feed 2318 and spindle 2339. JOG is position 6, hence 2353.
    EXPECT_EQ(KnobPictureId(Knob::Mode, kJogPosition), 2353u);
    EXPECT_EQ(KnobPictureId(Knob::Axis, 3), 2358u);
    EXPECT_EQ(KnobPictureId(Knob::Rapid, 0), 2359u);
    EXPECT_EQ(KnobPictureId(Knob::Feed, 20), 2338u);
    EXPECT_EQ(KnobPictureId(Knob::Spindle, 7), 2346u);
}

// ---- The panel ----

// The system window as far as the panel needs it: power goes to the fake
// controller, the rest is counted.
class TestOwner : public MachineKeyOwner {
public:
    void OnModeChanged(int*) override { ++modeChanges; }
    void ReloadProgramText() override { ++reloads; }
    void OnCycleStart() override { ++cycleStarts; }
    void OnFeedHold() override { ++feedHolds; }
    // Power has to reach the fake controller, since the panel's behaviour under test depends on
    // conIsPowerOn.
    void OnPowerOn() override { conOnPowerOnControllor(1); }
    void OnPowerOff() override
    {
        // Counted before the controller is told, so a test can tell a real OFF from one the panel
        // ignored.
        ++powerOffs;
        conOnPowerOnControllor(0);
    }

    int modeChanges = 0, reloads = 0, cycleStarts = 0, feedHolds = 0, powerOffs = 0;
};

// The coolant callback is a plain function pointer and cannot carry a fixture, so its calls are
// collected in this shared list. SetUp empties it, or one test would see the calls of the one
// before.
std::vector<int>& CoolantCalls()
{
    static std::vector<int> calls;
    return calls;
}
void RecordCoolant(int on) { CoolantCalls().push_back(on); }

class OperatorPanelTest : public ::testing::Test {
protected:
    // Order matters. Recording and the coolant callback are in place before the panel exists, so
    // what it calls while starting is in the log. The owner is set before Create, because creating
    // the panel already switches the power off through it.
    void SetUp() override
    {
        testing_support::ensureWidgetApplication();
        panel_test::StartRecording();
        CoolantCalls().clear();
        panelframe::SetCoolantCallback(&RecordCoolant);
        panel = std::make_unique<OstrelControl>();
        panel->SetOwner(&owner);
        panel->Create(OstrelControl::kTemplateId, nullptr);
        panel->show();
    }
    // The panel goes first, while the log and the callback it may still use are there. The
    // callback is then taken back so that it does not outlast the test.
    void TearDown() override
    {
        panel.reset();
        panel_test::StopRecording();
        panelframe::SetCoolantCallback(nullptr);
    }

    static std::vector<std::string> Log() { return panel_test::FakeLog(); }
    // Counts calls whatever their arguments. The opening bracket is part of the prefix, so a
    // function whose name merely begins the same is not counted.
    static long CallsOf(const std::string& function)
    {
        const auto lines = Log();
        return std::count_if(lines.begin(), lines.end(),
                             [&](const std::string& line) { return line.rfind(function + "(", 0) == 0; });
    }
    // Compares the whole line, so the arguments have to match in the form the log writes them,
    // such as "conSetFeedrate(0.4)".
    static bool Logged(const std::string& line)
    {
        const auto lines = Log();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    // Later questions to the log see just the calls made from here on. Tests use it after their
    // preparation, so that its calls are not taken for the result.
    static void Forget() { panel_test::ForgetSoFar(); }

    // SendMessage returns after the panel has handled the message, so a test can check the outcome
    // on the next line.
    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
    {
        return platform::SendMessage(panel->Handle(), message, wParam, lParam);
    }
    // A button click arrives as WM_COMMAND with the control's number in the low word and
    // notification code 0, which is BN_CLICKED.
    void Click(int controlId) { Send(WM_COMMAND, static_cast<WPARAM>(controlId), 0); }
    void PowerOn() { Click(kPowerOn); }

    // A point of the knob whose click angle is nearest degrees, well away
    // from the pointer's spot.
    QPoint PointAt(Knob knob, double degrees) const
    {
        const QRect rect = panel->KnobRect(knob);
        QPoint best;
        double bestError = 1e9;
        // QRect's bottom and right are the last pixels inside, hence the <= in both loops.
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x) {
                const double a = KnobClickAngle(knob, rect, QPoint(x, y));
                // remainder brings the difference into -180 to 180, so the two sides of the wrap
                // count as neighbours: 180 against -176 is 4 degrees off, not 356.
                const double error = std::fabs(std::remainder(a - degrees, 360.0));
                const double dx = x - (rect.left() + rect.width() / 2.0);
                const double dy = y - (rect.top() + rect.height() / 2.0);
                // Points within 5 pixels of the middle are left out, since there a single pixel
                // changes the angle too much. Among equal errors the first point found stays.
                if (dx * dx + dy * dy >= 25 && error < bestError) {
                    bestError = error;
                    best = QPoint(x, y);
                }
            }
        return best;
    }
    void LeftPress(QWidget* widget, QPoint point)
    {
        // The event needs both positions, that in the widget and that on the screen. The button is
        // also in the set of held buttons, as Qt reports it for a press.
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(point), widget->mapToGlobal(QPointF(point)),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &press);
    }
    void LeftRelease(QWidget* widget, QPoint point)
    {
        // On a release the held buttons no longer include the one let go, hence NoButton.
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(point), widget->mapToGlobal(QPointF(point)),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &release);
    }
    // The press alone turns the knob, so no release is sent.
    void ClickKnob(Knob knob, double degrees) { LeftPress(panel.get(), PointAt(knob, degrees)); }
    UINT KnobShows(Knob knob) const { return panel->KnobPicture(knob)->BitmapId(); }

    BOOL Mouse(UINT message, int controlId)
    {
        // Control 0 stands for a message that belongs to none of the keys and gets a null window.
        // The result is that of PreTranslateMessage: 1 ends the message here, 0 lets it go on to
        // its window.
        platform::MSG msg{controlId != 0 ? platform::qt::windowOf(panel->Key(controlId)) : nullptr, message, 0, 0};
        return panel->PreTranslateMessage(&msg);
    }

    static bool SawLamp(int code, int state)
    {
        // The lamp echo is compared as text, with the code first and the state last; the two
        // middle values are 0 for the lamps of this panel.
        const std::string lamp = "lamp(" + std::to_string(code) + ", 0, 0, " + std::to_string(state) + ")";
        const auto& lamps = panel_test::SeenLamps();
        return std::any_of(lamps.begin(), lamps.end(), [&](const panel_test::SeenLamp& seen) { return seen.text == lamp; });
    }

    // Declared before the panel, so it is destroyed after it: the panel keeps a pointer to its
    // owner.
    TestOwner owner;
    std::unique_ptr<OstrelControl> panel;
};

TEST_F(OperatorPanelTest, ANewPanelStartsOffInJogWithTheKnobsAtTheirStart)
{
    // Creating the panel runs one power OFF, which is what sets the starting state checked below.
    EXPECT_EQ(owner.powerOffs, 1);
    // These calls must follow one another without a gap. Rapid is set twice, first with the knobs
    // and again just before mode 6, which is JOG.
    const std::vector<std::string> expected = {
        "conSetRapid(0)",       "conSetCurAxis(0)", "conSetFeedrate(1)",      "conSel_F0()",
        "conSetSpRate(1)",      "conResetCodeParam()", "conResetControlParam()", "conSetRapid(0)",
        "conSysModeSelect(6)",
    };
    const auto lines = Log();
    auto from = std::find(lines.begin(), lines.end(), expected.front());
    // Without a first match there is no place to compare from, so the test must stop here.
    ASSERT_NE(from, lines.end());
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), from)) << fakeconLogText();
    EXPECT_EQ(CallsOf("conSetControlHwnd"), 1);

    // The start positions follow from the picture numbers: JOG, the first axis, the lowest rapid,
    // and feed position 10 and spindle position 5, which are both 100 percent.
    EXPECT_EQ(KnobShows(Knob::Mode), 2353u);
    EXPECT_EQ(KnobShows(Knob::Axis), 2355u);
    EXPECT_EQ(KnobShows(Knob::Rapid), 2359u);
    EXPECT_EQ(KnobShows(Knob::Feed), 2328u);
    EXPECT_EQ(KnobShows(Knob::Spindle), 2344u);
    for (int id = kFirstLamp; id <= kLastLamp; ++id) {
        ASSERT_NE(panel->Lamp(id), nullptr) << id;
        EXPECT_FALSE(panel->IsLampLit(id)) << id;
    }
    for (int id = kFirstKey; id <= kLastKey; ++id) {
        ASSERT_NE(panel->Key(id), nullptr) << id;
        // Press mode 2 is the state without power, in which a held key does not light. Power ON
        // changes it to 1 for the two jog keys.
        EXPECT_EQ(panel->Key(id)->GetPressMode(), 2) << id;
    }
    EXPECT_EQ(panel->ButtonPicture(kPowerOn), 2115u);
    EXPECT_EQ(panel->ButtonPicture(kPowerOff), 2119u);
    EXPECT_EQ(panel->ButtonPicture(kEmergencyStop), 2316u);
    EXPECT_EQ(panel->ButtonPicture(kProgramProtect), 2315u);
    EXPECT_EQ(panel->Key(kSingleBlock)->GetShadeColor(), RGB(220, 200, 200));  // the light face
    EXPECT_EQ(panel->Key(kSpindleCW)->GetShadeColor(), CButtonST::Darken(RGB(111, 141, 141)));
    // The notifications of the controller come to the panel.
    EXPECT_TRUE(fakeconNotify(1, WM_CON_MCODE, 8, 0));
}

TEST_F(OperatorPanelTest, TheKnobsAreLaidOutByTheTemplateAndDoNotOverlapInClickOrder)
{
    // The knobs are compared by their left edges only: mode, axis, rapid, feed, spindle from left
    // to right.
    const QRect mode = panel->KnobRect(Knob::Mode);
    const QRect axis = panel->KnobRect(Knob::Axis);
    EXPECT_GT(mode.width(), 0);
    EXPECT_LT(mode.left(), axis.left());
    EXPECT_LT(axis.left(), panel->KnobRect(Knob::Rapid).left());
    EXPECT_LT(panel->KnobRect(Knob::Rapid).left(), panel->KnobRect(Knob::Feed).left());
    EXPECT_LT(panel->KnobRect(Knob::Feed).left(), panel->KnobRect(Knob::Spindle).left());
    // A click beside every knob is no knob's.
    EXPECT_FALSE(panel->OnKnobClick(QPoint(panel->width() - 2, panel->height() - 2)));
}

TEST_F(OperatorPanelTest, AModeAlreadySelectedStaysUntouchedExceptTheJogPositions)
{
    struct ModeCase {
        int position;
        int mode;  // the controller's mode of that position
    };
    const ModeCase cases[] = {{kDncPosition, 3}, {kMemPosition, 2}, {kMdiPosition, 1},
                              {kEditPosition, 0}, {kRefPosition, 5}, {kHandlePosition, 7}};
    for (const ModeCase& c : cases) {
        // From JOG the click selects and turns the knob.
        fakeconSetMode(6);
        // Puts the picture at JOG, so that a turn to the clicked position can be seen. Its own
        // select call is dropped from the log right after.
        panel->SelectKnobPosition(Knob::Mode, kJogPosition);
        Forget();
        ClickKnob(Knob::Mode, KnobPositionAngle(Knob::Mode, c.position));
        EXPECT_TRUE(Logged("conSysModeSelect(" + std::to_string(c.mode) + ")")) << c.position;
        EXPECT_EQ(KnobShows(Knob::Mode), KnobPictureId(Knob::Mode, c.position));
        // Clicked again: nothing.
        panel->SelectKnobPosition(Knob::Mode, kJogPosition);  // the picture elsewhere, the mode stays JOG's
        // Now the controller is in the clicked mode while the picture still shows JOG. That
        // nothing happens proves the decision is taken from the controller's mode and not from the
        // picture.
        fakeconSetMode(c.mode);
        Forget();
        ClickKnob(Knob::Mode, KnobPositionAngle(Knob::Mode, c.position));
        EXPECT_EQ(CallsOf("conSysModeSelect"), 0) << c.position;
        EXPECT_EQ(KnobShows(Knob::Mode), 2353u) << c.position;
    }
    // JOG and rapid jog select again, with the rapid switch off and on.
    fakeconSetMode(6);
    // Both JOG positions have to set the rapid switch as well, 0 or 1, so they select anew even
    // when the mode is right already.
    Forget();
    ClickKnob(Knob::Mode, KnobPositionAngle(Knob::Mode, kJogPosition));
    EXPECT_TRUE(Logged("conSysModeSelect(6)"));
    EXPECT_TRUE(Logged("conSetRapid(0)"));
    Forget();
    ClickKnob(Knob::Mode, KnobPositionAngle(Knob::Mode, kRapidJogPosition));
    ClickKnob(Knob::Mode, KnobPositionAngle(Knob::Mode, kRapidJogPosition));
    // Two clicks on the same position, two selections: the repeat is not swallowed as it is for
    // the other modes.
    EXPECT_EQ(CallsOf("conSysModeSelect"), 2);
    EXPECT_TRUE(Logged("conSetRapid(1)"));
    EXPECT_EQ(KnobShows(Knob::Mode), 2352u);
}

TEST_F(OperatorPanelTest, MemSelectedUnderAMovingRunHoldsItFirst)
{
    fakeconSetAutoRun(1);
    // The run is still moving when MEM is chosen, so the panel asks the owner for a feed hold. The
    // first call leaves the controller in MEM, and the second returns without another hold
    // although the run flag is still set.
    panel->OnAutoModeKey();
    EXPECT_EQ(owner.feedHolds, 1);
    EXPECT_EQ(KnobShows(Knob::Mode), 2348u);
    panel->OnAutoModeKey();  // already MEM: nothing more
    EXPECT_EQ(owner.feedHolds, 1);
}

TEST_F(OperatorPanelTest, AFeedClickJustBelowTheLeftSelectsTheHundredAndEightyPosition)
{
    // Position 4 is centred at 180, so its range is split: above 172.5 on one side and below
    // -172.5 on the other. This click uses the negative side.
    const QPoint point = PointAt(Knob::Feed, -176.0);
    const double angle = KnobClickAngle(Knob::Feed, panel->KnobRect(Knob::Feed), point);
    // The pixel found must really lie in the negative part; otherwise the test would pass without
    // touching the wrap.
    ASSERT_GT(angle, -180.0);
    ASSERT_LT(angle, -172.5);
    Forget();
    LeftPress(panel.get(), point);
    // Position 4 gives 4 / 10 = 0.4 and picture 2318 + 4.
    EXPECT_TRUE(Logged("conSetFeedrate(0.4)")) << fakeconLogText();
    EXPECT_EQ(KnobShows(Knob::Feed), 2322u);
}

TEST_F(OperatorPanelTest, KnobsShowTheirPositionWhateverTheControllerAnswers)
{
    // Unpowered, the rapid selections are refused; the knob turns all the same.
    ClickKnob(Knob::Rapid, 45);
    // 45 degrees is position 3, the 100 percent step, with picture 2359 + 3.
    EXPECT_TRUE(Logged("conSel_100P()"));
    EXPECT_EQ(KnobShows(Knob::Rapid), 2362u);
    ClickKnob(Knob::Axis, 75);
    EXPECT_TRUE(Logged("conSetCurAxis(2)"));
    EXPECT_EQ(KnobShows(Knob::Axis), 2357u);
    ClickKnob(Knob::Spindle, 15);
    // 15 degrees is spindle position 6. The override is the float 1.1 widened, which the log
    // writes in short as 1.1.
    EXPECT_TRUE(Logged("conSetSpRate(1.1)"));
    EXPECT_EQ(KnobShows(Knob::Spindle), 2345u);
    // Beyond the last position: nothing.
    Forget();
    // The last range in this direction is 120 to 150 around position 0, so 165 is outside all
    // four.
    ClickKnob(Knob::Axis, 165);
    EXPECT_EQ(CallsOf("conSetCurAxis"), 0);
    EXPECT_EQ(KnobShows(Knob::Axis), 2357u);
}

TEST_F(OperatorPanelTest, ExternalKnobsActAsTheClickOnThatPosition)
{
    // External knobs hand over a pointer to a byte with the position. Position 3 is EDIT, which is
    // controller mode 0.
    unsigned char position = 3;
    panel->OnModeKnob(&position);
    EXPECT_TRUE(Logged("conSysModeSelect(0)"));
    EXPECT_EQ(KnobShows(Knob::Mode), 2350u);
    position = 20;
    panel->OnFeedOverrideKnob(&position);
    EXPECT_TRUE(Logged("conSetFeedrate(2)"));
    EXPECT_EQ(KnobShows(Knob::Feed), 2338u);
    position = 1;
    panel->OnAxisKnob(&position);
    EXPECT_EQ(KnobShows(Knob::Axis), 2356u);
    // Out of range, or no position at all: nothing.
    Forget();
    // One past the last position for each kind of knob: 8 for the two with eight places, 21 for
    // feed and 4 for axis and rapid. A null pointer is ignored like a bad number.
    position = 8;
    panel->OnModeKnob(&position);
    panel->OnSpindleOverrideKnob(&position);
    position = 21;
    panel->OnFeedOverrideKnob(&position);
    position = 4;
    panel->OnAxisKnob(&position);
    panel->OnRapidOverrideKnob(&position);
    panel->OnRapidOverrideKnob(nullptr);
    panel->OnIncModeKey();
    // The log must be quite empty, so not even a question to the controller is allowed before the
    // range test.
    EXPECT_EQ(Log().size(), 0u) << fakeconLogText();
}

TEST_F(OperatorPanelTest, ARightButtonJogStopsWhenTheRightButtonIsReleased)
{
    // The jog keys work only with a controller set, and power has to be on; both come before the
    // log is cleared.
    fakeconSetController(1);
    PowerOn();
    Forget();
    EXPECT_EQ(Mouse(WM_RBUTTONDOWN, kJogPlus), 1);
    // The arguments are the selected axis and the direction, 0 for plus and 1 for minus. The press
    // is answered with 1, so it ends here.
    EXPECT_TRUE(Logged("conOnTravelAxis(0, 0)"));
    EXPECT_EQ(CallsOf("conStopTravelAxis"), 0);
    EXPECT_EQ(Mouse(WM_RBUTTONUP, kJogPlus), 1);
    // The axis stops on the release of the button that started it, here the right one.
    EXPECT_TRUE(Logged("conStopTravelAxis(1)"));

    // A left-button jog of the selected axis stops at a left release anywhere.
    unsigned char z = 2;
    // The axis knob decides what the jog keys move, so the next jog must name axis 2.
    panel->OnAxisKnob(&z);
    Forget();
    Mouse(WM_LBUTTONDOWN, kJogMinus);
    EXPECT_TRUE(Logged("conOnTravelAxis(2, 1)"));
    Mouse(WM_RBUTTONUP, 0);  // another button's release leaves it running
    EXPECT_EQ(CallsOf("conStopTravelAxis"), 0);
    // The release comes with no key's window, as when the pointer has left the key while the
    // button was held. The axis has to stop all the same.
    Mouse(WM_LBUTTONUP, 0);
    EXPECT_EQ(CallsOf("conStopTravelAxis"), 1);

    // Presses elsewhere move nothing.
    Forget();
    Mouse(WM_LBUTTONDOWN, kSpindleCW);
    Mouse(WM_RBUTTONDOWN, 0);
    EXPECT_EQ(CallsOf("conOnTravelAxis"), 0);
}

TEST_F(OperatorPanelTest, WithoutAControllerTheJogKeysCallNothing)
{
    PowerOn();
    Forget();
    // With no controller set, press and release are passed on with 0 and no travel call is made.
    EXPECT_EQ(Mouse(WM_LBUTTONDOWN, kJogPlus), 0);
    EXPECT_EQ(Mouse(WM_LBUTTONUP, kJogPlus), 0);
    EXPECT_EQ(CallsOf("conOnTravelAxis") + CallsOf("conStopTravelAxis"), 0);
    // The move message over a jog key is still held back with 1.
    EXPECT_EQ(Mouse(WM_MOUSEMOVE, kJogPlus), 1);
}

TEST_F(OperatorPanelTest, CoolantOnTwiceStaysOn)
{
    PowerOn();
    Forget();
    Click(kCoolantOn);
    Click(kCoolantOn);
    // conWater switches over on each call, so the second ON must not reach it or the coolant would
    // stop. The plugin callback is told of both clicks nevertheless.
    EXPECT_EQ(CallsOf("conWater"), 1);
    EXPECT_EQ(conIsWater(), 1);
    EXPECT_EQ(panel->Key(kCoolantOn)->GetState(), 1);
    EXPECT_EQ(panel->Key(kCoolantOff)->GetState(), 0);
    EXPECT_EQ(CoolantCalls(), (std::vector<int>{1, 1}));
    // The echo has one code for each coolant key, 77 for ON and 78 for OFF, and the two are
    // opposite.
    EXPECT_TRUE(SawLamp(77, 1));
    EXPECT_TRUE(SawLamp(78, 0));

    Click(kCoolantOff);
    // One more call than before: OFF switches the running coolant over, and the callback gets a 0.
    EXPECT_EQ(CallsOf("conWater"), 2);
    EXPECT_EQ(conIsWater(), 0);
    EXPECT_EQ(panel->Key(kCoolantOn)->GetState(), 0);
    EXPECT_EQ(panel->Key(kCoolantOff)->GetState(), 1);
    EXPECT_EQ(CoolantCalls().back(), 0);
}

TEST_F(OperatorPanelTest, UnpoweredTheSwitchCoolantAndSpindleKeysDoNothing)
{
    Forget();
    // The keys may ask for the power and nothing else, so the log can hold conIsPowerOn lines but
    // no command.
    for (int id : {kSingleBlock, kDryRun, kBlockSkip, kOptionalStop, kMachineLock, kZAxisLock, kMstLock, kSpindleCW,
                   kSpindleStop, kSpindleCCW, kCoolantOn, kCoolantOff})
        Click(id);
    const auto lines = Log();
    EXPECT_TRUE(std::all_of(lines.begin(), lines.end(), [](const std::string& l) { return l == "conIsPowerOn()"; }))
        << fakeconLogText();
    EXPECT_TRUE(CoolantCalls().empty());
    // The tool change has no power test of its own.
    Click(kToolChange);
    EXPECT_TRUE(Logged("conOnChangeTool()"));
}

// A switch is called once per click, and the key then takes the state the controller reports. Two
// clicks on each key bring it back to where it was, so the cases do not influence one another.
TEST_F(OperatorPanelTest, SwitchKeysShowTheControllersAnswerAndEchoIt)
{
    PowerOn();
    struct SwitchCase {
        int key;
        const char* toggle;
        unsigned char lamp;
    };
    const SwitchCase cases[] = {{kSingleBlock, "conSbk", 71},   {kBlockSkip, "conSkip", 72},
                                {kOptionalStop, "conM01Stop", 74}, {kMachineLock, "conLatheLock", 81},
                                {kZAxisLock, "conZal", 80},       {kMstLock, "conMstLock", 79},
                                {kDryRun, "conDry", 76}};
    for (const SwitchCase& c : cases) {
        Forget();
        Click(c.key);
        // Checked before the second click, when the log since Forget holds just the first one.
        EXPECT_EQ(CallsOf(c.toggle), 1) << c.toggle;
        EXPECT_EQ(panel->Key(c.key)->GetState(), 1) << c.toggle;
        EXPECT_TRUE(SawLamp(c.lamp, 1)) << c.toggle;
        Click(c.key);
        EXPECT_EQ(panel->Key(c.key)->GetState(), 0) << c.toggle;
        EXPECT_TRUE(SawLamp(c.lamp, 0)) << c.toggle;
    }
    Forget();
    Click(kSpindleCCW);
    // Argument 2 is counter-clockwise, the same number the spindle notification uses for that key.
    EXPECT_TRUE(Logged("conOnRotateMainSpindle(2)"));
}

TEST_F(OperatorPanelTest, DryRunUnderAMemRunHoldsIt)
{
    PowerOn();
    // Mode 2 is MEM. Mode and run flag are set in the fake directly, and the notification lights
    // the cycle start button, so that there is something to go dark.
    fakeconSetMode(2);
    fakeconSetAutoRun(1);
    Send(WM_CON_CYCLE_STATE, 1, 1);
    Forget();
    Click(kDryRun);
    // Turning on dry run during the run holds the feed, and the start button goes back from 2117
    // to the dark 2115.
    EXPECT_TRUE(Logged("conOnFeedHold()"));
    EXPECT_EQ(panel->ButtonPicture(kCycleStart), 2115u);
}

TEST_F(OperatorPanelTest, PowerOnUnderEmergencyStopLightsItsLampAtOnce)
{
    Click(kEmergencyStop);
    // Without power the button still latches and shows its pressed picture, but the lamp stays
    // dark. Power ON has to catch up on it, since no new alarm comes to light the lamp.
    EXPECT_EQ(panel->ButtonPicture(kEmergencyStop), 2317u);
    EXPECT_FALSE(panel->IsLampLit(kEmergencyLamp));
    PowerOn();
    EXPECT_TRUE(panel->IsLampLit(kEmergencyLamp));
    EXPECT_EQ(panel->ButtonPicture(kPowerOn), 2117u);
    // Press mode 1 lets a held jog key light while the power is on.
    EXPECT_EQ(panel->Key(kJogPlus)->GetPressMode(), 1);
    EXPECT_EQ(panel->Key(kJogMinus)->GetPressMode(), 1);
    // A second ON changes nothing.
    Forget();
    PowerOn();
    // The ON button is ignored when the power is on, so the controller does not start up a second
    // time.
    EXPECT_EQ(CallsOf("conOnPowerOnControllor"), 0);

    // The button works as a latch: the second click lets it out again.
    Click(kEmergencyStop);
    EXPECT_EQ(panel->ButtonPicture(kEmergencyStop), 2316u);
}

TEST_F(OperatorPanelTest, EmergencyStopInMemModeHoldsTheCycle)
{
    PowerOn();
    Send(WM_CON_CYCLE_STATE, 1, 1);
    // In JOG there is no cycle to hold, so the first click leaves the start button lit although
    // the cycle notification said it runs.
    fakeconSetMode(6);
    Forget();
    Click(kEmergencyStop);
    EXPECT_EQ(CallsOf("conOnFeedHold"), 0);
    EXPECT_EQ(panel->ButtonPicture(kCycleStart), 2117u);
    fakeconSetMode(2);
    // This click lets the button out, and the hold comes all the same: it depends on the mode
    // being MEM, not on the way the button moves.
    Click(kEmergencyStop);
    EXPECT_EQ(CallsOf("conOnFeedHold"), 1);
    EXPECT_EQ(panel->ButtonPicture(kCycleStart), 2115u);
}

TEST_F(OperatorPanelTest, AfterOffEveryLampIsDarkAndTheJogKeysStayDark)
{
    PowerOn();
    Click(kSingleBlock);
    Click(kCoolantOn);
    Send(WM_CON_REF_LAMP, 0, 1);
    // The low word is the alarm index, and the high word is 1 while the alarm is raised.
    Send(WM_CON_ALARM, 7 | 0x10000, 0);
    Send(WM_CON_SPINDLE_STATE, 1, 0);
    Send(WM_CON_CYCLE_STATE, 1, 1);
    // Confirms that something is lit before OFF; the checks for darkness would prove nothing on a
    // panel that was dark anyway.
    ASSERT_TRUE(panel->IsLampLit(kReferenceLampX));
    ASSERT_EQ(panel->Key(kSingleBlock)->GetState(), 1);
    // Powered, a held jog key lights.
    QWidget* jog = panel->Key(kJogPlus);
    // The press lights the key and the release ends the hold, so it does not reach into the OFF
    // below.
    LeftPress(jog, QPoint(3, 3));
    EXPECT_EQ(panel->Key(kJogPlus)->GetState(), 1);
    LeftRelease(jog, QPoint(3, 3));

    Click(kPowerOff);
    EXPECT_FALSE(conIsPowerOn());
    for (int id = kFirstLamp; id <= kLastLamp; ++id) EXPECT_FALSE(panel->IsLampLit(id)) << id;
    for (int id = kFirstKey; id <= kLastKey; ++id) EXPECT_EQ(panel->Key(id)->GetState(), 0) << id;
    EXPECT_EQ(panel->ButtonPicture(kPowerOn), 2115u);
    EXPECT_EQ(panel->ButtonPicture(kCycleStart), 2115u);
    EXPECT_EQ(panel->ButtonPicture(kCycleStop), 2119u);
    // The same press as before, now without power: the key must not light, because OFF put it back
    // to press mode 2.
    LeftPress(jog, QPoint(3, 3));
    EXPECT_EQ(panel->Key(kJogPlus)->GetState(), 0);
    LeftRelease(jog, QPoint(3, 3));
    EXPECT_EQ(panel->Key(kJogMinus)->GetPressMode(), 2);
    // A second OFF changes nothing.
    const int offs = owner.powerOffs;
    Click(kPowerOff);
    EXPECT_EQ(owner.powerOffs, offs);
}

TEST_F(OperatorPanelTest, NotificationsLightTheirLampsAndEchoThem)
{
    PowerOn();
    Forget();
    // The axis number comes in wParam and the lamp state in lParam. Lamps are numbered in axis
    // order, so axis 1 is 2228 and axis 3 is 2230.
    Send(WM_CON_REF_LAMP, 1, 1);
    EXPECT_TRUE(panel->IsLampLit(2228));
    EXPECT_TRUE(SawLamp(106, 1));
    Send(WM_CON_REF_LAMP, 3, 1);
    EXPECT_TRUE(panel->IsLampLit(2230));
    // No reference lamp beyond the fourth axis: the alarm lamps stay as they are.
    Send(WM_CON_REF_LAMP, 4, 1);
    EXPECT_FALSE(panel->IsLampLit(kEmergencyLamp));
    Send(WM_CON_REF_LAMP, 1, 0);
    EXPECT_FALSE(panel->IsLampLit(2228));

    // Index 0 is the emergency stop. The same index with a high word of 0 puts the lamp out.
    Send(WM_CON_ALARM, 0x10000, 0);  // emergency stop raised
    EXPECT_TRUE(panel->IsLampLit(kEmergencyLamp));
    EXPECT_TRUE(SawLamp(114, 1));
    Send(WM_CON_ALARM, 0, 0);
    EXPECT_FALSE(panel->IsLampLit(kEmergencyLamp));
    Send(WM_CON_ALARM, 3 | 0x10000, 0);  // indices 1 to 5 light nothing
    EXPECT_FALSE(panel->IsLampLit(kOverTravelLamp));
    // Index 6 is the first above the silent ones and lights the overtravel lamp, which echoes as
    // 115, next to 114 for the emergency stop.
    Send(WM_CON_ALARM, 6 | 0x10000, 0);
    EXPECT_TRUE(panel->IsLampLit(kOverTravelLamp));
    EXPECT_TRUE(SawLamp(115, 1));

    // One spindle key is lit at a time: state 2 lights counter-clockwise and leaves the clockwise
    // key dark.
    Send(WM_CON_SPINDLE_STATE, 2, 0);
    EXPECT_EQ(panel->Key(kSpindleCCW)->GetState(), 1);
    EXPECT_EQ(panel->Key(kSpindleCW)->GetState(), 0);
    EXPECT_TRUE(SawLamp(94, 1));
    Send(WM_CON_SPINDLE_STATE, 4, 0);  // no spindle state: the keys stay, the echo goes dark
    EXPECT_EQ(panel->Key(kSpindleCCW)->GetState(), 1);
    EXPECT_TRUE(SawLamp(94, 0));

    // M9 turns coolant off and M8 turns it on, and the two keys exclude each other. M3 concerns
    // the spindle, so the coolant keys must stay as they were.
    Send(WM_CON_MCODE, 9, 0);
    EXPECT_EQ(panel->Key(kCoolantOff)->GetState(), 1);
    Send(WM_CON_MCODE, 8, 0);
    EXPECT_EQ(panel->Key(kCoolantOn)->GetState(), 1);
    EXPECT_EQ(panel->Key(kCoolantOff)->GetState(), 0);
    Send(WM_CON_MCODE, 3, 0);
    EXPECT_EQ(panel->Key(kCoolantOn)->GetState(), 1);

    // State 1 lights start and leaves stop dark. State 0 with a second value of 1 is a held cycle,
    // so stop lights instead; 0 with 0 is no cycle and darkens both.
    Send(WM_CON_CYCLE_STATE, 1, 1);
    EXPECT_EQ(panel->ButtonPicture(kCycleStart), 2117u);
    EXPECT_EQ(panel->ButtonPicture(kCycleStop), 2119u);
    Send(WM_CON_CYCLE_STATE, 0, 1);
    EXPECT_EQ(panel->ButtonPicture(kCycleStart), 2115u);
    EXPECT_EQ(panel->ButtonPicture(kCycleStop), 2121u);
    Send(WM_CON_CYCLE_STATE, 0, 0);
    EXPECT_EQ(panel->ButtonPicture(kCycleStop), 2119u);
}

TEST_F(OperatorPanelTest, AnEmergencyAlarmUnpoweredLeavesItsLampDark)
{
    // The same message that lights the lamp with power on.
    Send(WM_CON_ALARM, 0x10000, 0);
    EXPECT_FALSE(panel->IsLampLit(kEmergencyLamp));
}

TEST_F(OperatorPanelTest, ExternalKeysPressTheSameButtons)
{
    // Power comes first, since the switch and coolant keys are ignored without it.
    panel->OnPowerOnKey();
    EXPECT_TRUE(conIsPowerOn());
    panel->OnSingleBlockKey();
    EXPECT_EQ(panel->Key(kSingleBlock)->GetState(), 1);
    panel->OnCoolantOnKey();
    EXPECT_EQ(panel->Key(kCoolantOn)->GetState(), 1);
    panel->OnHandleModeKey();
    EXPECT_EQ(KnobShows(Knob::Mode), 2354u);
    panel->OnEmergencyStopKey();
    EXPECT_EQ(panel->ButtonPicture(kEmergencyStop), 2317u);
    // OFF by the external key clears the lit keys as the button on the panel does.
    panel->OnPowerOffKey();
    EXPECT_FALSE(conIsPowerOn());
    EXPECT_EQ(panel->Key(kSingleBlock)->GetState(), 0);
}

TEST_F(OperatorPanelTest, CycleButtonsGoToTheOwner)
{
    // The panel passes both cycle buttons to its owner even without power; it does not judge
    // whether a cycle can start.
    Click(kCycleStart);
    Click(kCycleStop);
    EXPECT_EQ(owner.cycleStarts, 1);
    EXPECT_EQ(owner.feedHolds, 1);
    Click(kProgramProtect);
    // Program protect switches over on each click and needs no power: 2315 at the start, 2314
    // after one click, and back.
    EXPECT_EQ(panel->ButtonPicture(kProgramProtect), 2314u);
    Click(kProgramProtect);
    EXPECT_EQ(panel->ButtonPicture(kProgramProtect), 2315u);
}

}  // namespace
