// The machine model on the recording device: what a frame draws and in which
// order, the frame-rate text, the shadow pass, lost devices and resizes,
// highlighting, frame queries and the draw sink's device copies.
#include "device/call_text.h"
#include "machine_scene_fixture.h"

#include <engine/d3dx_math.h>
#include <engine/effect.h>
#include <engine/machine_mesh.h>
#include <engine/machine_model.h>
#include <engine/mesh_hierarchy.h>
#include <engine/model_mesh.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using engine_test::MachineScene;
using engine_test::XFixture;

// Compares two logs: the calls kept by the recording device and the hooks kept by HookedModel,
// which stores beside each hook how many device calls came before it. That count can be compared
// with a call's index, so a hook can be placed before or after a named call. Each test gets a
// fresh scene whose setup calls are already cleared, and clears again before the step it measures.
// ClearCalls empties the device log alone; the hook lists and an effect's own log go on growing
// until a test clears or replaces them.
std::wstring EffectFixture(const char* name) {
    return (std::filesystem::path(NCSIM_SOURCE_DIR) / "engine/tests/effects" / name).wstring();
}

// Logs its hooks with the number of device calls made before each.
class HookedModel : public CMachineModel {
public:
    // Kept apart from hooks, so the expected hook lists need not name the frame moves.
    void OnFrameMove(float seconds) override { frameMoves.push_back(seconds); }
    void OnRender() override { log("OnRender"); }
    void OnResize(int width, int height) override {
        log("OnResize");
        // The resize test relies on these two fields: a second Resize to the recorded size then
        // makes no device call and runs no hook.
        m_nLastWidth = width;
        m_nLastHeight = height;
    }
    void OnPostResize() override { log("OnPostResize"); }
    void OnRender2D() override { log("OnRender2D"); }
    void OnLostDevice() override { log("OnLostDevice"); }
    void OnResetDevice() override { log("OnResetDevice"); }

    // The accessors return references to the base class's members, so a reading taken after a
    // resize or a SetCoordPos shows the current value.
    const RECT& FpsRect() const { return m_rcFPS; }
    const D3DXMATRIX& CoordView() const { return m_matCoordView; }
    const D3DXMATRIX& CoordTranslation() const { return m_matCoordTranslation; }

    void log(const char* hook) {
        // Both lists grow together, so callsBefore[i] belongs to hooks[i]; clearing one without
        // the other breaks the pairing. A count of n means that calls 0 to n-1 came before the
        // hook and that the next call gets index n.
        hooks.push_back(hook);
        callsBefore.push_back(device ? device->Calls().size() : 0);
    }
    // Set by the fixture once the scene exists; a hook that ran earlier would be logged with 0
    // calls before it.
    RecordingDevice* device = nullptr;
    std::vector<float> frameMoves;
    std::vector<std::string> hooks;
    std::vector<std::size_t> callsBefore;
};

class MachineModelTest : public ::testing::Test {
protected:
    // A fatal assertion cannot be used in a constructor, so a failed device creation is only
    // reported here and the test body still runs.
    MachineModelTest() {
        EXPECT_TRUE(scene.created);
        model().device = scene.device();
    }
    HookedModel& model() { return *scene.model; }
    RecordingDevice& device() { return *scene.device(); }

    // Names of the device calls since the last clear.
    std::vector<std::string> callNames() {
        std::vector<std::string> names;
        for (const auto& call : device().Calls()) names.push_back(call.name);
        return names;
    }
    std::size_t countOf(const std::string& name) { return device().CallsNamed(name).size(); }
    // Index of the first call named name at or after from; npos when none.
    std::size_t indexOf(const std::string& name, std::size_t from = 0) {
        const auto names = callNames();
        for (std::size_t i = from; i < names.size(); ++i)
            if (names[i] == name) return i;
        // npos is the largest std::size_t, so a missing call sorts after every call that was
        // found. A chain of less-than checks therefore proves nothing until its last index is
        // checked against npos.
        return std::string::npos;
    }

    void frame(float seconds) {
        model().FrameMove(seconds);
        model().Render();
    }

    MachineScene<HookedModel> scene;
};

