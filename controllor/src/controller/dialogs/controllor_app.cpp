/*
 * Holds the library's static start-up object and offers a Qt dialog host only to callers on the
 * widget application's own thread.
 */
#include "controller/dialogs/controllor_app.h"

#include "controller/dialogs/qt_run_dialog_host.h"

#include <QApplication>
#include <QThread>

namespace {

CControllorApp theApp;

}  // namespace

CControllorApp::CControllorApp() { InitInstance(); }

bool CControllorApp::InitInstance() { return true; }

bool CControllorApp::CanShowDialogs()
{
    // The cast also gives null for an application object without widget support.
    const auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    return app != nullptr && app->thread() == QThread::currentThread();
}

std::unique_ptr<RunDialogHost> CControllorApp::MakeRunDialogHost()
{
    return CanShowDialogs() ? MakeQtRunDialogHost() : nullptr;
}
