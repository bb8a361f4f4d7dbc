#pragma once
// The system window as a host makes it through the export: in a shown host
// widget, at the default layout metrics.
#include "plugin/layout_metrics.h"
#include "system/tarvisk_sys.h"

#include <panelframe/sysplugin.h>
#include <platform/qt/qt_dispatcher.h>

#include <QWidget>

#include <memory>

namespace tarvisk_test {

// Makes host and the window in it; null when the export made none.
inline CTarviskSys* OpenTarviskWindow(std::unique_ptr<QWidget>& host, HWND& hostHandle)
{
    LayoutMetrics() = TarviskLayoutMetrics{};
    host = std::make_unique<QWidget>();
    host->resize(900, 900);
    host->show();
    hostHandle = platform::qt::bindWindow(host.get(), nullptr);
    int x = 0, y = 0, width = 0, height = 0;
    unsigned char variant = 0;
    sysCreatDlg(&hostHandle, &x, &y, &variant, &width, &height);
    return static_cast<CTarviskSys*>(sysGetSYSInstance());
}

}  // namespace tarvisk_test