TEST_F(MachineModelTest, AFrameDrawsTheTreeThenTheHostThenShowsIt) {
    model().InsertChildMesh(nullptr, XFixture("hierarchy.x").wstring().c_str(), L"machine", true, false);
    frame(0.02f);
    const std::size_t clear = indexOf("Clear");
    const std::size_t begin = indexOf("BeginScene");
    const std::size_t draw = indexOf("DrawMeshSubset");
    const std::size_t end = indexOf("EndScene");
    const std::size_t present = indexOf("Present");
    // With Present found, the comparisons below also prove that the earlier calls exist: a missing
    // EndScene, for example, would be npos and fail to be less than present.
    ASSERT_NE(present, std::string::npos);
    EXPECT_LT(clear, begin);
    EXPECT_LT(begin, draw);
    EXPECT_LT(draw, model().callsBefore[0]);  // OnRender after the tree
    EXPECT_EQ(model().hooks, (std::vector<std::string>{"OnRender", "OnRender2D"}));
    // An EndScene issued directly after the hook would have the index callsBefore[1], so the
    // strict comparison also demands at least one other device call in between.
    EXPECT_LT(model().callsBefore[1], end);
    EXPECT_LT(end, present);
    // Flags 3 are the target bit (1) plus the depth bit (2); the stencil bit (4) is not part of
    // the frame's first clear.
    EXPECT_EQ(device().CallsNamed("Clear")[0].arguments, "0, 3, 0x002D32AA, 1, 0");
    EXPECT_EQ(model().GetFrameCount(), 1);

    // With the tree switched off nothing of it is drawn.
    model().RenderModel(false);
    device().ClearCalls();
    frame(0.02f);
    EXPECT_EQ(countOf("DrawMeshSubset"), 0u);
    EXPECT_EQ(countOf("Present"), 1u);
}

TEST_F(MachineModelTest, WhileTheDeviceIsLostFramesDoNothingAndDoNotCount) {
    // The scripted result makes the frame's own Present fail, so this frame still moves and draws,
    // and only the frames after it are skipped.
    device().ScriptPresent({D3DERR_DEVICELOST});
    frame(0.02f);
    ASSERT_TRUE(model().IsDeviceLost());
    // Read after the losing frame, so the test does not depend on whether that frame itself was
    // counted.
    const int frames = model().GetFrameCount();
    device().ClearCalls();
    model().hooks.clear();
    model().callsBefore.clear();
    frame(0.02f);
    frame(0.02f);
    EXPECT_TRUE(device().Calls().empty());
    EXPECT_EQ(model().GetFrameCount(), frames);
    // frameMoves was not cleared above, so its single entry belongs to the frame that lost the
    // device; the two later frames never reached OnFrameMove.
    EXPECT_EQ(model().frameMoves.size(), 1u);
    EXPECT_TRUE(model().hooks.empty());
}

TEST_F(MachineModelTest, RecoveryProbesOnceAndResetsInTheHooksOrder) {
    device().ScriptPresent({D3DERR_DEVICELOST});
    frame(0.02f);
    ASSERT_TRUE(model().IsDeviceLost());
    // Each ProcessDeviceLost call below takes one of these results: the first says the device is
    // still lost, the second that it may now be reset.
    device().ScriptCooperativeLevel({D3DERR_DEVICELOST, D3DERR_DEVICENOTRESET});
    device().ClearCalls();
    model().hooks.clear();
    model().callsBefore.clear();
    model().ProcessDeviceLost();  // still lost: one probe, nothing else
    EXPECT_EQ(callNames(), std::vector<std::string>{"TestCooperativeLevel"});
    EXPECT_TRUE(model().IsDeviceLost());
    EXPECT_TRUE(model().hooks.empty());

    device().ClearCalls();
    model().ProcessDeviceLost();
    EXPECT_FALSE(model().IsDeviceLost());
    EXPECT_EQ(model().hooks, (std::vector<std::string>{"OnLostDevice", "OnResetDevice"}));
    const std::size_t reset = indexOf("Reset");
    ASSERT_NE(reset, std::string::npos);
    // A count equal to the index of Reset means Reset was the very next call, so equality is
    // allowed for the hook that comes before it. The later hook must have Reset among the calls
    // already made, hence the strict check.
    EXPECT_LE(model().callsBefore[0], reset);
    EXPECT_GT(model().callsBefore[1], reset);

    // A reset that fails leaves the device lost.
    device().ScriptPresent({D3DERR_DEVICELOST});
    frame(0.02f);
    device().SetResetResult(D3DERR_DEVICELOST);
    model().ProcessDeviceLost();
    EXPECT_TRUE(model().IsDeviceLost());
    device().SetResetResult(S_OK);
    // The same lost state recovers here without another failed Present, so a failed reset is not
    // final and can be tried again.
    model().ProcessDeviceLost();
    EXPECT_FALSE(model().IsDeviceLost());
}

