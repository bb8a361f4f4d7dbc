/*
 * Starts the program, carries out the developer options once the scene has loaded, and takes
 * everything down again. InitInstance builds the parts before the event loop runs; the view's
 * callback then leads to the developer run or straight to the screenshot. Both waits re-arm
 * single-shot timers, so the GUI thread keeps handling events meanwhile. Failures on the way are
 * kept in exitStatus_, which Run hands back after the teardown.
 */
#include "app/machining_app.h"

#include "app/qt_notifier.h"
#include "app/settings.h"
#include "controller/controller_link.h"
#include "frame/main_frame.h"
#include "panelhost/cnc_panel.h"
#include "panelhost/ex_scroll_view.h"
#include "panelhost/frame_connection.h"
#include "scene/controller_callbacks.h"
#include "scene/derived_machine_model.h"
#include "view/dravensk_view.h"

#include <engine/screenshot.h>
#include <platform/notifier.h>
#include <platform/qt/fonts.h>
#include <platform/qt/qt_dispatcher.h>

#include <QDockWidget>
#include <QTimer>

#include <cstdio>

CMachiningApp::CMachiningApp(int& argc, char** argv) : application_(std::make_unique<QApplication>(argc, argv)) {
    QCoreApplication::setOrganizationName(QStringLiteral("Korvelin"));
    QCoreApplication::setApplicationName(QStringLiteral("Machining"));
    // Called for its side effect alone, on the constructing thread and once QApplication exists;
    // the notifier later asks this dispatcher whether it is on its own thread.
    platform::qt::guiDispatcher();
}

// The members, QApplication among them, still live while this body runs. The notifier goes last,
// so a box raised during the teardown still reaches it.
CMachiningApp::~CMachiningApp() {
    ExitInstance();
    platform::installNotifier(nullptr);
}

// A failed InitInstance may leave some parts up, so ExitInstance runs on that path too.
int CMachiningApp::Run() {
    if (!InitInstance()) {
        ExitInstance();
        return exitStatus_;
    }
    QApplication::exec();
    const int status = ExitInstance();
    return status != 0 ? status : exitStatus_;
}

bool CMachiningApp::InitInstance() {
    std::vector<std::string> arguments;
    for (const QString& argument : QCoreApplication::arguments().mid(1)) arguments.push_back(argument.toStdString());
    std::string error;
    // Parsed before anything is brought up, so bad usage leaves no controller to shut down.
    if (!ParseDeveloperOptions(arguments, options_, error)) {
        std::fprintf(stderr, "Machining: %s\nusage: Machining [--run PROGRAM] [--screenshot FILE.png [--quit]]\n", error.c_str());
        exitStatus_ = kExitBadUsage;
        return false;
    }
    platform::installNotifier(MakeProgramNotifier());

    ControllerLink& controller = Controller();
    controller.InitializeSysController();
    systemControllerUp_ = true;

    // Comes after the system controller, whose language texts the box below needs. A second start
    // ends with status 0, as exitStatus_ is left untouched.
    instance_ = std::make_unique<SingleInstance>();
    if (!instance_->Acquire()) {
        platform::messageBox(controller.LanguageText(L"APP_STARTEDUP"), controller.LanguageText(L"APP_TITLE"));
        return false;
    }
    // Set before the call, so a refused interface version is still followed by
    // UninitializeController.
    controllerUp_ = true;
    // A refused interface version has been reported by the controller itself.
    if (!controller.InitializeController(kControllerVersionTag)) return false;

    PrepareSettingsOnStart();
    platform::qt::registerBundledFonts();

    scene_ = std::make_unique<CDerivedMachineModel>();
    SetTheScene(scene_.get());

    frame_ = std::make_unique<CMainFrame>(controller.ProgramFolder());
    // The configured control panel plug-in starts in the frame's pane.
    panelHost_ = std::make_unique<CCNCPanel>(controller, std::filesystem::path(controller.ProgramFolder()) / "sysdlls",
                                             &OnControllerCoolant, &OnPanelLamp);
    panelHost_->EnumeratePlugins();
    if (CExScrollView* view = panelHost_->Start(frame_->PanelPane())) frame_->SetPanelWidget(view);
    if (!panelHost_->KeyPanelEnabled()) frame_->FitPanelPane();
    ConnectPanelHost(*frame_, *panelHost_);
    // Installed before the frame is shown, so a load started by the showing finds its callback.
    frame_->View()->SetOnSceneLoaded([this](bool loaded) { OnSceneLoaded(loaded); });
    frame_->RestoreLayout();
    frame_->showMaximized();
    return true;
}

