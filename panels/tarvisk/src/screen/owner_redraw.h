#pragma once
// Repaints a part of the window that draws a screen strip, at once; nothing
// without a window.
#include <platform/wintypes.h>

class QWidget;

void RedrawOwner(QWidget* owner, const RECT& rect);