TEST_F(MachineModelTest, ResizeKeepsItsOrderOfHooksAndDeviceCalls) {
    // One zero dimension is enough for a refusal, and it comes before any device call.
    EXPECT_FALSE(model().Resize(0, 100));
    EXPECT_FALSE(model().Resize(100, 0));
    EXPECT_TRUE(device().Calls().empty());

    // With an effect loaded, the resize also has to take the effect through lost and reset, which
    // is checked below in the effect's own log.
    model().InitializeEffect(EffectFixture("shadow_volume.fx").c_str());
    ASSERT_NE(model().GetEffect(), nullptr);
    device().ClearCalls();
    ASSERT_TRUE(model().Resize(400, 300));
    // The hooks were not cleared since the test began, so this exact list also shows that the two
    // refused sizes and the loading of the effect ran no hook.
    ASSERT_EQ(model().hooks, (std::vector<std::string>{"OnResize", "OnPostResize"}));
    const std::size_t reset = indexOf("Reset");
    ASSERT_NE(reset, std::string::npos);
    // rfind with position 0 tests for a prefix: only the width and height are fixed here, not the
    // remaining arguments.
    EXPECT_EQ(device().CallsNamed("Reset")[0].arguments.rfind("400, 300", 0), 0u);
    EXPECT_LE(model().callsBefore[0], reset);
    EXPECT_GT(model().callsBefore[1], reset);
    const auto* effect = static_cast<RecordingEffect*>(model().GetEffect());
    std::vector<std::string> effectCalls;
    for (const auto& call : effect->Calls()) effectCalls.push_back(call.name);
    const auto lost = std::find(effectCalls.begin(), effectCalls.end(), "OnLostDevice");
    const auto restored = std::find(effectCalls.begin(), effectCalls.end(), "OnResetDevice");
    // If OnResetDevice were absent, restored would be end() and this comparison would still pass;
    // the assertion after it closes that gap.
    EXPECT_LT(lost, restored);
    ASSERT_NE(restored, effectCalls.end());
    float farClip = 0.0f;
    ASSERT_EQ(model().GetEffect()->GetFloat("g_fFarClip", &farClip), S_OK);
    // The scene's camera has its far plane at 3000, and the effect receives 0.1 less, 2999.9.
    EXPECT_FLOAT_EQ(farClip, 3000.0f - 0.1f);
    D3DVIEWPORT9 viewport;
    device().GetViewport(&viewport);
    EXPECT_EQ(model().m_Viewport.Width, 400u);
    EXPECT_EQ(model().m_Viewport.Height, 300u);
    EXPECT_EQ(model().m_d3dpp.BackBufferWidth, 400u);

    // The frame rate and the triad keep to the bottom-right corner.
    EXPECT_EQ(model().FpsRect().left, 320);
    // The box is 80 wide and 20 high, measured back from the corner: left is 400 - 80 = 320 and
    // top is 300 - 20 = 280.
    EXPECT_EQ(model().FpsRect().top, 280);
    EXPECT_EQ(model().FpsRect().right, 400);
    EXPECT_EQ(model().FpsRect().bottom, 300);

    // The size the subclass recorded: nothing to do.
    device().ClearCalls();
    model().hooks.clear();
    // An unchanged size still reports success, unlike a zero size.
    EXPECT_TRUE(model().Resize(400, 300));
    EXPECT_TRUE(device().Calls().empty());
    EXPECT_TRUE(model().hooks.empty());
}

