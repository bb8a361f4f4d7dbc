// The machine model's answer to the render window's messages: frame picking
// on presses and hovers, the tips the hooks receive, arcball drags, the
// host-mode wheel, resizing and session changes, and which hooks run with
// the engine mutex held.
#include "fake_window_services.h"
#include "machine_scene_fixture.h"
#include "quad_models.h"

#include <engine/machine_mesh.h>
#include <engine/mesh_hierarchy.h>

#include <testing/temp_dir.h>

#include <gtest/gtest.h>

#include <cfloat>
#include <cstring>
#include <string>
#include <variant>
#include <vector>

namespace {

using engine_test::FakeWindowServices;
using engine_test::QuadFrame;

// Sends window messages to a machine model and checks what it picks, turns, scales and reports. A
// recording subclass logs each mouse hook with its node, tip and lock state, while a fake window
// logs capture and cursor changes. The fixture writes flat square models to a temporary folder and
// projects model points to pixels, so a test can aim at a chosen frame. Tests that pick insert
// their nodes first and then call MoveFrames, because picking relies on frame matrices that follow
// the nodes. After that they send messages and compare the log, the window state and the node
// matrices.
struct HookCall {
    std::string hook;
    CMeshInfo* node = nullptr;
    std::wstring tip;
    bool locked = false;
};

// Records every mouse hook with the node, the tip and whether the engine
// mutex was held.
class RecordingModel : public CMachineModel {
public:
    // Answers with a flag the test sets, so the sub-object path after a double click can be
    // switched on without a real sub-object.
    bool CheckSubObject() override { return subObjectAfterDoubleClick; }
    bool OnDisplayFrameName(float, float&, POINT) override {
        record("OnDisplayFrameName", nullptr, L"");
        // The text set here is what the later hooks receive as their tip. Returning true claims
        // the spot under the mouse, so no node is reported for it.
        if (takeObject) SetText(L"subclass tip");
        return takeObject;
    }
    void OnResize(int width, int height) override {
        resizes.push_back({width, height});
        // The size is stored as well as logged, so the model's last width and height keep up with
        // the messages.
        m_nLastWidth = width;
        m_nLastHeight = height;
    }
    void OnWTSsessionChange(const bool& connected) override { sessions.push_back(connected); }
    void OnObjectButtonDown(CMeshInfo* const node, POINT, const wchar_t* tip) override {
        record("OnObjectButtonDown", node, tip);
    }
    bool OnObjectDbClicked(CMeshInfo* const node, POINT, const wchar_t* tip) override {
        record("OnObjectDbClicked", node, tip);
        return false;
    }
    bool OnObjectClickedInSubView(CMeshInfo* node, POINT, float&, bool&) override {
        record("OnObjectClickedInSubView", node, L"");
        return false;
    }
    void OnObjectButtonUp(CMeshInfo* const node, POINT, const wchar_t* tip) override {
        record("OnObjectButtonUp", node, tip);
    }
    void OnObjectMouseMove(CMeshInfo* const node, POINT, const wchar_t* tip) override {
        record("OnObjectMouseMove", node, tip);
    }
    bool OnSetCursor(CMeshInfo* const node, POINT, const wchar_t* tip) override {
        record("OnSetCursor", node, tip);
        // True means the subclass has chosen the cursor, and the model then sets none of its own.
        return keepCursor;
    }
    void OnMouseMove(POINT) override { record("OnMouseMove", nullptr, L""); }

    void SetDeviceLost(bool lost) { m_bDeviceLost = lost; }
    bool Dragging() const { return m_bDragging; }
    float Scale() const { return m_fScale; }

    // The calls of one hook, in order.
    std::vector<HookCall> CallsOf(const std::string& hook) const {
        // The result is a copy, so a test can hold it while further messages make the log grow.
        std::vector<HookCall> found;
        for (const HookCall& call : calls)
            if (call.hook == hook) found.push_back(call);
        return found;
    }

