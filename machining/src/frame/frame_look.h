#pragma once
// The main window's black look: one palette, set on the frame, from which
// the bar, the status bar and the pane inherit it, and on the frame's menus
// (pop-ups do not inherit). Dialogs keep the desktop's look.
#include <QPalette>

class QWidget;

QPalette BlackPalette();
void ApplyBlackLook(QWidget* widget);
