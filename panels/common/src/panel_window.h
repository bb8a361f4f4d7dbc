#pragma once
// What creating a plug-in window means here: it becomes a child of its
// parent (a top-level window without one) and gets a handle whose messages
// go to handler on the GUI thread, until the window is destroyed.
#include <platform/message.h>

class QWidget;

namespace panelframe {

HWND AttachPanelWindow(QWidget& window, QWidget* parent, platform::MessageHandler handler);
// Before the window's own parts go: no message reaches it any more.
void DetachPanelWindow(QWidget& window);

}  // namespace panelframe