    // With these three flags at false the hooks just observe. A test sets one to steer the model
    // down another branch.
    bool takeObject = false;
    bool keepCursor = false;
    bool subObjectAfterDoubleClick = false;
    std::vector<HookCall> calls;
    std::vector<std::pair<int, int>> resizes;
    std::vector<bool> sessions;

private:
    void record(const char* hook, CMeshInfo* node, const wchar_t* tip) {
        // A null tip is stored as empty text, since a string cannot be built from null. The mutex
        // is queried inside the hook, on the calling thread, because its state afterwards would
        // say nothing about the call.
        calls.push_back({hook, node, tip ? tip : L"", GetMutex()->ownedByCurrentThread()});
    }
};

// The scene, the fake window and the projection share this size. If one differed, projected points
// would land beside the frames they aim at.
constexpr int kWidth = 320;
constexpr int kHeight = 240;

// A panel with a small knob in front of it, and two more quads to the left
// and right for the nodes of the drag tests.
class MouseTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(scene.created);
        // The panel lies at depth 5 and the knob at depth 0, so a ray through (3, 3, 0) meets the
        // knob first and a picker that ignored depth could report the panel.
        ASSERT_TRUE(engine_test::WriteQuadModel(
            Model("panel.x"), {{"Panel", 0, 0, 5, 6, {{"knob", 3, 3, 0, 1, {}}}}}));
        ASSERT_TRUE(engine_test::WriteQuadModel(Model("left.x"), {{"Left", -12, 0, 0, 3, {}}}));
        ASSERT_TRUE(engine_test::WriteQuadModel(Model("right.x"), {{"Right", 12, 0, 0, 3, {}}}));
    }

    std::wstring Model(const char* name) const { return (folder.path() / name).wstring(); }

    CMeshInfo* Insert(CMeshInfo* parent, const char* file, const wchar_t* name, bool rotatable = true) {
        // A null parent makes a top-level node. The check below is an EXPECT because an ASSERT
        // cannot be used in a function that returns a value.
        CMeshInfo* node = model().InsertChildMesh(parent, Model(file).c_str(), name, rotatable, false);
        EXPECT_NE(node->pMesh, nullptr) << file;
        return node;
    }

    // Frame matrices follow the nodes' worlds, as the redraw thread keeps them.
    void MoveFrames() { model().MeshFrameMove(model().GetRoot()->pFirstChild); }

    POINT ScreenOf(float x, float y, float z) {
        const _CAMERA& camera = model().GetCamera(0);
        // Uses the model's own first camera, so tests can name a point in the scene and still hit
        // it if the camera setup changes.
        return engine_test::ProjectToScreen(D3DXVECTOR3(x, y, z), camera.view, camera.projection, kWidth, kHeight);
    }

    LRESULT Send(UINT message, WPARAM wParam, POINT point) {
        // x goes into the low 16 bits and y into the high ones. Size messages use the same
        // packing, so their tests pass width and height as the point.
        return model().HandleMessages(window.Window(), message, wParam, MAKELPARAM(point.x, point.y));
    }

    RecordingModel& model() { return *scene.model; }

    // Members are destroyed in reverse order, so the folder with the model files outlives the
    // scene that loaded them.
    testing_support::TempDir folder{"mouse"};
    engine_test::MachineScene<RecordingModel> scene{kWidth, kHeight};
    FakeWindowServices window{RECT{0, 0, kWidth, kHeight}};
};

const char* FrameName(const CMeshInfo* node) {
    // A missing node, picked frame or name gives empty text, so the string comparison never
    // receives a null pointer.
    return node && node->pPickedFrame && node->pPickedFrame->Name ? node->pPickedFrame->Name : "";
}

