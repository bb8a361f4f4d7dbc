// The mouse on the machine: door knobs, the pendant's buttons, docking,
// wheel and knobs, the magazine under the mouse and its tool tip, the
// removal of the picked tool, and the tool panel opening the magazine
// dialog. The shipped models on the recording device, fakecon behind the
// controller link; hooks are called in the order the engine calls them.
#include "scene_fixture.h"

#include "magazine/dlg_tool_magazine.h"
#include "scene/knob_rule.h"
#include "scene/tool_panel.h"

#include <controllor/messages.h>
#include <engine/d3dx_math.h>
#include <engine/mesh_hierarchy.h>
#include <engine/picking.h>
#include <engine/window_services.h>
#include <platform/notifier.h>
#include <testing/recording_window.h>

#include <QPointer>

#include <algorithm>
#include <cfloat>

namespace shell_test {
namespace {

// The render window's cursor as the engine and the scene set it.
class CursorServices final : public WindowServices {
public:
    void SetCapture() override {}
    void ReleaseCapture() override {}
    bool HasCapture() const override { return false; }
    // The engine's own cursors are only counted; icon cursors are kept in order, so a test can
    // tell which one was set.
    void SetCursor(StandardCursor) override { ++standardCursors; }
    void SetCursor(HICON cursor) override { iconCursors.push_back(cursor); }
    void ClearClassCursor() override {}
    bool GetCursorPos(POINT*) const override { return false; }
    // Has to agree with the size given to OnResize in the fixture.
    RECT GetClientRect() const override { return RECT{0, 0, 320, 240}; }
    int standardCursors = 0;
    std::vector<HICON> iconCursors;
};

// Serves both logs: the list from controller.Calls() and the list from fakecon::Lines().
bool Logged(const std::vector<std::string>& calls, const std::string& call) {
    return std::find(calls.begin(), calls.end(), call) != calls.end();
}

// Loads the shipped models once per test, stops the engine and then calls the scene's mouse hooks
// directly. Message boxes and cursor changes go to recorders, and the log starts empty, so what a
// test reads was caused by its own calls.
class mouse : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        ensureWidgetsApplication();
        previousNotifier = platform::installNotifier(notifier);
        LoadShippedScene();
        scene->QuitEngine();  // the hooks' effects are read without frames drawn meanwhile
        scene->OnResize(320, 240);
        // The window keeps a pointer to a member of this fixture, which is why TearDown takes it
        // out again before the fixture goes.
        RegisterWindowServices(kSceneWindow, &services);
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use both nodes
        // without checking.
        ASSERT_NE(scene->pendantNode, nullptr);
        ASSERT_NE(scene->machineNode, nullptr);
        fakecon::ClearLog();
    }
    void TearDown() override {
        UnregisterWindowServices(kSceneWindow);
        platform::installNotifier(previousNotifier);
        SceneFixture::TearDown();
    }
    D3DXFRAME_EXTENDED* PendantFrame(const wchar_t* name) {
        // A name that is not found stays nullptr through the cast, and the tests that depend on a
        // frame assert on it.
        return static_cast<D3DXFRAME_EXTENDED*>(SearchMesh(scene->GetMeshData(L"wheelhandle"), name));
    }
    std::vector<std::wstring> Boxes() const {
        std::vector<std::wstring> texts;
        for (const auto& box : notifier->requests()) texts.push_back(box.text);
        return texts;
    }

    std::shared_ptr<platform::RecordingNotifier> notifier = std::make_shared<platform::RecordingNotifier>();
    std::shared_ptr<platform::Notifier> previousNotifier;
    CursorServices services;
    const POINT somewhere{100, 100};
};

