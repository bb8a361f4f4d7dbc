// The scene load against the real controller library: the shell's link
// reaches it, so that the machine, the magazine and the stock exist on its
// side after the load, and the control panel plug-in has switched its
// control system in before the part zero is asked for.
#include "shell_fixtures.h"

#include "controller/controller_link.h"
#include "panelhost/cnc_panel.h"
#include "panelhost/ex_scroll_view.h"
#include "scene/derived_machine_model.h"
#include "scene/load_progress.h"

#include <controllor/con.h>
#include <engine/recording_device.h>
#include <engine/render_surface.h>
#include <platform/notifier.h>
#include <platform/paths.h>
#include <testing/temp_dir.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

const HWND kWindow = reinterpret_cast<HWND>(std::uintptr_t{0x38100});

class controller_link : public ::testing::Test {
protected:
    void SetUp() override {
        // The user's data folder (control data, model files) is the test's own.
        setenv("XDG_DATA_HOME", dataHome.path().c_str(), 1);
        platform::setProgramFolderOverride(NCSIM_BIN_DIR);
        previousNotifier = platform::installNotifier(boxes);
        SetDeviceFactory(&factory);
        RegisterOffscreenSurface(kWindow, 320, 240);
    }
    void TearDown() override {
        UnregisterSurface(kWindow);
        SetDeviceFactory(nullptr);
        platform::installNotifier(previousNotifier);
    }

    testing_support::TempDir dataHome{"shell-link"};
    std::shared_ptr<platform::RecordingNotifier> boxes = std::make_shared<platform::RecordingNotifier>();
    std::shared_ptr<platform::Notifier> previousNotifier;
    RecordingDeviceFactory factory;
};

TEST_F(controller_link, StartUpRegistersTheMachineTheMagazineAndTheStockInTheLibrary) {
    // The start-up order of the program: both controllers, the control
    // panel plug-in (which copies and switches in its control system), then
    // the scene and its load.
    shell_test::ensureWidgetsApplication();
    ControllerLink& controller = Controller();
    controller.InitializeSysController();
    ASSERT_TRUE(controller.InitializeController(kControllerVersionTag));
    auto panel = std::make_unique<CCNCPanel>(controller, std::filesystem::path(NCSIM_BIN_DIR) / "sysdlls", nullptr,
                                             nullptr);
    panel->EnumeratePlugins();
    std::unique_ptr<CExScrollView> view(panel->Start());
    ASSERT_TRUE(panel->IsBound());
    EXPECT_NE(panel->SystemWindow(), nullptr);
    auto scene = std::make_unique<CDerivedMachineModel>();
    scene->programFolder = controller.ProgramFolder();
    SetTheScene(scene.get());
    ASSERT_TRUE(scene->CreateScene(kWindow, false));
    LoadProgress progress;
    ASSERT_TRUE(scene->LoadScene(progress));

    EXPECT_NE(conGetController(), nullptr);
    EXPECT_NE(conTurretGetInstance(), nullptr);
    EXPECT_GT(conGetTurretStationCount(), 0);
    EXPECT_NE(conTurretGetMeshPocket(), nullptr);
    // Only an existing stock is written.
    const std::filesystem::path stockFile = dataHome.path() / "stock.wp";
    conWriteWP(stockFile.wstring().c_str());
    EXPECT_TRUE(std::filesystem::exists(stockFile));
    // The part zero came from the switched-in control: no box about it.
    for (const auto& box : boxes->requests()) ADD_FAILURE() << "box: " << std::string(box.text.begin(), box.text.end());
    for (const auto& box : boxes->posted()) ADD_FAILURE() << "posted box: " << std::string(box.text.begin(), box.text.end());

    scene->QuitEngine();
    panel.reset();
    view.reset();
    controller.QuitControllerThreads();
    SetTheScene(nullptr);
    controller.UninitializeController();
    scene.reset();
    controller.UninitializeSysController();
}

}  // namespace
