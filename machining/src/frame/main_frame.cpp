#include "frame/main_frame.h"

#include "app/settings.h"
#include "controller/controller_link.h"
#include "view/dravensk_view.h"

#include <platform/qt/qt_dispatcher.h>

#include <QCloseEvent>
#include <QIcon>
#include <QScreen>

CMainFrame::CMainFrame(const std::wstring& programFolder) : loaderThreads_(MakeLoaderThreads()) {
    setObjectName(QStringLiteral("NCSimMachining_ClassName"));
    setWindowTitle(QString::fromStdWString(Controller().LanguageText(L"APP_TITLE")));
    setWindowIcon(QIcon(QString::fromStdWString(programFolder + L"/icon/machining.ico")));
    view_ = new CDravenskView(&loaderThreads_, this);
    setCentralWidget(view_);
    hWnd_ = platform::qt::bindWindow(this, [](UINT, WPARAM, LPARAM) -> LRESULT { return 0; });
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