TEST_F(mouse, DoorKnobsOpenTheDoorOnlyWithPowerOnAndNoStopButAlwaysShowTheHand) {
    struct Case {
        bool power;
        bool stop;
        bool opens;
    };
    for (const Case c : {Case{false, false, false}, Case{true, true, false}, Case{true, false, true}}) {
        controller.powerOn = c.power;
        controller.eStop = c.stop;
        fakecon::ClearLog();
        // The notifier gathers boxes over all three cases, so each case looks at the increase
        // only.
        const std::size_t boxesBefore = Boxes().size();
        services.iconCursors.clear();
        // The two spellings differ in case on purpose: frame names have to match regardless of
        // case.
        for (const wchar_t* knob : {L"KnobLeft", L"knobright"}) {
            EXPECT_TRUE(scene->OnSetCursor(scene->machineNode, somewhere, knob));
            scene->OnObjectButtonDown(scene->machineNode, somewhere, knob);
        }
        // The hand appears for both knobs in each case, even where the click is going to be
        // refused.
        EXPECT_EQ(services.iconCursors, (std::vector<HICON>{scene->handCursor, scene->handCursor}));
        const auto calls = controller.Calls();
        // Two knobs are clicked, so a permitted case opens twice, and a refused one shows two
        // boxes instead.
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "OnOpenDoor"), c.opens ? 2 : 0) << c.power << c.stop;
        EXPECT_EQ(Boxes().size() - boxesBefore, c.opens ? 0u : 2u);
    }
    EXPECT_EQ(Boxes().front(), L"APP_OPENDOORWARNING");
    // Elsewhere on the machine the engine keeps its arrow.
    EXPECT_FALSE(scene->OnSetCursor(scene->machineNode, somewhere, L"worktable"));
    // The knob's name alone is not enough. On the pendant's node the same name gives no hand.
    EXPECT_FALSE(scene->OnSetCursor(scene->pendantNode, somewhere, L"knobleft"));
}

TEST_F(mouse, ADoubleClickOnCycleStartPressesTwiceAndRequestsOnceARelease) {
    // The requests go to this window as messages and not through the controller's call log, so a
    // recording window takes the place of the system's.
    recording_window::RecordingWindow system;
    controller.sysHwnd = system.handle();
    D3DXFRAME_EXTENDED* button = PendantFrame(L"cycstart");
    ASSERT_NE(button, nullptr);
    // The depth is measured from the button's resting place, which makes the test independent of
    // where the model puts it.
    const float rest = button->LocalTransformationMatrix._41;
    std::vector<float> depths;
    auto depth = [&] { depths.push_back(button->LocalTransformationMatrix._41 - rest); };

    // The engine's calls for down, up, double click, up.
    scene->OnObjectButtonDown(scene->pendantNode, somewhere, L"cycstart");
    depth();
    scene->OnObjectButtonUp(scene->pendantNode, somewhere, L"cycstart");
    depth();
    // The double click comes in place of a second button down, so it has to press the button
    // itself. False means that it was not used for docking.
    EXPECT_FALSE(scene->OnObjectDbClicked(scene->pendantNode, somewhere, L"cycstart"));
    depth();
    scene->OnObjectButtonUp(scene->pendantNode, somewhere, L"cycstart");
    depth();

    // Pressed in by 5 along x and back to exactly 0 each time. Any remainder would let the button
    // creep with every click.
    EXPECT_EQ(depths, (std::vector<float>{5, 0, 5, 0}));
    EXPECT_TRUE(scene->pendantNode->bShownInMainView) << "a button does not dock the pendant";
    // The messages wait in the window's queue until flush delivers them.
    system.flush();
    // Four calls but two requests, one for each release. A request on pressing as well would show
    // up as four.
    EXPECT_EQ(system.ids(), (std::vector<UINT>{WM_CON_CYCLE_START_REQUEST, WM_CON_CYCLE_START_REQUEST}));

    system.clear();
    // Again written in mixed case, and sent as a message of its own.
    scene->OnObjectButtonDown(scene->pendantNode, somewhere, L"FeedHold");
    scene->OnObjectButtonUp(scene->pendantNode, somewhere, L"FeedHold");
    system.flush();
    EXPECT_EQ(system.ids(), (std::vector<UINT>{WM_CON_FEED_HOLD_REQUEST}));
}

