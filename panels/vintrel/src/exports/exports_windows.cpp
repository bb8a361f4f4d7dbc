// The exports that create, destroy and feed the window. Vintrel has no
// operator sub-panel: its operator panel is part of the one window.
#include "plugin/vintrel_app.h"
#include "system/vintrel_ids.h"
#include "system/vintrel_sys.h"

#include <panelframe/external_key_forward.h>
#include <panelframe/sysplugin.h>

#include <platform/qt/qt_dispatcher.h>

extern "C" {

// The variant, width and height are not read: the window is always the
// whole drawn control.
SYSPLUGIN_API void sysCreatDlg(HWND* parent, int* x, int* y, unsigned char*, int*, int*)
{
    CVintrelApp& app = CVintrelApp::Instance();
    // One window only: a second would be a second receiver of the
    // controller's notifications.
    app.DestroySystemWindow();
    app.systemWindow = std::make_unique<CVintrelSYS>(app.machineType);
    CVintrelSYS& window = *app.systemWindow;
    QWidget* host = parent != nullptr ? qobject_cast<QWidget*>(platform::qt::objectOf(*parent)) : nullptr;
    window.Create(vintrel::kSystemTemplate, host);
    window.setGeometry(x != nullptr ? *x : 0, y != nullptr ? *y : 0, vintrel::kWindowWidth, vintrel::kWindowHeight);
    window.show();
    app.systemHandle = window.Handle();
}

SYSPLUGIN_API QWidget* sysGetSYSInstance()
{
    return CVintrelApp::Instance().systemWindow.get();
}

SYSPLUGIN_API void sysCreatSubSysPanel(HWND, int, int, int, int, int) {}

SYSPLUGIN_API QWidget* sysGetSubSysPanelInstance()
{
    return nullptr;
}

SYSPLUGIN_API void sysDestroyDlg()
{
    CVintrelApp::Instance().DestroySystemWindow();
}

SYSPLUGIN_API void sysDestroySubSysPanel() {}

SYSPLUGIN_API BOOL sysDllPreTranslateMessage(platform::MSG* message)
{
    CVintrelSYS* window = CVintrelApp::Instance().systemWindow.get();
    return message != nullptr && window != nullptr ? window->PreTranslateMessage(message) : 0;
}

SYSPLUGIN_API void sysVMC2PC(unsigned char* raw, unsigned char* keyCode, unsigned char* extra, unsigned char* state)
{
    panelframe::ForwardExternalKey(CVintrelApp::Instance().systemWindow.get(), CVintrelApp::Instance().systemHandle.load(), raw, keyCode, extra, state);
}

SYSPLUGIN_API bool sysCheckIfFileOpened()
{
    CVintrelSYS* window = CVintrelApp::Instance().systemWindow.get();
    return window != nullptr && window->IsProgramOpenForEdit();
}

SYSPLUGIN_API void sysGetChildRect(int* left, int* top, int* right, int* bottom)
{
    if (CVintrelSYS* window = CVintrelApp::Instance().systemWindow.get())
        window->GetScreenRect(left, top, right, bottom);
}

}  // extern "C"
