#pragma once
// Plain controls of a panel window: keypad picture buttons, soft keys, the
// screen strips; as against the screen pages, which are windows of their
// own. A host that sizes the imitated screen gets it without the plain
// controls of the system window, so each is tagged when it is made.
class QWidget;

namespace panelframe {

void TagAsPlainControl(QWidget* widget);
bool IsPlainControl(const QWidget* widget);
// Hides the direct children of window that are tagged; returns how many.
int HidePlainControls(QWidget* window);

}  // namespace panelframe