TEST_F(mouse, ADoubleClickDocksThePendantAndAnotherPutsItBack) {
    CMeshInfo* pendant = scene->pendantNode;
    float distance = FLT_EPSILON;
    bool found = false;
    // While the pendant is in the main view there is no sub-view, and so nothing in it can be
    // picked.
    EXPECT_FALSE(scene->CheckSubObject());
    EXPECT_FALSE(scene->OnObjectClickedInSubView(pendant, POINT{300, 230}, distance, found));

    // The hook returns true when it docks the pendant and false when it puts it back, as the
    // second double click below shows.
    EXPECT_TRUE(scene->OnObjectDbClicked(pendant, somewhere, L"body"));
    EXPECT_FALSE(pendant->bShownInMainView);
    EXPECT_TRUE(scene->CheckSubObject());
    // Left of or above the sub-view nothing of the pendant is picked.
    const D3DVIEWPORT9 sub = scene->pendantViewport;
    // The viewport's X and Y are unsigned. They are cast to LONG before the subtraction, since 0 -
    // 1 would otherwise wrap to a huge value. The other coordinate lies inside, so each line tests
    // one edge alone.
    EXPECT_FALSE(scene->OnObjectClickedInSubView(pendant, POINT{LONG(sub.X) - 1, LONG(sub.Y) + 5}, distance, found));
    EXPECT_FALSE(scene->OnObjectClickedInSubView(pendant, POINT{LONG(sub.X) + 5, LONG(sub.Y) - 1}, distance, found));

    EXPECT_FALSE(scene->OnObjectDbClicked(pendant, somewhere, L"body"));
    EXPECT_TRUE(pendant->bShownInMainView);
    EXPECT_FALSE(scene->CheckSubObject());
    // Neither a door knob nor nothing docks anything.
    EXPECT_FALSE(scene->OnObjectDbClicked(scene->machineNode, somewhere, L"knobleft"));
    EXPECT_TRUE(pendant->bShownInMainView);
}

// The mouse stays at one point in these tests. Instead of moving it, DragBy shifts the angle
// remembered from the previous move, and the next move then sees the wanted turn as the difference
// between old and new angle.
class mouse_drag : public mouse {
protected:
    // Sets lastAngle so that a drag to the point turns by d, and checks the
    // seam correction leaves it so.
    void DragBy(const wchar_t* centre, float d) {
        const _CAMERA& camera = scene->GetCamera(1);
        // The current angle is worked out from the docked view's camera, viewport and world
        // matrix, the same inputs the scene has for the pendant.
        const float a = GetRadian(PendantFrame(centre)->LocalTransformationMatrix, scene->pendantViewport, somewhere,
                                  camera.projection, camera.view, scene->pendantWorld);
        float stored = a + d;
        const float checked = stored;
        // CheckRadian may change its first argument where the angle jumps by a full turn. A
        // changed value would mean that the drag differs from d, so the point would be useless for
        // this test.
        CheckRadian(stored, a);
        ASSERT_EQ(stored, checked) << "pick another point: the angle " << a << " sits at a seam";
        scene->lastAngle = a + d;
    }
    // The frame's local transform turned about its own x axis by angle.
    static D3DXMATRIX TurnedAboutX(D3DXMATRIX local, float angle) {
        // With row vectors the left matrix acts first: the local transform, then the shift to the
        // origin, the turn and the shift back. Without the two shifts the part would swing round
        // its parent's origin instead of turning on the spot.
        D3DXMATRIX to, rotation, back, out;
        D3DXMatrixTranslation(&to, -local._41, -local._42, -local._43);
        D3DXMatrixRotationX(&rotation, angle);
        D3DXMatrixTranslation(&back, local._41, local._42, local._43);
        D3DXMatrixMultiply(&out, &local, &to);
        // D3DX allows the output matrix to be one of the inputs, so the product can be built up in
        // place.
        D3DXMatrixMultiply(&out, &out, &rotation);
        D3DXMatrixMultiply(&out, &out, &back);
        return out;
    }
    static void ExpectNear(const D3DXMATRIX& a, const D3DXMATRIX& b, const char* what) {
        // The tolerance covers float rounding, since the scene adds up several small turns where
        // the expected matrix uses one.
        for (int i = 0; i < 16; ++i) EXPECT_NEAR(a.m[i / 4][i % 4], b.m[i / 4][i % 4], 1e-3f) << what << " " << i;
    }
};

