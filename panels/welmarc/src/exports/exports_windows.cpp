// The exports that create, destroy and feed the window. Welmarc has no
// operator sub-panel: its keypad and machine keys are part of the window.
#include "metrics/welmarc_metrics.h"
#include "plugin/welmarc_app.h"
#include "system/welmarc_ids.h"
#include "system/welmarc_system.h"

#include <panelframe/plain_control.h>
#include <panelframe/sysplugin.h>

#include <platform/qt/qt_dispatcher.h>

#include <QCoreApplication>
#include <QThread>

namespace {

bool OnGuiThread()
{
    const QCoreApplication* application = QCoreApplication::instance();
    return application != nullptr && QThread::currentThread() == application->thread();
}

}  // namespace

extern "C" {

// The variant is not read: one system window serves both machine types.
SYSPLUGIN_API void sysCreatDlg(HWND* parent, int* x, int* y, unsigned char*, int* width, int* height)
{
    const bool sized = width != nullptr && height != nullptr && *width != 0 && *height != 0;
    if (sized) PluginMetrics() = MetricsFromHost(*width, *height);
    CWelmarcApp& app = CWelmarcApp::Instance();
    // One window only: a second would be a second receiver of the
    // controller's notifications.
    app.DestroySystemWindow();
    app.systemWindow = std::make_unique<WelmarcSystem>(app.machineType);
    WelmarcSystem& window = *app.systemWindow;
    QWidget* host = parent != nullptr ? qobject_cast<QWidget*>(platform::qt::objectOf(*parent)) : nullptr;
    window.Create(welmarc::kSystemTemplate, host);
    const WelmarcMetrics& metrics = PluginMetrics();
    window.setGeometry(x != nullptr ? *x : 0, y != nullptr ? *y : 0, metrics.windowWidth, metrics.windowHeight);
    window.show();
    window.raise();
    app.systemHandle = window.Handle();
    // A host that sizes the screen shows it bare, without keypad and keys.
    if (sized) panelframe::HidePlainControls(&window);
}

SYSPLUGIN_API QWidget* sysGetSYSInstance()
{
    return CWelmarcApp::Instance().systemWindow.get();
}

SYSPLUGIN_API void sysCreatSubSysPanel(HWND, int, int, int, int, int) {}

SYSPLUGIN_API QWidget* sysGetSubSysPanelInstance()
{
    return nullptr;
}

SYSPLUGIN_API void sysDestroyDlg()
{
    CWelmarcApp::Instance().DestroySystemWindow();
}

SYSPLUGIN_API void sysDestroySubSysPanel() {}

SYSPLUGIN_API BOOL sysDllPreTranslateMessage(platform::MSG* message)
{
    WelmarcSystem* window = CWelmarcApp::Instance().systemWindow.get();
    return message != nullptr && window != nullptr ? window->PreTranslateMessage(message) : 0;
}

SYSPLUGIN_API void sysVMC2PC(unsigned char* raw, unsigned char* keyCode, unsigned char* extra, unsigned char* state)
{
    if (keyCode == nullptr || state == nullptr) return;
    unsigned char rawByte = raw != nullptr ? *raw : 0;
    unsigned char extraByte = extra != nullptr ? *extra : 0;
    if (!OnGuiThread()) {
        // The sender's bytes may be gone before the GUI thread runs the key.
        CSystemBase::PostExternalKey(CWelmarcApp::Instance().systemHandle.load(), rawByte, *keyCode, extraByte,
                                     *state);
        return;
    }
    if (WelmarcSystem* window = CWelmarcApp::Instance().systemWindow.get())
        window->OnExternalKey(&rawByte, keyCode, &extraByte, state);
}

SYSPLUGIN_API bool sysCheckIfFileOpened()
{
    WelmarcSystem* window = CWelmarcApp::Instance().systemWindow.get();
    return window != nullptr && window->IsProgramOpenForEdit();
}

SYSPLUGIN_API void sysGetChildRect(int* left, int* top, int* right, int* bottom)
{
    if (WelmarcSystem* window = CWelmarcApp::Instance().systemWindow.get())
        window->GetScreenRect(left, top, right, bottom);
}

}  // extern "C"
