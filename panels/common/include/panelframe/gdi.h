#pragma once
// Colours and rectangles as the screen controls keep them (COLORREF values,
// RECT with exclusive right and bottom edges), and their Qt forms.
#include <platform/wintypes.h>

#include <QColor>
#include <QFont>
#include <QRect>

namespace panelframe {

inline QColor ToQColor(COLORREF colour) { return QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour)); }

// An empty or inverted RECT gives an empty QRect.
inline QRect ToQRect(const RECT& rect) { return QRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top); }

inline RECT Shrunk(RECT rect, int by) { return RECT{rect.left + by, rect.top + by, rect.right - by, rect.bottom - by}; }

// The fixed-pitch face a control falls back to when it was given no font.
QFont StockFixedFont();

}  // namespace panelframe

// In the global namespace, where RECT is, so that lookup finds it.
inline bool operator==(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