TEST_F(mouse_drag, DraggingThePointerTurnsTheIncrementKnobAndReportsWhereItSnaps) {
    D3DXFRAME_EXTENDED* knobFrame = PendantFrame(L"switch2");
    D3DXFRAME_EXTENDED* pointer = PendantFrame(L"point2");
    ASSERT_TRUE(knobFrame && pointer);
    const D3DXMATRIX knobBefore = knobFrame->LocalTransformationMatrix;
    const D3DXMATRIX pointerBefore = pointer->LocalTransformationMatrix;
    ASSERT_EQ(scene->incrementKnobAngle, 0.0f);

    DragBy(L"switch2", 0.4f);  // free turn, not reported
    scene->OnObjectMouseMove(scene->pendantNode, somewhere, L"point2");
    // The angle is the turn itself, 0.4 rad or about 23 degrees, and lies between the stops.
    // Nothing has been selected yet, so the controller hears nothing.
    EXPECT_NEAR(scene->incrementKnobAngle, 0.4f, 1e-5f);
    EXPECT_TRUE(controller.Calls().empty());

    DragBy(L"switch2", 0.1f);  // over a degree past 0: snaps to the top
    scene->OnObjectMouseMove(scene->pendantNode, somewhere, L"point2");
    // 0.4 + 0.1 would be 0.5 rad, but the knob goes on to the stop at 0.785398.
    EXPECT_EQ(scene->incrementKnobAngle, knob::kTop);
    EXPECT_EQ(controller.Calls(), (std::vector<std::string>{"conOnSelIncRate(0.785398)"}));
    // Both frames are compared with one full turn from their starting position. The snap therefore
    // has to move the models by the missing part as well, 0.785398 - 0.4 = 0.385398, and not just
    // correct the stored angle.
    ExpectNear(knobFrame->LocalTransformationMatrix, TurnedAboutX(knobBefore, knob::kTop), "knob");
    ExpectNear(pointer->LocalTransformationMatrix, TurnedAboutX(pointerBefore, knob::kTop), "pointer");

    // The axis knob starts at its top: a drag up does nothing at all.
    fakecon::ClearLog();
    const D3DXMATRIX axisBefore = PendantFrame(L"switch1")->LocalTransformationMatrix;
    DragBy(L"switch1", 0.3f);
    scene->OnObjectMouseMove(scene->pendantNode, somewhere, L"switch1");
    // At the stop neither the stored angle nor the model may move, and a selection that has not
    // changed is not reported again.
    EXPECT_EQ(scene->axisKnobAngle, knob::kTop);
    EXPECT_TRUE(controller.Calls().empty());
    ExpectNear(PendantFrame(L"switch1")->LocalTransformationMatrix, axisBefore, "axis knob");
}

TEST_F(mouse_drag, AxisKnobAtZJumpsToYOnTheFirstDragUp) {
    scene->axisKnobAngle = knob::kBottom;
    // A thousandth of a radian is enough: from the bottom the direction counts and not the
    // distance.
    DragBy(L"switch1", 0.001f);
    scene->OnObjectMouseMove(scene->pendantNode, somewhere, L"point1");
    EXPECT_EQ(scene->axisKnobAngle, knob::kMiddle);
    // The controller is told the angle of the stop reached, -0.785398 at the middle, not the 0.001
    // dragged.
    EXPECT_EQ(controller.Calls(), (std::vector<std::string>{"conOnSelAxis(-0.785398)"}));
}

