#pragma once
// The corner of a straight element followed by an arc.
#include "compensation/compensation.h"

class CGCCompensationL2C : public CGCCompensation {
public:
    // The arc copy afterwards runs from previousCorner to the corner.
    // offsetLine: offset the straight element too (false when the caller has
    // offset it already).
    CGCCompensationL2C(CGraphic& line, CGraphicCircle& arc, double signedRadius, short side,
                       const VECTOR3D& previousCorner, VECTOR3D& corner, bool offsetLine);
};
