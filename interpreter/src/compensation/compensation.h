#pragma once
// Corner calculations of cutter radius compensation. Each class offsets
// copies of the current and the next element to the side of compensation
// and finds the corner point they share; the calculation runs in the
// constructor, which changes the copies it is given, and the object then
// only reports whether a corner was found. When none was found the corner is
// left unwritten and IsValid answers false; the caller reports it.
//
// All points are plane coordinates; z plays no part.
#include "compensation/intersections.h"
#include "geometry/graphic_circle.h"

// The corner of two straight elements.
class CGCCompensation {
public:
    // offsetNext: offset the next element too (false when the caller has
    // offset it already).
    CGCCompensation(CGraphic& current, CGraphic& next, double signedRadius, short side, VECTOR3D& corner,
                    bool offsetNext);
    CGCCompensation(const CGCCompensation&) = delete;
    CGCCompensation& operator=(const CGCCompensation&) = delete;
    virtual ~CGCCompensation() = default;

    bool IsValid() const { return valid_; }

    // 1 when the second point is at most as far from the reference as the
    // first, otherwise 0 (distances in the plane).
    static int NearerPoint(const PointPair& points, const VECTOR3D& reference);

protected:
    CGCCompensation() = default;
    bool Fail()
    {
        valid_ = false;
        return false;
    }

    bool valid_ = true;
};
