#pragma once
// The corner of an arc followed by a straight element.
#include "compensation/compensation.h"

class CGCCompensationC2L : public CGCCompensation {
public:
    // The arc copy afterwards runs from previousCorner to the corner (a full
    // circle left where it began keeps its own start and full turn).
    // offsetLine: offset the straight element too (false when the caller has
    // offset it already).
    CGCCompensationC2L(CGraphicCircle& arc, CGraphic& line, double signedRadius, short side,
                       const VECTOR3D& previousCorner, VECTOR3D& corner, bool offsetLine);
};
