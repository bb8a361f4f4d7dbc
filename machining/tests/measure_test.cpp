// Measuring on the stock, instant machining and the 2D overlays of both
// modes and of the normal view, on the recording device with the fake
// controller.
#include "scene_fixture.h"

#include "loading/loader_tasks.h"
#include "scene/overlay_layout.h"

#include <engine/machine_texts.h>
#include <platform/notifier.h>

#include <algorithm>
#include <mutex>

namespace shell_test {
namespace {

// Puts a recording notifier in place of the real message boxes, so that a refusal can be read back
// and no box waits for a click. It also offers the checks both suites share, on the controller's
// call log and on the normal view.
class ModeFixture : public SceneFixture {
protected:
    void SetUp() override {
        ensureWidgetsApplication();
        SceneFixture::SetUp();
        // The notifier is global to the process. The previous one is kept so that TearDown can put
        // it back for the tests that follow.
        previousNotifier_ = platform::installNotifier(boxes);
    }
    void TearDown() override {
        platform::installNotifier(previousNotifier_);
        SceneFixture::TearDown();
    }
    bool Called(const std::string& call) const {
        // The list is held in a local so that both iterators come from the same vector.
        const std::vector<std::string> calls = controller.Calls();
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }
    bool CalledStartingWith(const std::string& prefix) const {
        const std::vector<std::string> calls = controller.Calls();
        // rfind with start position 0 can match only at the front, which makes it a prefix test
        // without searching the rest.
        return std::any_of(calls.begin(), calls.end(),
                           [&](const std::string& call) { return call.rfind(prefix, 0) == 0; });
    }
    // The normal view: the main camera, the machine drawn, the axis triad,
    // the machine node at its own size.
    void ExpectNormalView() {
        std::lock_guard engine(*scene->GetMutex());
        EXPECT_TRUE(scene->m_Camera.IsCurCam(0));
        EXPECT_TRUE(scene->IsModelRendered());
        EXPECT_NE(scene->GetCoord(), nullptr);
        // Matrix 0 is the one in use and matrix 3 the base it is measured against. Equal diagonal
        // entries mean that the enlargement of the measuring view is gone.
        const D3DXMATRIX* world = scene->GetMeshMatrix(0, 0);
        const D3DXMATRIX* base = scene->GetMeshMatrix(0, 3);
        // An assertion inside a helper leaves only the helper. The calling test goes on with the
        // failure recorded.
        ASSERT_TRUE(world && base);
        EXPECT_FLOAT_EQ(world->_11, base->_11);
        EXPECT_FLOAT_EQ(world->_22, base->_22);
    }