TEST_F(MachineModelTest, TheTriadTurnsWithTheFirstNodeAtItsOwnPlace) {
    // The mesh file does not exist, but the node is still created, and its rotation matrix is all
    // this test needs.
    CMeshInfo* machine = model().InsertChildMesh(nullptr, L"missing.x", L"machine", true, false);
    D3DXMatrixRotationY(&machine->matRotation, 0.7f);
    model().CreateCoord(L"X", L"Y", L"Z");
    model().SetCoordPos(260, 195, -100.0f);
    // With a zero translation the world matrix expected below would be the bare rotation, and the
    // match would not show that the triad has a place of its own.
    EXPECT_NE(model().CoordTranslation()._41, 0.0f);
    frame(0.02f);
    D3DXMATRIX world;
    // D3DX matrices apply the left operand first, so the triad is turned about its own origin and
    // then moved. Swapped, the rotation would swing it around the world origin.
    D3DXMatrixMultiply(&world, &machine->matRotation, &model().CoordTranslation());
    const auto transforms = device().CallsNamed("SetTransform");
    // Matrices are compared as text: callText writes the state and the matrix in the form the
    // device log uses, so one string comparison covers all sixteen values.
    const std::string viewCall = engine::device::callText(unsigned{D3DTS_VIEW}, model().CoordView());
    const std::string worldCall = engine::device::callText(unsigned{D3DTS_WORLD}, world);
    const auto at = [&](const std::string& text) {
        return std::find_if(transforms.begin(), transforms.end(), [&](const auto& c) { return c.arguments == text; });
    };
    ASSERT_NE(at(viewCall), transforms.end());
    ASSERT_NE(at(worldCall), transforms.end());
    EXPECT_LT(at(viewCall), at(worldCall));
    // Without a triad the step is left out.
    model().CancelCoord();
    device().ClearCalls();
    frame(0.02f);
    for (const auto& call : device().CallsNamed("SetTransform")) EXPECT_NE(call.arguments, worldCall);
}

TEST_F(MachineModelTest, TheFrameRateTextNeverDividesByZero) {
    model().ShowFPS(true);
    // No frame has been drawn and no time has passed, so a plain ratio of the two would be 0 / 0.
    model().FrameMove(0.0f);  // the first text comes before any frame is drawn
    EXPECT_EQ(std::wstring(model().GetFPSText()), L"0.00 fps");
    model().Render();
    for (int i = 0; i < 4; ++i) frame(0.02f);
    EXPECT_EQ(std::wstring(model().GetFPSText()), L"0.00 fps");
    // By this move five frames have been drawn, one by the lone Render and four in the loop, and 5
    // * 0.02 = 0.1 seconds have passed: 5 / 0.1 = 50. The text still read zero after the move
    // before it.
    model().FrameMove(0.02f);
    EXPECT_EQ(std::wstring(model().GetFPSText()), L"50.00 fps");
}