TEST_F(MouseTest, PressesPickTheNearestFrameWhileHoversSearchNoneInModeFive) {
    CMeshInfo* panel = Insert(nullptr, "panel.x", L"panel");
    MoveFrames();
    model().CanBeHL(5);
    // With tip setting 1 a hover in mode 5 searches nothing. The hover test further down uses the
    // same mode with setting 2 and does get a pick.
    model().HasMeshTip(1);
    const POINT knob = ScreenOf(3, 3, 0);

    Send(WM_MOUSEMOVE, 0, knob);
    EXPECT_EQ(model().GetClickedNode(false), nullptr);
    EXPECT_EQ(panel->pPickedFrame, nullptr);
    EXPECT_TRUE(model().CallsOf("OnSetCursor").empty());
    // Guards the call to back() below, which is undefined on an empty vector.
    ASSERT_FALSE(window.cursors.empty());
    EXPECT_EQ(std::get<StandardCursor>(window.cursors.back()), StandardCursor::Arrow);

    EXPECT_EQ(Send(WM_LBUTTONDOWN, MK_LBUTTON, knob), 1);
    const auto downs = model().CallsOf("OnObjectButtonDown");
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_EQ(downs[0].node, panel);
    EXPECT_STREQ(FrameName(downs[0].node), "knob");
    // The tip is the name of the frame that was hit, not the node's name, which is \"panel\" here.
    EXPECT_EQ(downs[0].tip, L"knob");
    EXPECT_TRUE(window.captured);
    EXPECT_EQ(std::get<StandardCursor>(window.cursors.back()), StandardCursor::Drag);

    // Beside the knob the panel behind it is hit.
    Send(WM_LBUTTONUP, 0, knob);
    EXPECT_FALSE(window.captured);
    // This point is on the panel's square but 6 units from the knob's centre in both x and y, well
    // clear of the knob.
    Send(WM_LBUTTONDOWN, MK_LBUTTON, ScreenOf(-3, -3, 5));
    EXPECT_EQ(model().CallsOf("OnObjectButtonDown").back().tip, L"Panel");

    // Outside every node the hooks get no node and an empty tip.
    Send(WM_LBUTTONDOWN, MK_LBUTTON, POINT{2, 2});
    EXPECT_EQ(model().CallsOf("OnObjectButtonDown").back().node, nullptr);
    EXPECT_EQ(model().CallsOf("OnObjectButtonDown").back().tip, L"");
}

TEST_F(MouseTest, AFrameTakenByTheSubclassGivesTheHooksNoNodeAndItsTip) {
    CMeshInfo* panel = Insert(nullptr, "panel.x", L"panel");
    MoveFrames();
    // In mode 4 the press asks OnDisplayFrameName, which is where the subclass can claim the spot.
    model().CanBeHL(4);
    model().takeObject = true;

    Send(WM_LBUTTONDOWN, MK_LBUTTON, ScreenOf(3, 3, 0));
    const auto downs = model().CallsOf("OnObjectButtonDown");
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_EQ(downs[0].node, nullptr);
    EXPECT_EQ(downs[0].tip, L"subclass tip");
    // The knob lies under the mouse, yet neither the node nor the model may remember it as picked
    // once the subclass has claimed the spot.
    EXPECT_EQ(panel->pPickedFrame, nullptr);
    EXPECT_EQ(model().GetClickedNode(false), nullptr);
}

TEST_F(MouseTest, HoverPicksWithNameTipsAndKeepsTheSubclassCursor) {
    CMeshInfo* panel = Insert(nullptr, "panel.x", L"panel");
    MoveFrames();
    model().CanBeHL(5);
    model().HasMeshTip(2);
    model().keepCursor = true;
    const POINT knob = ScreenOf(3, 3, 0);

    Send(WM_MOUSEMOVE, 0, knob);
    EXPECT_EQ(model().GetClickedNode(false), panel);
    EXPECT_STREQ(model().GetText(), L"knob");
    ASSERT_EQ(model().CallsOf("OnSetCursor").size(), 1u);
    EXPECT_EQ(model().CallsOf("OnSetCursor")[0].tip, L"knob");
    // Since the hook kept its cursor, the window's class cursor is cleared once, so that it does
    // not replace the hook's choice, and no standard cursor is set.
    EXPECT_EQ(window.classCursorClears, 1);
    EXPECT_TRUE(window.cursors.empty());

    // Over a panel the cursor is left alone.
    model().SetMouseEntersDlg(true);
    Send(WM_MOUSEMOVE, 0, knob);
    EXPECT_EQ(window.classCursorClears, 1);
    EXPECT_TRUE(window.cursors.empty());
}

TEST_F(MouseTest, EqualFrameDistancesPickTheLaterFrameAndEqualNodesTheFirst) {
    // A and its child C and A's sibling B are the same square: the walk
    // meets A, B, then C.
    ASSERT_TRUE(engine_test::WriteQuadModel(Model("stack.x"),
                                            {{"A", 0, 0, 0, 2, {{"C", 0, 0, 0, 2, {}}}}, {"B", 0, 0, 0, 2, {}}}));
    // Both nodes load the same file at the same place, so their best hits are equally far away and
    // only the order of the nodes can decide.
    CMeshInfo* first = Insert(nullptr, "stack.x", L"first");
    Insert(nullptr, "stack.x", L"second");
    MoveFrames();
    model().CanBeHL(5);

    Send(WM_LBUTTONDOWN, MK_LBUTTON, ScreenOf(0.5f, 0.5f, 0));
    const auto downs = model().CallsOf("OnObjectButtonDown");
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_EQ(downs[0].node, first);
    // Inside one node an equal distance replaces the earlier hit, so A gives way to B and B to C.
    // Between nodes it does not, so the second node leaves the first in place.
    EXPECT_EQ(downs[0].tip, L"C");
}

