#include "controller/dialogs/qt_run_dialog_host.h"

#include "controller/dialogs/dlg_loading.h"
#include "controller/host_links.h"

#include <platform/qt/qt_dispatcher.h>

#include <QApplication>
#include <QWidget>

namespace {

// The system window's widget when this library bound it, else the window
// the operator is working in.
QWidget* SystemWindowWidget()
{
    if (auto* widget = qobject_cast<QWidget*>(platform::qt::objectOf(HostLinks().systemWindow.load())))
        return widget->window();
    return QApplication::activeWindow();
}

class QtRunDialogHost final : public RunDialogHost {
public:
    void ShowLoading(const std::function<void(HWND dialog)>& startRun, const std::function<void()>& stop) override
    {
        CDlgLoading dialog(stop, SystemWindowWidget());
        startRun(platform::qt::windowOf(&dialog));
        dialog.exec();
    }
};

}  // namespace

std::unique_ptr<RunDialogHost> MakeQtRunDialogHost() { return std::make_unique<QtRunDialogHost>(); }
