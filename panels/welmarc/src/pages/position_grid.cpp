/*
 * Places a grid and gives it the position pages' colours and font, leaving its stacking order as
 * it was.
 */
#include "pages/position_grid.h"

#include <panelframe/window_pos.h>

namespace welmarc::position {

void StartGrid(CWelmarcCoordinateStatic& grid, const QRect& place, const QFont* font)
{
    grid.SetWindowPos(place.x(), place.y(), place.width(), place.height(), SWP_NOZORDER);
    grid.SetColors(RGB(0, 0, 0), kGridText);
    grid.SetDisplayFont(font);
}

}  // namespace welmarc::position
