// The exports that create, destroy and feed the system window and the
// operator panel.
#include "panel/tarvisk_ctrl.h"
#include "plugin/layout_metrics.h"
#include "plugin/tarvisk_app.h"
#include "system/tarvisk_sys.h"

#include <panelframe/external_key_forward.h>
#include <panelframe/plain_control.h>
#include <panelframe/sysplugin.h>

#include <platform/qt/qt_dispatcher.h>

namespace {

QWidget* WidgetOf(HWND window)
{
    return qobject_cast<QWidget*>(platform::qt::objectOf(window));
}

}  // namespace

extern "C" {

// The variant is not read: Tarvisk has one model.
SYSPLUGIN_API void sysCreatDlg(HWND* parent, int* x, int* y, unsigned char*, int* width, int* height)
{
    CTarviskApp& app = CTarviskApp::Instance();
    if (width != nullptr && height != nullptr && *width != 0 && *height != 0)
        LayoutMetrics() = SizedLayoutMetrics(*width, *height);
    // One window only: a second would be a second receiver of the
    // controller's notifications.
    app.DestroySystemWindow();
    app.systemWindow = std::make_unique<CTarviskSys>();
    CTarviskSys& window = *app.systemWindow;
    window.Create(CTarviskSys::kTemplateId, parent != nullptr ? WidgetOf(*parent) : nullptr);
    app.systemHandle = window.Handle();
    if (app.operatorPanel) app.operatorPanel->SetOwner(&window);
    const TarviskLayoutMetrics& metrics = LayoutMetrics();
    // A host that sizes the screen shows it bare, without keypad and lamp.
    if (metrics.hostSized) panelframe::HidePlainControls(&window);
    window.setGeometry(x != nullptr ? *x : 0, y != nullptr ? *y : 0, metrics.windowWidth, metrics.windowHeight);
    window.show();
}

SYSPLUGIN_API QWidget* sysGetSYSInstance()
{
    return CTarviskApp::Instance().systemWindow.get();
}

// Every argument after the position is ignored: one panel type.
SYSPLUGIN_API void sysCreatSubSysPanel(HWND parent, int x, int y, int, int, int)
{
    CTarviskApp& app = CTarviskApp::Instance();
    auto panel = std::make_unique<CTarviskCtrl>();
    panel->SetOwner(app.systemWindow.get());
    panel->Create(CTarviskCtrl::kTemplateId, WidgetOf(parent));
    panel->setGeometry(x, y, LayoutMetrics().windowWidth, CTarviskCtrl::kHeight);
    panel->show();
    // The old panel goes only once the new one stands in its place.
    app.DestroyOperatorPanel();
    panel->repaint();
    app.operatorPanel = std::move(panel);
}

SYSPLUGIN_API QWidget* sysGetSubSysPanelInstance()
{
    return CTarviskApp::Instance().operatorPanel.get();
}

SYSPLUGIN_API void sysDestroyDlg()
{
    CTarviskApp::Instance().DestroySystemWindow();
}

SYSPLUGIN_API void sysDestroySubSysPanel()
{
    CTarviskApp::Instance().DestroyOperatorPanel();
}

SYSPLUGIN_API BOOL sysDllPreTranslateMessage(platform::MSG* message)
{
    if (message == nullptr) return 0;
    CTarviskApp& app = CTarviskApp::Instance();
    if (app.operatorPanel) app.operatorPanel->PreTranslateMessage(message);
    return app.systemWindow ? app.systemWindow->PreTranslateMessage(message) : 0;
}

SYSPLUGIN_API void sysVMC2PC(unsigned char* raw, unsigned char* keyCode, unsigned char* extra, unsigned char* state)
{
    CTarviskApp& app = CTarviskApp::Instance();
    panelframe::ForwardExternalKey(app.systemWindow.get(), app.systemHandle.load(), raw, keyCode, extra, state);
}

SYSPLUGIN_API bool sysCheckIfFileOpened()
{
    CTarviskSys* window = CTarviskApp::Instance().systemWindow.get();
    return window != nullptr && window->IsProgramOpenForEdit();
}

SYSPLUGIN_API void sysGetChildRect(int* left, int* top, int* right, int* bottom)
{
    if (CTarviskSys* window = CTarviskApp::Instance().systemWindow.get())
        window->GetScreenRect(left, top, right, bottom);
}

}  // extern "C"
