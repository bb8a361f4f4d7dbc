/*
 * Runs the scene by hand against a fake controller and checks pendant placement, instant-mode
 * drawing, the alarm lamp, the controller's redraw request and the hold and resume around a
 * session lock. A test sets flags on the fake, calls a scene method, then reads the scene's fields
 * or the fake's call log. The log gathers calls across steps, so it is cleared before the step
 * whose calls are compared. Tests that call OnFrameMove themselves hold the engine mutex
 * meanwhile, whereas the redraw callback is called without it.
 */
#include "scene_fixture.h"

#include "particles/machine_particles.h"
#include "scene/controller_callbacks.h"

#include <engine/mesh_hierarchy.h>

#include <algorithm>
#include <mutex>

namespace shell_test {
namespace {

using frameloop = SceneFixture;

TEST_F(frameloop, ResizeToTheSameSizeDoesNothingAndANewSizePlacesThePendantBottomRight) {
    controller.logFrameCalls = true;
    scene->OnResize(1000, 800);
    // The pendant ends exactly in the window's corner: X is 1000 - 600 = 400 and Y is 800 - 480 =
    // 320.
    EXPECT_EQ(scene->pendantViewport.Width, 600u);
    EXPECT_EQ(scene->pendantViewport.Height, 480u);
    EXPECT_EQ(scene->pendantViewport.X, 400u);
    EXPECT_EQ(scene->pendantViewport.Y, 320u);
    // The docked pendant's depth stays inside the valid range, at its front.
    EXPECT_EQ(scene->pendantViewport.MinZ, 0.0f);
    EXPECT_FLOAT_EQ(scene->pendantViewport.MaxZ, 0.112f);

    fakecon::ClearLog();
    scene->pendantViewport.Width = 1;  // would be recomputed by any work
    scene->OnResize(1000, 800);
    EXPECT_TRUE(controller.Calls().empty());
    EXPECT_EQ(scene->pendantViewport.Width, 1u);
}

TEST_F(frameloop, InstantModeDrawsOnlyTheControllersTraceWithItsCamera) {
    LoadShippedScene();
    // Both particle systems must exist, otherwise the missing particles below would prove nothing.
    ASSERT_TRUE(scene->sprinkler && scene->chips);
    std::lock_guard engine(*scene->GetMutex());
    controller.instantMode = true;
    controller.logFrameCalls = true;
    fakecon::ClearLog();
    // The newest device is the one the loaded scene draws on. Its calls from loading are cleared,
    // so only this one frame is examined.
    RecordingDevice* device = factory.Devices().back();
    device->ClearCalls();
    // A started sprinkler would have particles after a frame move, so an empty list shows that
    // instant mode leaves the particles alone.
    scene->sprinkler->Start();
    scene->OnFrameMove(0.1f);
    scene->OnRender();

    EXPECT_EQ(controller.Calls(), (std::vector<std::string>{"OnFrameMoveTrace", "OnRender"}));
    EXPECT_TRUE(scene->sprinkler->Particles().empty());
    EXPECT_TRUE(device->CallsNamed("SetViewport").empty());
    // Searching for "Draw" within the name catches every kind of draw call.
    for (const RecordedCall& call : device->Calls()) EXPECT_EQ(call.name.find("Draw"), std::string::npos) << call.name;
    controller.instantMode = false;
}

// The diffuse colour the alarm lamp shows now.
D3DCOLORVALUE LampColour(const CDerivedMachineModel& scene) {
    // The lamp's colour is read from its first material and returned by value, so a colour kept by
    // the caller does not change with the lamp.
    const auto* container = static_cast<const D3DXMESHCONTAINER_EXTENDED*>(scene.alarmLightFrame->pMeshContainer);
    return container->Materials[0].Diffuse;
}

// The comparison is exact: a blended or dimmed colour counts as a different one.
bool SameColour(const D3DCOLORVALUE& a, const D3DCOLORVALUE& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

TEST_F(frameloop, TheLampBlinksRedOnAStopTurnsGreenOnReleaseAndShowsItsOwnColourWithoutPower) {
    LoadShippedScene();
    ASSERT_NE(scene->alarmLightFrame, nullptr);
    std::lock_guard engine(*scene->GetMutex());
    // Read before the first frame move, because that recolours the lamp.
    const D3DCOLORVALUE own = LampColour(*scene);

    controller.powerOn = true;
    controller.eStop = true;
    scene->OnFrameMove(0.1f);
    EXPECT_TRUE(SameColour(LampColour(*scene), scene->alarmRed.Diffuse));
    // Together with the frame above this makes nine frames of 0.1 s under the stop. The clock must
    // have reached 0.8 before the dark part can be expected, hence the assertion.
    for (int frame = 0; frame < 8; ++frame) scene->OnFrameMove(0.1f);
    ASSERT_GE(scene->alarmLamp.Clock(), 0.8f);
    EXPECT_TRUE(SameColour(LampColour(*scene), own)) << "dark part of the blink";

    controller.eStop = false;
    scene->OnFrameMove(0.1f);
    EXPECT_TRUE(SameColour(LampColour(*scene), scene->alarmGreen.Diffuse));
    // The clock is back at zero, so the next stop starts its blink from the beginning.
    EXPECT_EQ(scene->alarmLamp.Clock(), 0.0f);

    controller.powerOn = false;
    scene->OnFrameMove(0.1f);
    EXPECT_TRUE(SameColour(LampColour(*scene), own));
}

TEST_F(frameloop, TheControllersRedrawMovesAndDrawsOneFrameUnderTheEngineMutex) {
    // Without a scene the redraw reports 0 and has nothing to move or draw. The scene is set again
    // before loading.
    SetTheScene(nullptr);
    EXPECT_EQ(OnControllerRedraw(0.1), 0);
    SetTheScene(scene.get());
    LoadShippedScene();
    ASSERT_NE(controller.redrawCallback, nullptr);
    controller.logFrameCalls = true;
    fakecon::ClearLog();
    // Called through the pointer that the controller was given, as the library would do it; 1
    // reports that a frame was made.
    EXPECT_EQ(controller.redrawCallback(0.1), 1);
    const std::vector<std::string> calls = controller.Calls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "OnFrameMove"), calls.end());
    EXPECT_NE(std::find(calls.begin(), calls.end(), "OnRender"), calls.end());
}

using session = SceneFixture;

TEST_F(session, LockDuringARunHoldsAndUnlockResumesOnlyAHeldRun) {
    struct Case {
        const char* what;
        bool powerOn, runningAtLock, heldAtUnlock;
        std::vector<std::string> expected;
    };
    // In the second case the lock held the run, but no hold is left at the unlock, so a second
    // start must not be sent. In the third there is a hold that the lock did not cause, and it
    // must stay.
    const Case cases[] = {
        {"lock during a run, unlock while held", true, true, true, {"OnFeedHold", "OnCycStart"}},
        {"the user resumed before the unlock", true, true, false, {"OnFeedHold"}},
        {"nothing ran", true, false, true, {}},
        {"power off", false, true, true, {}},
    };
    for (const Case& c : cases) {
        fakecon::ClearLog();
        // One scene serves all cases, so the mark left by the previous lock is cleared first.
        scene->runningBeforeSessionLoss = false;
        controller.powerOn = c.powerOn;
        controller.autoRun = c.runningAtLock;
        controller.feedHold = false;
        // False is the lock and true the unlock. Between them the controller's state is set by
        // hand to what the unlock shall find.
        scene->OnWTSsessionChange(false);
        controller.autoRun = false;
        controller.feedHold = c.heldAtUnlock;
        scene->OnWTSsessionChange(true);
        EXPECT_EQ(controller.Calls(), c.expected) << c.what;
    }
}

}  // namespace
}  // namespace shell_test
