/*
 * Holds a straight element's two end points and derives its direction, flatness and sideways shift
 * from them. Offset and ReverseAngle both work from the end-to-start vector.
 */
#include "geometry/graphic.h"

#include "geometry/geometry.h"
#include "geometry/tolerance.h"

#include <cmath>

CGraphic::CGraphic(const VECTOR3D& startPoint, const VECTOR3D& endPoint, short planeCode)
    : CGraphic(startPoint, endPoint, kGraphicLine, planeCode)
{
}

CGraphic::CGraphic(const VECTOR3D& startPoint, const VECTOR3D& endPoint, int graphicKind, short planeCode)
    : start(startPoint), end(endPoint), kind(graphicKind), plane(planeCode)
{
}

std::unique_ptr<CGraphic> CGraphic::Clone() const { return std::make_unique<CGraphic>(*this); }

void CGraphic::Offset(double d)
{
    VECTOR3D offset;
    CGeometry<double>().NormalOffset(ReverseVector(), d, offset.x, offset.y);
    // Both ends take the same shift, so length and direction stay: (0,0) to (10,0) with d = 2
    // becomes (0,2) to (10,2).
    start += offset;
    end += offset;
}

VECTOR3D CGraphic::ReverseVector() const { return start - end; }

double CGraphic::ReverseAngle() const
{
    const VECTOR3D r = ReverseVector();
    return std::atan2(r.y, r.x);
}

bool CGraphic::IsFlat() const { return std::fabs(start.z - end.z) < DBL_EPSILON; }

bool CGraphic::IsPointInPlane() const { return SamePlanePoint(start, end); }
