#include "frame/main_frame.h"

#include "app/settings.h"
#include "app/shell_messages.h"
#include "controller/controller_link.h"
#include "frame/default_control_system.h"
#include "scene/derived_machine_model.h"
#include "view/dravensk_view.h"

#include <platform/qt/qt_dispatcher.h>

#include <QCloseEvent>
#include <QIcon>
#include <QScreen>

CMainFrame::CMainFrame(const std::wstring& programFolder) : loaderThreads_(MakeLoaderThreads()) {
    setObjectName(QStringLiteral("NCSimMachining_ClassName"));
    setWindowTitle(QString::fromStdWString(Controller().LanguageText(L"APP_TITLE")));
    setWindowIcon(QIcon(QString::fromStdWString(programFolder + L"/icon/machining.ico")));
    SwitchInDefaultControlSystem(Controller());
    view_ = new CDravenskView(&loaderThreads_, this);
    setCentralWidget(view_);
    hWnd_ = platform::qt::bindWindow(
        this, [](UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT { return OnFrameMessage(message, wParam, lParam); });
}

LRESULT CMainFrame::OnFrameMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    CDerivedMachineModel* scene = TheScene();
    if (!scene) return 0;
    switch (message) {
        case WM_CLAMP_PLACE: {
            const float value = static_cast<float>(lParam);
            scene->PlaceClamp(static_cast<int>(wParam), value);
            break;
        }
        case WM_CLAMP_LOAD: scene->ReloadClamp(reinterpret_cast<const wchar_t*>(lParam)); break;
        default: break;
    }
    return 0;
}

CMainFrame::~CMainFrame() {
    // The view goes first: it stops the threads that draw into it.
    delete view_;
    for (auto& thread : loaderThreads_) thread->Close();
    loaderThreads_.clear();
    platform::qt::unbindWindow(this);
}

void CMainFrame::RestoreLayout() {
    auto settings = MachiningSettings();
    // Without a stored placement the frame covers the screen, also where no
    // window manager maximises it.
    if (!restoreGeometry(settings->value(kWindowPlacementKey).toByteArray()) && screen())
        setGeometry(screen()->availableGeometry());
    restoreState(settings->value(kWorkspaceKey).toByteArray());
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    auto settings = MachiningSettings();
    settings->setValue(kWindowPlacementKey, saveGeometry());
    settings->setValue(kWorkspaceKey, saveState());
    view_->StopScene();
    QMainWindow::closeEvent(event);
}
