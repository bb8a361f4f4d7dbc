#pragma once
// Stateless plane calculations: arc centres from a radius, sweep angles,
// perpendicular feet and normal offsets. Callers make one on the stack for
// each calculation. Only CGeometry<double> is instantiated.
#include "lomdrak/path_types.h"

template <typename T>
class CGeometry {
public:
    virtual ~CGeometry() = default;

    T Distance(T x1, T y1, T x2, T y2) const;

    // Distance in the plane from p to the line through a and b, and the foot
    // of the perpendicular (its z is left as it was). False, with nothing
    // written, when a and b coincide in the plane.
    bool FootOnLine(const VECTOR3D& a, const VECTOR3D& b, const VECTOR3D& p, VECTOR3D& foot, T& distance) const;

    // The sideways offset of an element whose reverse vector (start - end) is
    // given: d times the left-hand normal of the direction of travel. Without
    // extent in the plane: (-d, 0) for no length at all, (0, -d) for a move
    // along the perpendicular axis only.
    void NormalOffset(const VECTOR3D& reverse, T d, T& dx, T& dy) const;

    // Centre of the arc from (x1, y1) to (x2, y2) with radius R: R >= 0 the
    // arc of at most half a circle, R < 0 the larger one. False, with nothing
    // written, when the end point is out of reach, the points coincide or R
    // is zero.
    bool CentreFromRadius(T x1, T y1, T x2, T y2, T R, bool clockwise, T& cx, T& cy) const;

    // CentreFromRadius and, when computeSweep is set, the signed sweep
    // (negative clockwise). False, with nothing written, on failure.
    bool ArcFromRadius(T x1, T y1, T x2, T y2, T R, bool clockwise, T& cx, T& cy, T& sweep,
                       bool computeSweep) const;

    // The unsigned sweep of a radius-programmed arc whose start and end are
    // a and b relative to the centre.
    T SweepAngle(const VECTOR3D& a, const VECTOR3D& b, T R) const;

    // The angle between a and b in [0, pi]; a right angle when either has no
    // length.
    T AngleBetween(const VECTOR3D& a, const VECTOR3D& b) const;
};

extern template class CGeometry<double>;
