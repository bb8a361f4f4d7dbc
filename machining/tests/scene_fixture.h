#pragma once
// A scene on the recording device with the fake controller, as the scene
// tests and the assembly tests use it.
#include "shell_fixtures.h"

#include "scene/derived_machine_model.h"

#include <engine/recording_device.h>
#include <engine/render_surface.h>

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cstdint>
#include <memory>

namespace shell_test {

inline const HWND kSceneWindow = reinterpret_cast<HWND>(std::uintptr_t{0x38000});

class SceneFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The model data package writes its files below the data folder.
        qputenv("XDG_DATA_HOME", dataHome.path().toUtf8());
        SetDeviceFactory(&factory);
        RegisterOffscreenSurface(kSceneWindow, 320, 240);
        scene = std::make_unique<CDerivedMachineModel>();
        scene->programFolder = controller.ProgramFolder();
        SetTheScene(scene.get());
    }
    void TearDown() override {
        controller.annotate = nullptr;  // it may look at the scene, which goes now
        scene->QuitEngine();
        SetTheScene(nullptr);
        scene.reset();
        UnregisterSurface(kSceneWindow);
        SetDeviceFactory(nullptr);
    }
    // The fakecon log names the frames of the machine and of the vise.
    void NameSceneFrames() {
        fakecon::NameFramesOf([this] {
            return std::vector<const D3DXFRAME*>{scene->GetMeshData(0), scene->GetMeshData(L"clamp")};
        });
    }
    // Creates and loads the scene of the shipped models.
    void LoadShippedScene() {
        ASSERT_TRUE(scene->CreateScene(kSceneWindow, false));
        LoadProgress progress;
        ASSERT_TRUE(scene->LoadScene(progress));
        ASSERT_EQ(progress.Steps(), 26);
    }

    QTemporaryDir dataHome;
    FakeController controller;
    RecordingDeviceFactory factory;
    std::unique_ptr<CDerivedMachineModel> scene;
};

}  // namespace shell_test
