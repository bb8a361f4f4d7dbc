/*
 * Checks what creating and loading the machine scene leaves behind, on a recording device and with
 * the fake controller. CreateScene comes first and makes the sounds, lights and cameras; LoadScene
 * follows where models are needed, counts its steps and ends by reporting to the controller.
 * Failures are provoked through the fixture, by a device factory that refuses or a program folder
 * without the model package. The order of the controller's calls is read from the fakecon log.
 */
#include "scene_fixture.h"

#include "scene/tips_panel.h"
#include "scene/tool_panel.h"

#include <engine/engine_thread.h>
#include <engine/sound.h>
#include <testing/recording_sound_backend.h>

#include <algorithm>

namespace {

using shell_test::kSceneWindow;
using MachineSceneTest = shell_test::SceneFixture;

}  // namespace

TEST_F(MachineSceneTest, CreateSceneMakesSoundsLightsAndFiveCamerasThenDraws) {
    ASSERT_TRUE(scene->CreateScene(kSceneWindow, false));
    EXPECT_TRUE(CEngineThread::IsRunning());
    EXPECT_EQ(scene->m_Sounds.size(), 5u);
    ASSERT_EQ(scene->m_Lights.size(), 2u);
    EXPECT_EQ(scene->m_Lights[0].Type, D3DLIGHT_POINT);
    EXPECT_EQ(scene->m_Lights[0].Position, D3DXVECTOR3(0, 500, -3500));
    EXPECT_EQ(scene->m_Lights[1].Position, D3DXVECTOR3(1000, 200, -50));
    EXPECT_EQ(scene->m_Lights[1].Range, 10000.0f);
    ASSERT_EQ(scene->m_Camera.GetCameraCount(), 5);
    for (int index = 0; index < 4; ++index) EXPECT_FALSE(scene->GetCamera(index).orthographic) << index;
    const _CAMERA& measuring = scene->GetCamera(4);
    EXPECT_TRUE(measuring.orthographic);
    // The near plane lies behind the eye, so this camera's depth range spans 1000 units on both
    // sides of it.
    EXPECT_EQ(measuring.nearZ, -1000.0f);
    EXPECT_EQ(measuring.farZ, 1000.0f);
    EXPECT_EQ(scene->GetCamera(0).eye, D3DXVECTOR3(0, 0, -5000));
    EXPECT_EQ(scene->GetCamera(0).nearZ, 50.0f);
}

TEST_F(MachineSceneTest, OnlySoundsThreeAndFourAreTurnedDownTo90And40) {
    auto backend = std::make_shared<testing_support::RecordingSoundBackend>();
    // The backend goes in before CreateScene, which loads the sounds, so that each of the five has
    // a buffer here to inspect.
    scene->m_SoundManager.Init(backend);
    ASSERT_TRUE(scene->CreateScene(kSceneWindow, false));
    ASSERT_EQ(scene->m_Sounds.size(), 5u);
    // The numbers count from zero, so the last two of the five are lowered; 0 hundredths of a
    // decibel means no attenuation.
    const long expected[5] = {0, 0, 0, CEngine_Sound::VolumeToHundredthsOfDecibel(90),
                              CEngine_Sound::VolumeToHundredthsOfDecibel(40)};
    for (std::size_t n = 0; n < 5; ++n) {
        auto buffer = backend->Buffer(n);
        ASSERT_TRUE(buffer) << "sound " << n << " did not load";
        EXPECT_EQ(buffer->Volume(), expected[n]) << "sound " << n;
    }
    EXPECT_LT(expected[4], expected[3]);
}

TEST_F(MachineSceneTest, DeviceThatCannotBeCreatedLeavesNoSoundsAndNoRedrawThread) {
    factory.createResult = E_FAIL;
    EXPECT_FALSE(scene->CreateScene(kSceneWindow, false));
    EXPECT_TRUE(scene->m_Sounds.empty());
    EXPECT_TRUE(scene->m_Lights.empty());
    EXPECT_EQ(scene->m_Camera.GetCameraCount(), 0);
    EXPECT_FALSE(CEngineThread::IsRunning());
}

TEST_F(MachineSceneTest, LoadSceneCountsTwentySixStepsThenMakesTheSystemReady) {
    ASSERT_TRUE(scene->CreateScene(kSceneWindow, false));
    // Evaluated as each call is logged, so the suffix tells whether sceneLoaded was already set at
    // that moment.
    controller.annotate = [this] { return scene->sceneLoaded.load() ? " loaded" : " unloaded"; };
    LoadProgress progress;
    ASSERT_TRUE(scene->LoadScene(progress));
    EXPECT_EQ(progress.Steps(), 26);
    EXPECT_EQ(scene->sceneLoaded.load(), 1);
    ASSERT_NE(scene->machineNode, nullptr);
    EXPECT_NE(scene->pendantNode, nullptr);
    const auto calls = controller.Calls();
    const auto initPos = std::find(calls.begin(), calls.end(), "InitPos loaded");
    ASSERT_NE(initPos, calls.end());
    // Guards the dereference below: InitPos must not be the last line of the log.
    ASSERT_NE(initPos + 1, calls.end());
    EXPECT_EQ(*(initPos + 1), "SystemReady loaded");
}

// The first frames after the load draw the panels where they belong, before
// any resize of the view.
TEST_F(MachineSceneTest, AfterTheLoadThePanelsStandInTheirCornersOfTheView) {
    LoadShippedScene();
    ASSERT_NE(scene->toolPanel, nullptr);
    ASSERT_FALSE(scene->toolPanel->rows.empty());
    const RECT& icon = scene->toolPanel->rows[0].rect;
    EXPECT_EQ(icon.left, kSystemEdgePixels);
    EXPECT_EQ(icon.top, kSystemEdgePixels);
    EXPECT_EQ(icon.bottom - icon.top, scene->toolPanel->rowHeight);
    ASSERT_NE(scene->tipsPanel, nullptr);
    RECT tips;
    scene->tipsPanel->GetWindowRect(tips);
    // Centring 400 pixels in a view 320 wide gives -40, so the panel starts left of the view's
    // edge.
    EXPECT_EQ(tips.left, (320 - 400) / 2);
    EXPECT_EQ(tips.top, 240 - 150);
}

TEST_F(MachineSceneTest, LoadWithoutModelPackageFailsNamingItAndReleasesTheMutex) {
    scene->programFolder = dataHome.path().toStdWString();  // no libQuillon.so there
    ASSERT_TRUE(scene->CreateScene(kSceneWindow, false));
    LoadProgress progress;
    EXPECT_FALSE(scene->LoadScene(progress));
    // One step is counted before the missing package stops the load.
    EXPECT_EQ(progress.Steps(), 1);
    EXPECT_EQ(scene->sceneLoaded.load(), 0);
    EXPECT_NE(scene->LoadFailure().find(L"libQuillon.so"), std::wstring::npos);
    EXPECT_FALSE(scene->GetMutex()->ownedByCurrentThread());
    const auto calls = controller.Calls();
    // No annotate is set in this test, so the line would be the bare name without a suffix.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "SystemReady"), 0);
}