TEST_F(MachineModelTest, TheShadowPassRunsInItsOrderOnTheEffect) {
    model().InsertChildMesh(nullptr, XFixture("hierarchy.x").wstring().c_str(), L"machine", true, false);
    model().InitializeEffect(EffectFixture("shadow_volume.fx").c_str());
    ASSERT_TRUE(model().IsShadowVolumeSupported());
    model().ShowShadowVolume(true);
    auto* effect = static_cast<RecordingEffect*>(model().GetEffect());
    ASSERT_NE(effect, nullptr);
    // Clears the device log only. The effect's log reaches back to its creation, which the ordered
    // search below tolerates.
    device().ClearCalls();
    frame(0.02f);

    std::vector<std::string> effectCalls;
    for (const auto& call : effect->Calls()) effectCalls.push_back(call.name + "(" + call.arguments + ")");
    // The entries are prefixes, mostly cut off before the values. The closing bracket of the last
    // one matters: without it, it would also match RenderSceneAmbient.
    const std::vector<std::string> wanted = {
        "SetTechnique(RenderSceneAmbient)", "SetVector(g_vAmbient", "SetVector(g_vLightView",
        "SetVector(g_vLightColor", "SetTechnique(RenderShadowVolume", "SetVector(g_vShadowColor",
        "SetTechnique(RenderScene)"};
    // The position only moves forward, so the entries must appear in this order, while other calls
    // may lie between them.
    std::size_t at = 0;
    for (const std::string& prefix : wanted) {
        while (at < effectCalls.size() && effectCalls[at].rfind(prefix, 0) != 0) ++at;
        ASSERT_LT(at, effectCalls.size()) << prefix << " missing or out of order";
        // Steps past the match, so that one call cannot satisfy two entries.
        ++at;
    }
    // The stencil is cleared alone between the two scene passes.
    const auto clears = device().CallsNamed("Clear");
    ASSERT_EQ(clears.size(), 2u);
    // Flag 4 is the stencil bit by itself. Adding the target or depth bit would wipe out what the
    // first scene pass has drawn.
    EXPECT_EQ(clears[1].arguments, "0, 4, 0x00AAAAAA, 1, 0");
    // Both scene passes draw the tree with the scene declaration.
    EXPECT_GE(countOf("SetVertexDeclaration"), 2u);
    EXPECT_GE(countOf("DrawMeshSubset"), 2u);

    D3DXVECTOR4 light;
    ASSERT_EQ(effect->GetVector("g_vLightView", &light), S_OK);
    // The position of the scene's only light, with w = 1 so that the view matrix's translation
    // takes effect. The effect gets the light in view space, not world space.
    const D3DXVECTOR4 position(10.0f, 20.0f, -30.0f, 1.0f);
    D3DXVECTOR4 expected;
    D3DXVec4Transform(&expected, &position, &model().GetCamera(0).view);
    EXPECT_NEAR(light.x, expected.x, 1e-4f);
    EXPECT_NEAR(light.y, expected.y, 1e-4f);
    EXPECT_NEAR(light.z, expected.z, 1e-4f);
    EXPECT_NEAR(light.w, 1.0f, 1e-6f);
}

TEST_F(MachineModelTest, ShadowsOnWithoutAnEffectStillDrawTheTree) {
    model().InsertChildMesh(nullptr, XFixture("hierarchy.x").wstring().c_str(), L"machine", true, false);
    model().InitializeEffect(EffectFixture("broken.fx").c_str());
    // The effect that fails to load leaves null, and switching shadows on afterwards must not stop
    // the frame from drawing the tree.
    EXPECT_EQ(model().GetEffect(), nullptr);
    model().ShowShadowVolume(true);
    frame(0.02f);
    EXPECT_GT(countOf("DrawMeshSubset"), 0u);
}

TEST_F(MachineModelTest, ShadowsStayOffWithoutDeviceSupport) {
    // Sets the support flag by hand: while it is false the request to show shadows has no effect,
    // and once it is true the same request works.
    model().m_bShadowVolume = false;
    model().ShowShadowVolume(true);
    EXPECT_FALSE(CMachineModel::IsShadowVolumeShown());
    model().m_bShadowVolume = true;
    model().ShowShadowVolume(true);
    EXPECT_TRUE(CMachineModel::IsShadowVolumeShown());
}

TEST_F(MachineModelTest, TheEffectComesWithItsDeclarationsAndAWhiteTexture) {
    model().InitializeEffect(EffectFixture("shadow_volume.fx").c_str());
    ASSERT_NE(CMachineModel::GetSceneDeclaration(), nullptr);
    ASSERT_NE(CMachineModel::GetShadowDeclaration(), nullptr);
    Texture* white = CMachineModel::GetSceneTexture();
    ASSERT_NE(white, nullptr);
    EXPECT_EQ(white->Width(), 1u);
    EXPECT_EQ(white->Texels()[0], 0xFFFFFFFFu);
    // A missing file leaves no effect.
    model().InitializeEffect(L"/nonexistent/shadow.fx");
    // An effect was loaded just before, so null here means that a failed load drops the previous
    // effect instead of keeping it.
    EXPECT_EQ(model().GetEffect(), nullptr);
}

// Compares the red, green and blue of the diffuse colour and the power, exactly, as the values are
// expected to be copied and not computed. A change confined to alpha, ambient, specular or
// emissive goes unseen.
bool sameMaterial(const D3DMATERIAL9& a, const D3DMATERIAL9& b) {
    return a.Diffuse.r == b.Diffuse.r && a.Diffuse.g == b.Diffuse.g && a.Diffuse.b == b.Diffuse.b &&
           a.Power == b.Power;
}