    std::shared_ptr<platform::RecordingNotifier> boxes = std::make_shared<platform::RecordingNotifier>();

private:
    std::shared_ptr<platform::Notifier> previousNotifier_;
};

using measure = ModeFixture;
using overlay = ModeFixture;

constexpr int kNoCommand = -1;

TEST_F(measure, EnteringAndLeavingSwitchesTheViewAndGivesTheNormalViewBack) {
    LoadShippedScene();
    // Loading the scene talks to the controller too, and those lines must not count as part of
    // entering the mode.
    fakecon::ClearLog();
    int measuringCommand = kNoCommand;
    ASSERT_TRUE(scene->EnterMeasureMode(1, 5012, measuringCommand));
    EXPECT_EQ(measuringCommand, 5012);
    EXPECT_TRUE(Called("WPSelMeasurePanel(1)"));
    {
        // Scene state is read under the engine's mutex, in a block of its own so that the lock is
        // released before the mode is left.
        std::lock_guard engine(*scene->GetMutex());
        EXPECT_TRUE(scene->m_Camera.IsCurCam(4));
        EXPECT_FALSE(scene->IsModelRendered());
        EXPECT_EQ(scene->GetCoord(), nullptr);
        // The measuring view draws the node at twice its base size, which is why leaving the mode
        // has to restore the scale as well as the camera.
        EXPECT_FLOAT_EQ(scene->GetMeshMatrix(0, 0)->_11, 2.0f * scene->GetMeshMatrix(0, 3)->_11);
    }

    scene->ReturnToNormalMode();
    EXPECT_TRUE(Called("QuitMeasure"));
    EXPECT_FALSE(controller.measureMode);
    ExpectNormalView();
}

// Neither mode starts while a program runs: one box each, nothing asked of
// the controller, the frame's measuring command left alone.
TEST_F(measure, BothModesAreRefusedWithOneBoxWhileAProgramRuns) {
    controller.autoRun = true;
    fakecon::ClearLog();
    int measuringCommand = kNoCommand;
    EXPECT_FALSE(scene->EnterMeasureMode(0, 5011, measuringCommand));
    // The command is an in-out argument, and a refusal must not touch it, or the frame would mark
    // a face that is not being measured.
    EXPECT_EQ(measuringCommand, kNoCommand);
    scene->RunInstantMachining(nullptr);

    // Two attempts give two boxes, one for each mode.
    ASSERT_EQ(boxes->requests().size(), 2u);
    for (const platform::MessageBoxRequest& box : boxes->requests()) EXPECT_EQ(box.text, L"APP_WARNING_STOP");
    EXPECT_TRUE(controller.Calls().empty());
    EXPECT_FALSE(controller.measureMode);
    EXPECT_FALSE(controller.instantMode);
}

TEST_F(measure, ThePointPickedOnTheLeftFaceIsShownWithTheFaceNames) {
    ASSERT_TRUE(scene->CreateScene(kSceneWindow, false));
    int measuringCommand = kNoCommand;
    ASSERT_TRUE(scene->EnterMeasureMode(1, 5012, measuringCommand));
    {
        std::lock_guard engine(*scene->GetMutex());
        // The picked point is changed under the mutex because frames may be drawn while the test
        // runs.
        controller.pickedPoint = D3DXVECTOR3(1.0f, 2.0f, 3.0f);
    }
    fakecon::ClearLog();
    scene->MeasureOnStock(WM_MOUSEMOVE, MAKELPARAM(40, 30));

    // 512 is WM_MOUSEMOVE. The position is passed on still packed: 30 * 65536 + 40 = 1966120,
    // followed by the view's width and height.
    EXPECT_EQ(controller.Calls(), (std::vector<std::string>{"WPCheckIntersectTri(512, " +
                                                            std::to_string(MAKELPARAM(40, 30)) + ", 320, 240)"}));
    std::lock_guard engine(*scene->GetMutex());
    // Face 1 is named LEFT, and the coordinates have three decimals.
    EXPECT_EQ(scene->MeasuredPointText(), L"DLL_MEASURE_SEL:[DLL_MEASURE_LEFT] X=1.000 Y=2.000 Z=3.000");
}

TEST_F(measure, AnInstantProgramTheControllerDoesNotTakeLeavesTheNormalView) {
    LoadShippedScene();
    LoaderThreads threads = MakeLoaderThreads();
    // Refused by the controller, or no instant mode at all (no controller).
    for (const bool entersInstantMode : {true, false}) {
        controller.enterInstantMode = entersInstantMode;
        controller.acceptInstantProgram = false;
        fakecon::ClearLog();
        EXPECT_FALSE(scene->StartInstantMachining("/nc/O0001.cnc", &threads));
        EXPECT_TRUE(Called("SetInstantTraceCncCode(1)"));
        // The program is handed over only once the mode is on. The path arrives with backslashes,
        // and the bare file name is passed beside it.
        EXPECT_EQ(Called("SysInstantTracedCncCode(\\nc\\O0001.cnc, O0001.cnc)"), entersInstantMode);
        EXPECT_FALSE(Called("InstantAnalysis"));
        EXPECT_FALSE(controller.instantMode) << entersInstantMode;
        ExpectNormalView();
    }
}

TEST_F(measure, AnInstantProgramTakenIsReplayedBehindTheAnalysisBox) {
    LoadShippedScene();
    LoaderThreads threads = MakeLoaderThreads();
    fakecon::ClearLog();
    // The controller's answers are left at their defaults here, so the mode is entered and the
    // program accepted.
    EXPECT_TRUE(scene->StartInstantMachining("/nc/O0001.cnc", &threads));
    EXPECT_TRUE(Called("InstantAnalysis"));
    EXPECT_TRUE(controller.instantMode);
    std::lock_guard engine(*scene->GetMutex());
    EXPECT_TRUE(scene->m_Camera.IsCurCam(2));
    EXPECT_FALSE(scene->IsModelRendered());
    for (auto& thread : threads) thread->Close();
}

TEST(overlaylayout, TheAlarmBoxIsCentredOrAtTheCornerOfAShortEdgeAndTheTipSitsBesideTheCursor) {
    struct Case {
        int width, height;
        RECT box;
    };
    // The box is 250 x 50, and each axis is placed on its own. For 800 x 600: left (800 - 250) / 2
    // = 275, top (600 - 50) / 2 = 275. An edge no longer than the box gives 0, and the box keeps
    // its full size beyond the view. For 253 x 40 the spare 3 pixels halve to 1, with the top at
    // 0.
    const Case cases[] = {
        {200, 40, {0, 0, 250, 50}},
        {800, 600, {275, 275, 525, 325}},
        {250, 50, {0, 0, 250, 50}},
        {253, 40, {1, 0, 251, 50}},  // halves truncated
    };
    for (const Case& c : cases) {
        const RECT box = OverTravelBox(c.width, c.height);
        EXPECT_EQ(box.left, c.box.left) << c.width << "x" << c.height;
        EXPECT_EQ(box.top, c.box.top) << c.width << "x" << c.height;
        EXPECT_EQ(box.right, c.box.right) << c.width << "x" << c.height;
        EXPECT_EQ(box.bottom, c.box.bottom) << c.width << "x" << c.height;
    }
    // The tip starts 15 pixels to the right of the cursor, at the same height, and measures 110 x
    // 80.
    const RECT tip = ToolTipBox(POINT{100, 50});
    EXPECT_EQ(tip.left, 115);
    EXPECT_EQ(tip.top, 50);
    EXPECT_EQ(tip.right, 225);
    EXPECT_EQ(tip.bottom, 130);
}

// The 25-pixel text exists while a mode or an alarm shows it and goes in the
// first normal frame without alarm; the measuring view is the controller's
// drawing of the stock.
TEST_F(overlay, TheBigTextComesWithAModeOrTheAlarmAndGoesInAQuietNormalFrame) {
    ASSERT_TRUE(scene->CreateScene(kSceneWindow, false));
    // Held through the whole table, so no engine work done under the same mutex comes between
    // setting the flags and looking at bigText.
    std::lock_guard engine(*scene->GetMutex());
    controller.timeReport = L"程序名称: O0001\r\n所需时间: 00H01M30S\r\n进给倍率: 100%";
    controller.alarmInfo = L"X+ travel limit";
    // The fake leaves out its per-frame calls unless told otherwise, and the check for OnRender
    // below needs them.
    controller.logFrameCalls = true;
    struct Case {
        bool instant, measuring, overTravel, bigText;
    };
    // The rows are one sequence, not independent cases. The first shows that no text exists
    // beforehand, a quiet row after instant mode and after the alarm shows it being released, and
    // the step from measuring to the alarm shows that it stays when one reason replaces another.
    const Case cases[] = {
        {false, false, false, false}, {true, false, false, true},  {false, false, false, false},
        {false, true, false, true},   {false, false, true, true},  {false, false, false, false},
    };
    for (const Case& c : cases) {
        controller.instantMode = c.instant;
        controller.measureMode = c.measuring;
        controller.overTravel = c.overTravel;
        fakecon::ClearLog();
        scene->OnRender2D();
        EXPECT_EQ(scene->bigText != nullptr, c.bigText) << c.instant << c.measuring << c.overTravel;
        // The controller draws the stock in the measuring row alone, not for instant mode or the
        // alarm.
        EXPECT_EQ(Called("OnRender"), c.measuring);
    }
    controller.logFrameCalls = false;
}

}  // namespace
}  // namespace shell_test
