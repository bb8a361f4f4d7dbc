#pragma once
// CMachiningApp: the program's one application object. It owns the
// QApplication, brings the controller up, makes sure only one Machining runs,
// creates the scene and the main frame, runs the event loop and tears
// everything down again in the reverse order.
#include "app/developer_options.h"
#include "app/single_instance.h"

#include <QApplication>

#include <memory>

class CDerivedMachineModel;
class CCNCPanel;
class CMainFrame;

class CMachiningApp {
public:
    CMachiningApp(int& argc, char** argv);
    ~CMachiningApp();

    // The whole life of the program; the process's exit status.
    int Run();

    // False when the program is to end at once (exit status in ExitStatus()).
    bool InitInstance();
    int ExitInstance();
    int ExitStatus() const { return exitStatus_; }
    CMainFrame* MainFrame() const { return frame_.get(); }

private:
    void OnSceneLoaded(bool loaded);
    // The screenshot of --screenshot, once the scene is loaded (and the
    // program of --run has ended).
    void CaptureIfAsked(bool loaded);
    void StartDeveloperRun();
    void WaitForRunEnd();
    void WaitForScreenshot();

    std::unique_ptr<QApplication> application_;
    DeveloperOptions options_;
    std::unique_ptr<SingleInstance> instance_;
    std::unique_ptr<CDerivedMachineModel> scene_;
    std::unique_ptr<CMainFrame> frame_;
    std::unique_ptr<CCNCPanel> panelHost_;
    bool systemControllerUp_ = false;
    bool controllerUp_ = false;
    int exitStatus_ = 0;
};