TEST_F(mouse_drag, TheWheelTurnsWithItsRingAndJogsTheAxis) {
    // Three separate frames make up the wheel, and all have to turn by the same angle, or the
    // scale and its text would drift off the rim.
    const wchar_t* turned[] = {L"wheel", L"scale", L"text"};
    std::vector<D3DXMATRIX> before;
    for (const wchar_t* name : turned) {
        ASSERT_NE(PendantFrame(name), nullptr);
        before.push_back(PendantFrame(name)->LocalTransformationMatrix);
    }
    DragBy(L"wheel", 0.25f);
    scene->OnObjectMouseMove(scene->pendantNode, somewhere, L"wheel");
    const auto calls = controller.Calls();
    ASSERT_EQ(calls.size(), 1u);
    // Only the start of the number is compared. The turn comes from subtracting two floats, so its
    // last digits may differ from 0.25.
    EXPECT_EQ(calls[0].rfind("OnJogAxisByHnd(0.25", 0), 0u) << calls[0];
    for (std::size_t i = 0; i < before.size(); ++i)
        ExpectNear(PendantFrame(turned[i])->LocalTransformationMatrix, TurnedAboutX(before[i], 0.25f), "wheel");
}

// The tool tip of the holder under the mouse.
class mouse_magazine : public mouse {
protected:
    void SetUp() override {
        mouse::SetUp();
        // The fake gives this one record for whichever holder is asked. The tips therefore show
        // tool 7 and H 25 throughout, and the log tells which holder the scene asked for.
        TOOL_INFO record;
        record.T_TN = 7;
        record.T_SN = 25;
        record.T_TYPE = 14;
        record.T_D = 20;
        record.T_L = 100;
        controller.holderRecord = record;
        // The format is looked up as a text like any other, so a test can replace it.
        controller.texts[L"APP_TOOLBAR"] = L"%s D=%.2f L=%.2f";
        scene->toolNoLabel = L"T";
        scene->toolSnLabel = L"H";
        ASSERT_NE(scene->spindleFrame, nullptr);
    }
    // Camera 0 looking straight at the spindle: the view's centre is on it.
    void LookAtTheSpindle() {
        D3DXVECTOR3 low, high;
        // GetBBox takes the upper corner first.
        ASSERT_TRUE(scene->spindleFrame->GetBBox(high, low));
        D3DXVECTOR3 centre = (low + high) * 0.5f;
        // The box is in the frame's own coordinates, and the camera needs the centre in world
        // coordinates.
        D3DXVec3TransformCoord(&centre, &centre, &scene->spindleFrame->CombinedTransformationMatrix);
        const D3DXVECTOR3 eye = centre + D3DXVECTOR3(0, 0, -3000);
        const D3DXVECTOR3 up(0, 1, 0);
        _CAMERA& camera = scene->GetCamera(0);
        D3DXMatrixLookAtLH(&camera.view, &eye, &centre, &up);
        // The narrow field of 0.2 rad, seen from 3000 units away, leaves only the surroundings of
        // the spindle in view. The distance lies between the planes at 10 and 30000, and the
        // aspect is that of the 320 x 240 view.
        D3DXMatrixPerspectiveFovLH(&camera.projection, 0.2f, 320.0f / 240.0f, 10.0f, 30000.0f);
    }
    D3DCOLORVALUE SpindleColour() const {
        const auto* container =
            static_cast<const D3DXMESHCONTAINER_EXTENDED*>(scene->spindleFrame->pMeshContainer);
        // The first material stands for the whole spindle.
        return container->Materials[0].Diffuse;
    }
    bool Green() const {
        const D3DCOLORVALUE c = SpindleColour(), g = scene->alarmGreen.Diffuse;
        // Alpha is left out, as only the visible colour matters.
        return c.r == g.r && c.g == g.g && c.b == g.b;
    }
    // Half of 320 x 240, where LookAtTheSpindle puts the spindle. The other point is far enough
    // out to miss it.
    const POINT centre{160, 120};
    const POINT corner{2, 2};
};