TEST_F(MouseTest, DisplayFrameNameKeepsAnEarlierNearerHit) {
    CMeshInfo* panel = Insert(nullptr, "panel.x", L"panel");
    MoveFrames();
    const _CAMERA& camera = model().GetCamera(0);
    // The distance is both input and output: a caller passes the best one so far and a frame must
    // not be farther away to count. At 1 it stands for a hit closer than the knob.
    float nearest = 1.0f;  // nearer than anything in the model
    D3DXFRAME_EXTENDED* hit = nullptr;
    bool found = false;
    model().DisplayFrameName(panel->pMesh->GetFrame(), camera.view, camera.projection, ScreenOf(3, 3, 0), nearest,
                             hit, found);
    EXPECT_FALSE(found);
    EXPECT_EQ(hit, nullptr);
    EXPECT_EQ(nearest, 1.0f);

    // FLT_EPSILON marks that nothing has been hit yet. Taken as a real distance it would rule out
    // the panel, which is then found at about 55.
    nearest = FLT_EPSILON;
    auto* knob = static_cast<D3DXFRAME_EXTENDED*>(SearchMesh(panel->pMesh->GetFrame(), L"knob"));
    knob->Visible = false;  // hidden frames are not picked
    model().DisplayFrameName(panel->pMesh->GetFrame(), camera.view, camera.projection, ScreenOf(3, 3, 0), nearest,
                             hit, found);
    ASSERT_TRUE(found);
    EXPECT_STREQ(hit->Name, "Panel");
    EXPECT_NEAR(nearest, 55.0f, 0.5f);
}

TEST_F(MouseTest, ADragOnEmptySpaceRotatesEveryTopLevelNode) {
    CMeshInfo* left = Insert(nullptr, "left.x", L"left");
    // This node is marked as not rotatable. A drag that starts on empty space turns it all the
    // same.
    CMeshInfo* right = Insert(nullptr, "right.x", L"right", false);
    MoveFrames();
    model().CanBeHL(5);

    // The window's centre falls in the gap between the two squares at x = -12 and x = 12, so the
    // press hits no node but still starts a drag.
    Send(WM_LBUTTONDOWN, MK_LBUTTON, POINT{160, 120});
    EXPECT_TRUE(model().Dragging());
    Send(WM_MOUSEMOVE, MK_LBUTTON, POINT{200, 130});
    EXPECT_FALSE(D3DXMatrixIsIdentity(&left->matWorld));
    EXPECT_FALSE(D3DXMatrixIsIdentity(&right->matWorld));
    // The matrices are compared byte by byte, which holds when both nodes receive one shared
    // rotation.
    EXPECT_EQ(std::memcmp(&left->matWorld, &right->matWorld, sizeof(D3DXMATRIX)), 0) << "one arcball for both";
    EXPECT_TRUE(model().CallsOf("OnMouseMove").back().locked);

    Send(WM_LBUTTONUP, 0, POINT{200, 130});
    EXPECT_FALSE(model().Dragging());
}

