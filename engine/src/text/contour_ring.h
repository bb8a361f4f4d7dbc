#pragma once
// Joins the contours of one glyph into a single ring for the triangulation:
// each further contour is spliced in at a ring point through a zero-width
// bridge (out along the bridge, once round the contour, back along the same
// bridge). Every contour keeps its direction, so the nonzero winding of any
// point off the bridges is the same for the ring as for the contours. The
// contours must not cross one another; a bridge then crosses no contour and
// no other bridge where the outline allows it (the nearest such ring point is
// taken), and only otherwise falls back to the nearest ring point.
#include "text/glyph_outlines.h"

namespace engine::text {

Contour JoinContours(const std::vector<Contour>& contours);

}  // namespace engine::text
