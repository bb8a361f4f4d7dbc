#pragma once
// The main window's black look: one palette, set on the frame, from which
// the bar, the status bar and the pane inherit it. Dialogs keep the
// desktop's look.
#include <QPalette>

class QWidget;

QPalette BlackPalette();
void ApplyBlackLook(QWidget* frame);