TEST_F(MouseTest, ADragFromARotatableNodeTurnsItsSubtreeAndLaterSiblingsOnly) {
    CMeshInfo* before = Insert(nullptr, "left.x", L"before");
    CMeshInfo* grabbed = Insert(nullptr, "right.x", L"grabbed");
    // The order at the top level is before, grabbed, after, with the child below grabbed. The
    // expected result depends on this order, since turning starts at the grabbed node and runs on
    // through its later siblings.
    CMeshInfo* child = Insert(grabbed, "left.x", L"child");
    CMeshInfo* after = Insert(nullptr, "left.x", L"after");
    MoveFrames();
    model().CanBeHL(5);

    const POINT press = ScreenOf(12, 0, 0);
    Send(WM_LBUTTONDOWN, MK_LBUTTON, press);
    ASSERT_EQ(model().GetClickedNode(false), grabbed);
    Send(WM_MOUSEMOVE, MK_LBUTTON, POINT{press.x - 40, press.y + 20});
    // Stands ahead of the grabbed node in the list, so the drag does not reach it.
    EXPECT_TRUE(D3DXMatrixIsIdentity(&before->matWorld));
    for (CMeshInfo* node : {grabbed, child, after}) EXPECT_FALSE(D3DXMatrixIsIdentity(&node->matWorld)) << node->szName;

    // A drag that started on an unrotatable node turns every top-level node.
    grabbed->bRotatable = false;
    Send(WM_LBUTTONDOWN, MK_LBUTTON, press);
    Send(WM_MOUSEMOVE, MK_LBUTTON, POINT{press.x - 40, press.y + 20});
    // The node ahead of the grabbed one now turns too, which shows that the walk began at the
    // first top-level node.
    EXPECT_FALSE(D3DXMatrixIsIdentity(&before->matWorld));
}

TEST_F(MouseTest, HostModeWheelScalesTheFirstNodeInHalfStepsBetweenOneAndTheMaximum) {
    CMeshInfo* first = Insert(nullptr, "panel.x", L"panel");
    // Sets the starting scale to 1 and the maximum to 2.5, the two numbers the steps below work
    // against.
    model().InitilizeScalingMatrix(1.0f, 2.5f);
    model().MouseEventType(true);
    struct Step {
        int delta;
        float scale;
    };
    // Each step starts from the scale the previous one left and adds delta / 240. From 2.0 a notch
    // would reach 2.5, which is not below the maximum, so 2.0 stays. A delta of 60 gives 2.25.
    // Then -720 takes off 3 and would give -0.75, so the scale becomes 1.
    const Step steps[] = {
        {120, 1.5f},   // one notch adds a half
        {120, 2.0f},
        {120, 2.0f},   // reaching the maximum is ignored
        {60, 2.25f},   // below it is taken
        {-720, 1.0f},  // below 1 gives 1
        {-120, 1.0f},
    };
    for (const Step& step : steps) {
        // The wheel delta travels in the high 16 bits of wParam and is read back as signed, which
        // is how the negative steps survive the packing.
        Send(WM_MOUSEWHEEL, MAKEWPARAM(0, step.delta), POINT{10, 10});
        EXPECT_FLOAT_EQ(model().Scale(), step.scale) << step.delta;
        // The matrix holds the scale itself and not a product of the steps. Multiplying 1.5 by 2.0
        // would have given 3 at the second notch.
        EXPECT_FLOAT_EQ(first->matWorld._11, step.scale) << step.delta;
        EXPECT_FLOAT_EQ(first->matWorld._33, step.scale) << step.delta;
    }
    // Host mode leaves the left button to the host.
    Send(WM_LBUTTONDOWN, MK_LBUTTON, POINT{160, 120});
    EXPECT_TRUE(model().CallsOf("OnObjectButtonDown").empty());
    EXPECT_FALSE(window.captured);
}

TEST_F(MouseTest, SizeMessagesResizeUnlessTheDeviceIsLost) {
    model().SetDeviceLost(true);
    Send(WM_SIZE, 0, POINT{400, 300});
    // While the device is lost the message changes neither the hook log nor the back buffer size.
    // It is not replayed later either, as the single resize below shows.
    EXPECT_TRUE(model().resizes.empty());
    EXPECT_EQ(model().m_d3dpp.BackBufferWidth, static_cast<UINT>(kWidth));

    model().SetDeviceLost(false);
    Send(WM_SIZE, 0, POINT{400, 300});
    ASSERT_EQ(model().resizes.size(), 1u);
    EXPECT_EQ(model().resizes[0], std::make_pair(400, 300));
    EXPECT_EQ(model().m_d3dpp.BackBufferWidth, 400u);
}

TEST_F(MouseTest, SessionMessagesRecoverOnConnectAndUnlockOnly) {
    const struct {
        WPARAM code;
        std::vector<bool> sessions;
    } cases[] = {
        {WTS_CONSOLE_CONNECT, {true}},
        {WTS_SESSION_UNLOCK, {true}},
        {WTS_CONSOLE_DISCONNECT, {false}},
        {WTS_SESSION_LOCK, {false}},
        {0x5 /* logon */, {}},
    };
    for (const auto& c : cases) {
        // The log is emptied for each code, so the logon case proves that the hook did not run at
        // all, rather than that it ran with false.
        model().sessions.clear();
        model().HandleMessages(window.Window(), WM_WTSSESSION_CHANGE, c.code, 0);
        EXPECT_EQ(model().sessions, c.sessions) << c.code;
    }
}