class HighlightTest : public MachineModelTest {
protected:
    HighlightTest() {
        node = model().InsertChildMesh(nullptr, XFixture("three_materials.x").wstring().c_str(), L"part", true, false);
        frame = static_cast<D3DXFRAME_EXTENDED*>(SearchMesh(node->pMesh->GetFrame(), L"Part"));
        container = static_cast<D3DXMESHCONTAINER_EXTENDED*>(frame->pMeshContainer);
        // A copy by value, taken before any highlight, because highlighting writes into the
        // container's own material array.
        original.assign(container->Materials, container->Materials + container->NumMaterials);
        yellow.Diffuse = D3DCOLORVALUE{1.0f, 1.0f, 0.0f, 1.0f};
        cyan.Diffuse = D3DCOLORVALUE{0.0f, 1.0f, 1.0f, 1.0f};
    }
    std::vector<D3DMATERIAL9> materials() const {
        return {container->Materials, container->Materials + container->NumMaterials};
    }
    void expectOriginal() const {
        const auto now = materials();
        // The assertion ends only this helper, not the test, but it keeps the loop from reading
        // past a shorter list.
        ASSERT_EQ(now.size(), 3u);
        for (std::size_t i = 0; i < 3; ++i) EXPECT_TRUE(sameMaterial(now[i], original[i])) << i;
    }
    void expectAll(const D3DMATERIAL9& material) const {
        for (const D3DMATERIAL9& m : materials()) EXPECT_TRUE(sameMaterial(m, material));
    }

    CMeshInfo* node = nullptr;
    // Hides MachineModelTest::frame(float) in this class and its tests; drawing a frame from here
    // needs the qualified name.
    D3DXFRAME_EXTENDED* frame = nullptr;
    D3DXMESHCONTAINER_EXTENDED* container = nullptr;
    std::vector<D3DMATERIAL9> original;
    D3DMATERIAL9 yellow, cyan;
};

TEST_F(HighlightTest, ExclusiveHighlightGivesBackTheMaterialsItFound) {
    ASSERT_EQ(original.size(), 3u);
    model().AddHighlightElement(frame);
    model().ExclusiveHighLight(0, yellow, true);
    expectAll(yellow);
    EXPECT_TRUE(frame->Highlighted);
    // Highlighting again while yellow is showing must not save yellow as the original, or
    // switching off would bring yellow back.
    model().ExclusiveHighLight(0, cyan, true);
    expectAll(cyan);
    // Yellow is passed while cyan is showing: when switching off, the material argument does not
    // affect what is restored.
    model().ExclusiveHighLight(0, yellow, false);
    expectOriginal();
    EXPECT_FALSE(frame->Highlighted);
    // An index never registered changes nothing.
    model().ExclusiveHighLight(1, yellow, true);
    // Both ends of the range are tried: one element is registered, at index 0, so 1 is just past
    // it and -1 just before it.
    model().ExclusiveHighLight(-1, yellow, true);
    expectOriginal();
}

TEST_F(HighlightTest, SharedHighlightRestoresEveryMaterial) {
    // Takes the frame itself, so no AddHighlightElement call is needed first.
    model().SharedHighLight(frame, yellow, true);
    expectAll(yellow);
    model().SharedHighLight(frame, cyan, true);  // still restores what it found first
    expectAll(cyan);
    model().SharedHighLight(frame, yellow, false);
    expectOriginal();
    model().SharedHighLight(frame, yellow, false);  // off again: nothing remembered, nothing changes
    expectOriginal();
}

TEST_F(HighlightTest, FramesAreFoundAndBoxedThroughTheirFileMatrix) {
    EXPECT_EQ(model().GetObjectCoord(L"nothing"), nullptr);
    // The frame is named Part in the file, so the search ignores case. The result points into the
    // frame itself and is not a copy.
    EXPECT_EQ(model().GetObjectCoord(L"PART"), &frame->LocalTransformationMatrix);

    // The start values lie outside the expected box, so an output left unwritten would fail.
    D3DXVECTOR3 first(-9, -9, -9), second(-9, -9, -9);
    model().GetBBox(frame, first, second);
    // Box (0, 0, -1)-(1, 1, 0), x doubled, moved by (1, 2, 3).
    EXPECT_EQ(first, D3DXVECTOR3(3.0f, 3.0f, 3.0f));
    // The upper corner is returned first: (1, 1, 0) becomes (1*2+1, 1+2, 0+3) = (3, 3, 3). The
    // lower corner (0, 0, -1) becomes (0*2+1, 0+2, -1+3) = (1, 2, 2).
    EXPECT_EQ(second, D3DXVECTOR3(1.0f, 2.0f, 2.0f));
}

