#pragma once
// Moving an element to the side of compensation. Both forms put the offset
// element on the same side of the direction of travel: a straight element is
// moved by the signed radius (positive to the left), an arc grows or shrinks
// by the radius's magnitude.
#include "geometry/graphic_circle.h"

// Side of compensation, as the modal radius-compensation group sets it.
inline constexpr short kCompensateLeft = 0;
inline constexpr short kCompensateRight = 1;
inline constexpr short kCompensateNone = 2;

// Any side other than left or right offsets nothing.
void OffsetLineBySide(CGraphic& line, double signedRadius, short side);
// False (and the arc unchanged) when the offset circle would vanish or turn
// inside out: the tool does not fit inside the arc.
bool OffsetArcBySide(CGraphicCircle& arc, double signedRadius, short side);
