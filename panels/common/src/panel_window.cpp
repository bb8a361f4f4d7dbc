/*
 * Connects a widget to a message handler and disconnects it again; a null parent leaves the
 * widget's present parent unchanged.
 */
#include "panel_window.h"

#include <platform/qt/qt_dispatcher.h>

#include <QWidget>

namespace panelframe {

HWND AttachPanelWindow(QWidget& window, QWidget* parent, platform::MessageHandler handler)
{
    if (parent != nullptr)
        window.setParent(parent);
    return platform::qt::bindWindow(&window, std::move(handler));
}

void DetachPanelWindow(QWidget& window)
{
    platform::qt::unbindWindow(&window);
}

}  // namespace panelframe
