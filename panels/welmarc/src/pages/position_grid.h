#pragma once
// What the two position pages share: their grids start black with yellow
// text in the system window's large font, labels left and values right on
// one vertically centred line.
#include <panelframe/coordinate_static.h>

#include <platform/drawtext_flags.h>

#include <QRect>

class QFont;

namespace welmarc::position {

constexpr UINT kLabelFormat = DT_SINGLELINE | DT_VCENTER;
constexpr UINT kValueFormat = DT_SINGLELINE | DT_VCENTER | DT_RIGHT;
constexpr COLORREF kGridText = RGB(255, 255, 0);

// Places the grid (its back buffer sized with it) and gives it the colours
// and font; font may be null (the stock face).
void StartGrid(CWelmarcCoordinateStatic& grid, const QRect& place, const QFont* font);

}  // namespace welmarc::position