TEST_F(mouse_magazine, TheSpindleUnderTheMouseShowsHolder24InGreenAndNothingClearsIt) {
    LookAtTheSpindle();
    std::lock_guard engine(*scene->GetMutex());
    float out = FLT_EPSILON;
    ASSERT_TRUE(scene->OnDisplayFrameName(FLT_EPSILON, out, centre));
    // The spindle is reported as holder index 24. The 25 in the tip is the record's T_SN.
    EXPECT_EQ(controller.nearestHolder, 24);
    // FLT_EPSILON stands for no hit, so a hit has to replace it with a real distance.
    EXPECT_NE(out, FLT_EPSILON);
    EXPECT_TRUE(Green());
    EXPECT_TRUE(scene->mouseOnPocket.load());
    // Type 14 gives the end mill's name. The fake has no text for that key, so the key itself
    // appears, and the two sizes are filled in with two decimals.
    EXPECT_STREQ(scene->GetText(), L"T 7 \nH 25 \nAPP_LOAD_ENDMILL D=20.00 L=100.00");
    EXPECT_TRUE(Logged(fakecon::Lines(), "conTurretGetToolInfo2(24)"));

    // Straight on to a pocket: its tip, and the spindle no longer lit.
    controller.pocketUnderMouse = true;
    controller.nearestHolder = 3;
    // The spindle has to lose its green in the very call that finds the pocket, without an empty
    // frame in between.
    EXPECT_TRUE(scene->OnDisplayFrameName(FLT_EPSILON, out, corner));
    EXPECT_FALSE(Green());
    controller.pocketUnderMouse = false;

    fakecon::ClearLog();
    // Starts from a distance that looks like a hit, to show that a miss sets it back to
    // FLT_EPSILON.
    out = 5.0f;
    EXPECT_FALSE(scene->OnDisplayFrameName(FLT_EPSILON, out, corner));
    EXPECT_EQ(out, FLT_EPSILON);
    // 255 means no holder. Index 0 could not serve for that, since holders count from 0.
    EXPECT_EQ(controller.nearestHolder, 255);
    EXPECT_FALSE(Green());
    EXPECT_FALSE(scene->mouseOnPocket.load());
    EXPECT_TRUE(Logged(controller.Calls(), "TurretSetMouseOnPocket(0)"));
}

TEST_F(mouse_magazine, APocketUnderTheMouseShowsItsHolderAndMeasuringOrNoMagazinePicksNothing) {
    std::lock_guard engine(*scene->GetMutex());
    // The fake decides whether a pocket is hit, so the mouse position plays no part here.
    controller.pocketUnderMouse = true;
    controller.nearestHolder = 3;
    float out = FLT_EPSILON;
    ASSERT_TRUE(scene->OnDisplayFrameName(FLT_EPSILON, out, corner));
    EXPECT_TRUE(Logged(fakecon::Lines(), "conTurretGetToolInfo2(3)"));
    EXPECT_TRUE(Logged(controller.Calls(), "TurretSetNearestHighlightTool"));
    EXPECT_TRUE(Logged(controller.Calls(), "TurretSetMouseOnPocket(1)"));
    EXPECT_TRUE(scene->mouseOnPocket.load());

    // One reason at a time: first measuring with a magazine present, then no magazine without
    // measuring. Either one has to end the search before the controller is asked for anything.
    for (bool measuring : {true, false}) {
        controller.measureMode = measuring;
        controller.hasTurret = measuring;
        fakecon::ClearLog();
        EXPECT_FALSE(scene->OnDisplayFrameName(FLT_EPSILON, out, corner));
        EXPECT_TRUE(controller.Calls().empty());
    }
    controller.measureMode = false;
}

TEST_F(mouse_magazine, TheToolTipFillsOnlyFittingFormatsAndStaysWithinItsBuffer) {
    struct Case {
        const wchar_t* format;
        const wchar_t* tail;  // what follows the holder lines
    };
    // The format is filled only when its conversions are the expected ones: one string, then two
    // floating-point numbers. Otherwise it is shown as plain text, because arguments that do not
    // match a format are undefined behaviour in C, %n would write to memory, and a huge width
    // would flood the buffer.
    const Case cases[] = {
        {L"%s D=%.2f L=%.2f", L"APP_LOAD_ENDMILL D=20.00 L=100.00"},
        {L"%s %n %s %d %99999d", L"%s %n %s %d %99999d"},
        {L"%s %s %s", L"%s %s %s"},
        {L"%d %d", L"%d %d"},
        {L"no conversions", L"no conversions"},
    };
    for (const Case& c : cases) {
        controller.texts[L"APP_TOOLBAR"] = c.format;
        scene->BuildToolTip(3);
        // The two holder lines come out whatever the format is like; only the tail changes.
        EXPECT_EQ(std::wstring(scene->GetText()), std::wstring(L"T 7 \nH 25 \n") + c.tail);
    }
    // A long text is cut to the buffer.
    controller.texts[L"APP_TOOLBAR"] = std::wstring(400, L'x') + L"%s";
    // The label alone is already longer than the buffer, so the cut has to work for the first
    // lines too and not just for the format.
    scene->toolNoLabel = std::wstring(300, L'n');
    scene->BuildToolTip(3);
    // 259 characters and the closing null fill a buffer of 260.
    EXPECT_EQ(std::wstring(scene->GetText()).size(), 259u);
}