TEST_F(MouseTest, CaptureLossToAnotherWindowEndsTheDrag) {
    Insert(nullptr, "panel.x", L"panel");
    MoveFrames();
    Send(WM_LBUTTONDOWN, MK_LBUTTON, POINT{160, 120});
    ASSERT_TRUE(model().Dragging());
    // lParam names the window that gains the capture. When that is the render window itself
    // nothing was lost, so the drag goes on.
    model().HandleMessages(window.Window(), WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(window.Window()));
    EXPECT_TRUE(model().Dragging());
    EXPECT_TRUE(window.captured);
    // Zero stands for a gain by something other than the render window. The drag ends and the
    // capture is given up.
    model().HandleMessages(window.Window(), WM_CAPTURECHANGED, 0, 0);
    EXPECT_FALSE(model().Dragging());
    EXPECT_FALSE(window.captured);
}

TEST_F(MouseTest, HooksThatTouchTheSceneRunLockedAndTheHostsHooksUnlocked) {
    CMeshInfo* panel = Insert(nullptr, "panel.x", L"panel");
    CMeshInfo* sub = Insert(nullptr, "left.x", L"sub");
    // A node kept out of the main view is offered to the sub-view hook, which the first mouse move
    // below must reach.
    sub->bShownInMainView = false;
    MoveFrames();
    model().CanBeHL(4);
    model().HasMeshTip(2);
    model().subObjectAfterDoubleClick = true;
    const POINT knob = ScreenOf(3, 3, 0);

    Send(WM_MOUSEMOVE, 0, knob);                      // OnDisplayFrameName, OnMouseMove, OnSetCursor, sub view
    Send(WM_LBUTTONDOWN, MK_LBUTTON, knob);           // OnObjectButtonDown
    Send(WM_LBUTTONUP, 0, knob);                      // OnObjectButtonUp
    Send(WM_LBUTTONDBLCLK, MK_LBUTTON, knob);         // OnObjectDbClicked, then the sub-object flag
    Send(WM_MOUSEMOVE, MK_LBUTTON, POINT{knob.x + 5, knob.y});  // OnObjectMouseMove
    EXPECT_EQ(model().CallsOf("OnObjectDbClicked").at(0).node, panel);

    // These four hooks run without the mutex, so host code in them may wait for a thread that
    // needs it without blocking both.
    for (const char* hook : {"OnObjectButtonDown", "OnObjectButtonUp", "OnObjectMouseMove", "OnSetCursor"}) {
        // Without this check a hook that was never called would pass, because the loop after it
        // would have nothing to test.
        ASSERT_FALSE(model().CallsOf(hook).empty()) << hook;
        for (const HookCall& call : model().CallsOf(hook)) EXPECT_FALSE(call.locked) << hook;
    }
    // These four must find the mutex held, since they run in the middle of work on the scene that
    // the redraw thread also uses.
    for (const char* hook : {"OnDisplayFrameName", "OnObjectDbClicked", "OnMouseMove", "OnObjectClickedInSubView"}) {
        ASSERT_FALSE(model().CallsOf(hook).empty()) << hook;
        for (const HookCall& call : model().CallsOf(hook)) EXPECT_TRUE(call.locked) << hook;
    }
}

TEST(MouseWithoutDevice, MessagesDoNothingBeforeTheDeviceExists) {
    // The model is created without the scene fixture, so it has no device. The press and the
    // unlock code, which reach their hooks in the tests above, must be dropped before any hook
    // runs or the mouse is captured.
    RecordingModel model;
    FakeWindowServices window;
    model.HandleMessages(window.Window(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
    model.HandleMessages(window.Window(), WM_WTSSESSION_CHANGE, WTS_SESSION_UNLOCK, 0);
    EXPECT_TRUE(model.calls.empty());
    EXPECT_TRUE(model.sessions.empty());
    EXPECT_FALSE(window.captured);
}

}  // namespace
