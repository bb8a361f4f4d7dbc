#pragma once
// One geometric element of a block in plane coordinates: a straight element
// here, an arc in CGraphicCircle. Elements are copied by value; corner
// calculations work on copies.
#include "lomdrak/path_types.h"

#include <memory>

inline constexpr int kGraphicLine = 0;
inline constexpr int kGraphicArc = 3;

class CGraphic {
public:
    CGraphic(const VECTOR3D& startPoint, const VECTOR3D& endPoint, short planeCode);
    CGraphic(const CGraphic&) = default;
    CGraphic& operator=(const CGraphic&) = default;
    // Virtual because the plane object and the profiles own elements of
    // either kind through this base.
    virtual ~CGraphic() = default;

    // A copy of the same class, for owners that hold either kind.
    virtual std::unique_ptr<CGraphic> Clone() const;

    // Moves the element sideways by d: positive to the left of the direction
    // of travel, negative to the right. An element without extent in the plane
    // moves by (-d, 0) when it has no length at all and by (0, -d) when it
    // runs along the perpendicular axis only.
    void Offset(double d);

    VECTOR3D ReverseVector() const;  // start - end
    double ReverseAngle() const;     // atan2 of the reverse vector, radians
    bool IsFlat() const;             // |start.z - end.z| < DBL_EPSILON
    // Start and end coincide in the plane (coordinate equality).
    bool IsPointInPlane() const;

    VECTOR3D start;
    VECTOR3D end;
    int kind = kGraphicLine;
    short plane = 0;

protected:
    CGraphic(const VECTOR3D& startPoint, const VECTOR3D& endPoint, int graphicKind, short planeCode);
};