TEST_F(mouse_magazine, ToolTypesHaveTheirNamesAndOtherTypesNone) {
    const std::pair<unsigned char, const wchar_t*> names[] = {
        {4, L"APP_LOAD_DRILL"}, {10, L"APP_LOAD_TAPPING"}, {14, L"APP_LOAD_ENDMILL"}, {15, L"APP_LOAD_BORING"},
        {16, L"APP_LOAD_BALL"}, {17, L"APP_LOAD_FLAT"},    {18, L"APP_LOAD_EDGEFINER"}, {0, L""},
        {13, L""},              {255, L""},
    };
    // Types without a name give an empty text, including 255 at the end of the range. The type is
    // printed as an int because an unsigned char would appear as a character.
    for (const auto& [type, name] : names) EXPECT_EQ(scene->GetToolTypeName(type), name) << int(type);
}

TEST_F(mouse_magazine, RemovingThePickedToolAsksOnlyTheMatchingCheck) {
    // Works on a copy that takes effect only with SetMagazine, so the other settings of the
    // magazine stay as they are.
    fakecon::Magazine magazine = fakecon::CurrentMagazine();
    magazine.holderTools[3] = 5;
    magazine.readyForRemoveAll = false;
    fakecon::SetMagazine(magazine);
    controller.nearestHolder = 3;
    fakecon::ClearLog();
    EXPECT_TRUE(scene->RemovePickedTool(false));
    // The check for all tools would answer no here. It must not be asked when a single tool is
    // removed, or the removal would be blocked.
    EXPECT_EQ(fakecon::Lines(),
              (std::vector<std::string>{"conTurretIfReadyForRemoveTool()", "conRemoveTool(3, 0)"}));

    fakecon::ClearLog();
    EXPECT_FALSE(scene->RemovePickedTool(true));
    // A negative answer ends it: no conRemoveTool follows.
    EXPECT_EQ(fakecon::Lines(), (std::vector<std::string>{"conTurretIfReadyForRemoveAllTools()"}));

    magazine = fakecon::CurrentMagazine();
    magazine.readyForRemoveAll = true;
    fakecon::SetMagazine(magazine);
    fakecon::ClearLog();
    EXPECT_TRUE(scene->RemovePickedTool(true));
    // The second argument, 1 here and 0 above, separates removing all tools from removing the one
    // in the holder.
    EXPECT_EQ(fakecon::Lines(),
              (std::vector<std::string>{"conTurretIfReadyForRemoveAllTools()", "conRemoveTool(3, 1)"}));
}

// The tool panel's icon, slid out and laid out for a 320 x 240 view.
class mouse_toolpanel : public mouse {
protected:
    void SetUp() override {
        mouse::SetUp();
        ASSERT_TRUE(scene->toolPanel);
        CMachineTool& panel = *scene->toolPanel;
        // The panel slides in over many frames. The loop stops as soon as it rests, and the limit
        // of 500 steps keeps a panel that never settles from hanging the test.
        for (int frame = 0; frame < 500 && panel.IsPanelMoving(); ++frame) panel.FrameMove(0.05f);
        ASSERT_TRUE(panel.IsPanelShown());
        ASSERT_FALSE(panel.rows.empty());
        const RECT& r = panel.rows[0].rect;
        // The middle of the first row, packed the way a mouse message carries its position.
        icon = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }
    void ClickTheIcon() {
        // The whole sequence of a real click, starting with the move onto the row. The button flag
        // is set only in the down message, since the button is no longer held at the release.
        scene->OnRenderWindowMessage(kSceneWindow, WM_MOUSEMOVE, 0, icon);
        scene->OnRenderWindowMessage(kSceneWindow, WM_LBUTTONDOWN, MK_LBUTTON, icon);
        scene->OnRenderWindowMessage(kSceneWindow, WM_LBUTTONUP, 0, icon);
    }
    LPARAM icon = 0;
};

