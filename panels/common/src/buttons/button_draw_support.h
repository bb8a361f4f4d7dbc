#pragma once
// What the key buttons' painting shares: the desktop's button shadow and
// highlight, and a rectangle moved by an offset (the pressed shift).
#include <platform/wintypes.h>

namespace panelframe::button_draw {

constexpr COLORREF kButtonShadow = RGB(160, 160, 160);
constexpr COLORREF kButtonHighlight = RGB(255, 255, 255);

inline RECT Moved(RECT rect, int dx, int dy) { return RECT{rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy}; }

}  // namespace panelframe::button_draw