// The panel host hears of a failed load as well. In that case --run is skipped and CaptureIfAsked
// records the failure.
void CMachiningApp::OnSceneLoaded(bool loaded) {
    panelHost_->SetSceneLoaded(loaded);
    if (loaded && !options_.run.empty()) {
        StartDeveloperRun();
        return;
    }
    CaptureIfAsked(loaded);
}

void CMachiningApp::StartDeveloperRun() {
    const std::wstring name = QString::fromStdString(options_.run).toStdWString();
    if (!Controller().PrepareProgramRun(name)) {
        std::fprintf(stderr, "Machining: cannot open the program %s\n", options_.run.c_str());
        // The picture is still taken and --quit still honoured, so a script does not hang on a
        // wrong program name; the status stays 2 unless saving fails.
        exitStatus_ = kExitBadUsage;
        CaptureIfAsked(true);
        return;
    }
    // Cycle start runs the loading dialog; the run goes on after it.
    QTimer::singleShot(0, frame_.get(), [this] {
        // Must precede the wait, which takes "not in auto run" as the end of the program.
        Controller().OnCycStart();
        WaitForRunEnd();
    });
}

// Asks again every 200 ms. The frame is the timer's context object, so a pending call is dropped
// when the frame is destroyed.
void CMachiningApp::WaitForRunEnd() {
    if (Controller().IsAutoRun()) {
        QTimer::singleShot(200, frame_.get(), [this] { WaitForRunEnd(); });
        return;
    }
    CaptureIfAsked(true);
}

void CMachiningApp::CaptureIfAsked(bool loaded) {
    if (options_.screenshot.empty()) return;
    if (!loaded) {
        // No picture can come from a scene that failed to load, so this branch must not begin the
        // wait.
        exitStatus_ = kExitSceneNotLoaded;
        if (options_.quit) frame_->close();
        return;
    }
    scene_->RequestCapture(kScreenshotFrames);
    WaitForScreenshot();
}

void CMachiningApp::WaitForScreenshot() {
    std::vector<std::uint32_t> pixels;
    unsigned width = 0;
    unsigned height = 0;
    // False means that the requested frame is not there yet; the next try comes 20 ms later.
    if (!scene_->TakeCapturedFrame(pixels, width, height)) {
        QTimer::singleShot(20, frame_.get(), [this] { WaitForScreenshot(); });
        return;
    }
    std::string error;
    if (!engine::saveScreenshot(options_.screenshot, pixels, width, height, error)) {
        std::fprintf(stderr, "Machining: %s\n", error.c_str());
        // A failed save shares status 1 with a failed load, and does not keep --quit from closing
        // the frame.
        exitStatus_ = kExitSceneNotLoaded;
    }
    if (options_.quit) frame_->close();
}

// Runs from Run and again from the destructor; the flags and null pointers make the second pass
// skip what is already down.
int CMachiningApp::ExitInstance() {
    ControllerLink& controller = Controller();
    // The redraw thread and the controller's threads stop before anything
    // they use goes; the scene releases its device while the window it
    // draws into still exists.
    // The serial key panel jogs only while the scene and the controller are up.
    if (panelHost_) panelHost_->SetSceneLoaded(false);
    if (frame_) frame_->View()->StopScene();
    if (controllerUp_) controller.UninitializeController();
    controllerUp_ = false;
    // Cleared before the scene is destroyed, so the shared pointer never refers to a dead scene.
    SetTheScene(nullptr);
    scene_.reset();
    // The plug-in destroys its windows while the pane that holds them exists.
    if (frame_ && panelHost_) DisconnectPanelHost(*frame_);
    panelHost_.reset();
    frame_.reset();
    if (systemControllerUp_) controller.UninitializeSysController();
    systemControllerUp_ = false;
    return 0;
}