TEST_F(mouse_toolpanel, AClickOnTheIconOpensTheMagazineDialogAndASecondReplacesIt) {
    EXPECT_TRUE(scene->magazineDialog.isNull());
    ClickTheIcon();
    ASSERT_FALSE(scene->magazineDialog.isNull());
    EXPECT_TRUE(scene->magazineDialog->isVisible());
    EXPECT_EQ(scene->toolPanel->IsRowClicked(), 0);
    // A QPointer turns null when its object is deleted, which lets the test see that the old
    // dialog is really gone and not merely hidden.
    QPointer<CDlgToolMagazine> first = scene->magazineDialog;

    ClickTheIcon();
    ASSERT_FALSE(scene->magazineDialog.isNull());
    EXPECT_TRUE(first.isNull()) << "the first dialog is gone";
    EXPECT_TRUE(scene->magazineDialog->isVisible());

    // Removing the picked tool refreshes the open dialog's rows.
    controller.nearestHolder = 2;
    fakecon::ClearLog();
    EXPECT_TRUE(scene->RemovePickedTool(false));
    // Filling the rows again asks for each holder's record, so a query for holder 2 shows that the
    // refresh took place.
    EXPECT_TRUE(Logged(fakecon::Lines(), "conTurretGetToolInfo2(2)"));
    // So does the main frame's refresh, while it is shown.
    fakecon::ClearLog();
    scene->RefreshMagazineDialog();
    EXPECT_TRUE(Logged(fakecon::Lines(), "conToolGetToolCount()"));
    // A hidden dialog still exists, but refreshing it is skipped and costs no query.
    scene->magazineDialog->hide();
    fakecon::ClearLog();
    scene->RefreshMagazineDialog();
    EXPECT_TRUE(fakecon::Lines().empty());
}

TEST_F(mouse_toolpanel, AClickBesideTheIconOpensNothingAndMeasuringPicksOnTheStock) {
    const LPARAM beside = MAKELPARAM(250, 200);
    scene->OnRenderWindowMessage(kSceneWindow, WM_MOUSEMOVE, 0, beside);
    // The release is sent without a button down. No row lies under it, so no dialog may open.
    scene->OnRenderWindowMessage(kSceneWindow, WM_LBUTTONUP, 0, beside);
    EXPECT_TRUE(scene->magazineDialog.isNull());

    controller.measureMode = true;
    controller.pickedPoint = D3DXVECTOR3(1, 2, 3);
    fakecon::ClearLog();
    scene->OnRenderWindowMessage(kSceneWindow, WM_MOUSEMOVE, 0, beside);
    // In measuring mode only the mouse messages go on to the stock. The size message has to leave
    // no line in the log.
    scene->OnRenderWindowMessage(kSceneWindow, WM_SIZE, 0, MAKELPARAM(320, 240));
    scene->OnRenderWindowMessage(kSceneWindow, WM_LBUTTONUP, 0, icon);
    // 512 is the move and 514 the button release. The release lies on the panel's icon, yet it is
    // used for picking on the stock.
    EXPECT_EQ(controller.Calls(),
              (std::vector<std::string>{"WPCheckIntersectTri(512, " + std::to_string(beside) + ", 320, 240)",
                                        "WPCheckIntersectTri(514, " + std::to_string(icon) + ", 320, 240)"}));
    EXPECT_EQ(scene->measuredPoint, D3DXVECTOR3(1, 2, 3));
    EXPECT_TRUE(scene->magazineDialog.isNull()) << "the panel is not asked in measuring mode";
    controller.measureMode = false;
}

}  // namespace
}  // namespace shell_test
