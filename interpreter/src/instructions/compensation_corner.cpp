#include "instructions/compensation_corner.h"

#include "compensation/compensation.h"
#include "compensation/compensation_c2c.h"
#include "compensation/compensation_c2l.h"
#include "compensation/compensation_l2c.h"
#include "compensation/side_offset.h"

#include <cmath>

namespace lomdrak {

namespace {

// Directions closer than this (sine of the angle) meet smoothly; the
// tangents of an outside corner would be too near parallel to cross.
constexpr double kSmoothSine = 1e-6;

short SideOf(double signedRadius) {
    return signedRadius >= 0.0 ? kCompensateLeft : kCompensateRight;
}

// The crossing of the two offset elements nearest to the programmed corner.
bool InsideCorner(const ContourElement& current, const ContourElement& next, double r,
                  const VECTOR3D& previousCorner, VECTOR3D& corner) {
    const short side = SideOf(r);
    if (!current.IsArc()) {
        CGraphic line = *current.line;
        CGraphicCircle arc = *next.arc;
        return CGCCompensationL2C(line, arc, r, side, previousCorner, corner, true).IsValid();
    }
    CGraphicCircle arc = *current.arc;
    if (!next.IsArc()) {
        CGraphic line = *next.line;
        return CGCCompensationC2L(arc, line, r, side, previousCorner, corner, true).IsValid();
    }
    CGraphicCircle following = *next.arc;
    return CGCCompensationC2C(arc, following, r, side, previousCorner, corner).IsValid();
}

// The crossing of the offset elements' tangents at the corner.
bool OutsideCorner(const ContourElement& current, const ContourElement& next, double r, VECTOR3D& corner) {
    VECTOR3D end;
    VECTOR3D start;
    if (!OffsetEnd(current, r, end) || !OffsetStart(next, r, start)) return false;
    const VECTOR3D t1 = EndTangent(current);
    const VECTOR3D t2 = StartTangent(next);
    const CGraphic arriving(end - t1, end, current.Graphic().plane);
    const CGraphic leaving(start, start + t2, next.Graphic().plane);
    VECTOR3D crossing;
    if (IntersectLines(arriving, leaving, crossing) != kLinesCross) return false;
    corner = VECTOR3D(crossing.x, crossing.y, 0.0);
    return true;
}

}  // namespace

bool OffsetStart(const ContourElement& element, double signedRadius, VECTOR3D& point) {
    ContourElement offset = element;
    if (!OffsetElement(offset, signedRadius)) return false;
    point = offset.Start();
    return true;
}

bool OffsetEnd(const ContourElement& element, double signedRadius, VECTOR3D& point) {
    ContourElement offset = element;
    if (!OffsetElement(offset, signedRadius)) return false;
    point = offset.End();
    return true;
}

bool CompensatedCorner(const ContourElement& current, const ContourElement& next, double signedRadius,
                       const VECTOR3D& previousCorner, VECTOR3D& corner) {
    if (!current.IsArc() && !next.IsArc()) {
        CGraphic line = *current.line;
        CGraphic following = *next.line;
        return CGCCompensation(line, following, signedRadius, SideOf(signedRadius), corner, true).IsValid();
    }
    const VECTOR3D t1 = EndTangent(current);
    const VECTOR3D t2 = StartTangent(next);
    const double turn = VECTOR3D::Cross2D(t1, t2);
    if (std::fabs(turn) < kSmoothSine && VECTOR3D::Dot(t1, t2) > 0.0) return OffsetStart(next, signedRadius, corner);
    // A turn to the side the tool is on is a turn into the material.
    const bool inside = (turn > 0.0) == (signedRadius > 0.0);
    if (inside) return InsideCorner(current, next, signedRadius, previousCorner, corner);
    return OutsideCorner(current, next, signedRadius, corner);
}

}  // namespace lomdrak
