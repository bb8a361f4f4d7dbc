// The render window's messages: in instant machining straight to the
// engine; in measuring mode the stock pick first; otherwise the tool and
// tips panels see each message before the engine, and a click on the tool
// panel's icon opens the tool magazine dialog.
#include "scene/derived_machine_model.h"

#include "controller/controller_link.h"
#include "magazine/dlg_tool_magazine.h"
#include "magazine/magazine_services.h"
#include "scene/tips_panel.h"
#include "scene/tool_panel.h"

#include <platform/qt/qt_dispatcher.h>

#include <QWidget>

#include <mutex>

LRESULT CDerivedMachineModel::OnRenderWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (Controller().IsInstantMode()) return HandleMessages(window, message, wParam, lParam);
    if (Controller().IsMeasureMode()) {
        if (message != WM_SIZE) MeasureOnStock(message, lParam);
        return HandleMessages(window, message, wParam, lParam);
    }

    bool openMagazine = false;
    {
        // The panels are drawn by the redraw thread from the state the mouse changes.
        std::lock_guard lock(*GetMutex());
        if (toolPanel && toolPanel->HandleMouse(window, message, wParam, lParam) == 0) return 0;
        if (tipsPanel && tipsPanel->HandleMouse(window, message, wParam, lParam) == 0) return 0;
        if (message == WM_LBUTTONUP && toolPanel && toolPanel->IsMouseEnters() && toolPanel->IsRowClicked()) {
            toolPanel->SetRowClicked(0);
            openMagazine = true;
        }
        if (message == WM_MOUSEMOVE && toolPanel) {
            const bool overTips = tipsPanel && tipsPanel->IsWindowVisible() && tipsPanel->IsMouseEnters();
            SetMouseEntersDlg(toolPanel->IsMouseEnters() || overTips);
        }
    }
    // Outside the engine mutex: the dialog asks the controller, which takes it.
    if (openMagazine) OpenMagazineDialog();
    return HandleMessages(window, message, wParam, lParam);
}

void CDerivedMachineModel::OpenMagazineDialog() {
    delete magazineDialog.data();
    auto* parent = qobject_cast<QWidget*>(platform::qt::objectOf(viewWindow));
    magazineDialog = new CDlgToolMagazine(Controller().MagazineServices(), parent);
    magazineDialog->show();
}
