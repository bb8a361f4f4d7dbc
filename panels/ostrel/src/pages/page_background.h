#pragma once
// The grey the screen pages are painted in, under their tables and texts.
#include <platform/wintypes.h>

class QLabel;
class QWidget;

namespace ostrel {

constexpr COLORREF kPageBackground = RGB(192, 192, 192);

// Fills the whole page with the page grey (from its paintEvent).
void PaintPageBackground(QWidget& page);
// A plain text of a page: black on the page grey, no fill of its own.
void StylePageText(QLabel& label);

}  // namespace ostrel