TEST_F(MachineModelTest, TheScalingMatrixScalesTheBaseWorld) {
    CMeshInfo* machine = model().InsertChildMesh(nullptr, L"missing.x", L"machine", true, false);
    D3DXMatrixTranslation(&machine->matBaseWorld, 1.0f, 0.0f, 0.0f);
    model().InitilizeScalingMatrix(2.0f, 8.0f);
    EXPECT_EQ(machine->matWorld._11, 2.0f);
    // The scale is applied after the base world, so the offset of 1 is doubled as well; scaling
    // first would leave it at 1.
    EXPECT_EQ(machine->matWorld._41, 2.0f);
}

TEST_F(MachineModelTest, TheTipKeepsAtMost259Characters) {
    const std::wstring longText(300, L'x');
    model().SetText(longText.c_str());
    // An overlong text is cut, not refused: 300 characters go in and the first 259 are kept.
    EXPECT_EQ(std::wstring(model().GetText()).size(), 259u);
}

TEST_F(MachineModelTest, TheDrawSinkUploadsAMeshAgainOnlyWhenItChanged) {
    DrawSink* sink = model().GetDrawSink();
    ASSERT_NE(sink, nullptr);
    // Held by pointer so that the mesh can be destroyed in the middle of the test while its sink
    // lives on.
    auto mesh = std::make_unique<ModelMesh>();
    mesh->vertices = {{{0, 0, 0}, {0, 0, -1}}, {{0, 1, 0}, {0, 0, -1}}, {{1, 1, 0}, {0, 0, -1}}};
    mesh->indices = {0, 1, 2};
    sink->drawMesh(*mesh);
    sink->drawMesh(*mesh);
    EXPECT_EQ(countOf("CreateVertexBuffer"), 1u);
    EXPECT_EQ(countOf("DrawIndexedPrimitive"), 2u);
    mesh->vertices[0].position.x = -1.0f;
    // Follows the edit and precedes the draw; the sink then makes a new vertex buffer for the same
    // mesh object.
    mesh->changed();
    sink->drawMesh(*mesh);
    EXPECT_EQ(countOf("CreateVertexBuffer"), 2u);

    // Indices past the vertices are never handed to the device.
    ModelMesh broken = *mesh;
    broken.indices = {0, 1, 7};
    broken.changed();
    sink->drawMesh(broken);
    // Two draws of the first shape and one of the changed shape make 3. The broken mesh, whose
    // index 7 exceeds its last vertex 2, adds none.
    EXPECT_EQ(countOf("DrawIndexedPrimitive"), 3u);

    ModelPrimitives lines;
    lines.vertices.resize(4);
    sink->drawPrimitives(lines, 0, 2);
    sink->drawPrimitives(lines, 2, 2);  // would read past the end
    // Two primitives from offset 2 do not fit in four vertices. The whole call is dropped, not
    // shortened, so the count stays at 1.
    EXPECT_EQ(countOf("DrawPrimitive"), 1u);

    // A destroyed mesh's copy goes at the next frame.
    mesh.reset();
    device().ClearCalls();
    frame(0.02f);
    ModelMesh again;
    again.vertices = {{{0, 0, 0}, {0, 0, -1}}, {{0, 1, 0}, {0, 0, -1}}, {{1, 1, 0}, {0, 0, -1}}};
    again.indices = {0, 1, 2};
    sink->drawMesh(again);
    // The log was cleared before the frame, so this 1 is the upload for the new mesh alone; having
    // the same contents as the destroyed one does not spare it.
    EXPECT_EQ(countOf("CreateVertexBuffer"), 1u);
}

}  // namespace
