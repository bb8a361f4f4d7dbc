#pragma once
// The corner of two arcs.
#include "compensation/compensation.h"

class CGCCompensationC2C : public CGCCompensation {
public:
    // The current arc copy afterwards runs from previousCorner to the corner
    // (a full circle touching the other keeps its own start).
    CGCCompensationC2C(CGraphicCircle& current, CGraphicCircle& next, double signedRadius, short side,
                       const VECTOR3D& previousCorner, VECTOR3D& corner);
};
