#pragma once
// Where the 2D overlays sit in the back buffer.
#include <platform/wintypes.h>

// The over-travel alarm: a 250 x 50 box centred in the back buffer, at the
// top-left corner along an edge too short for it.
RECT OverTravelBox(int width, int height);
// The pocket tool tip beside the cursor.
RECT ToolTipBox(POINT cursor);
