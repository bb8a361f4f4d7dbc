#pragma once
// What the cutter radius compensation of one motion works with: its own
// element and the element after it along the contour, both in plane
// coordinates, the signed radius, and the error a block reports when no
// compensated corner exists. The third axis plays no part in the corners:
// straight elements are taken at one height.
#include "geometry/graphic_circle.h"
#include "lomdrak/path_types.h"

#include <optional>

class CGCInstruction;

namespace lomdrak {

// The compensated path of a move, and the way into and out of compensation
// where a move leaves it.
inline constexpr PathStyle kCompensatedPathStyle{D3DCOLORVALUEEX(1.0f, 0.0f, 0.0f, 1.0f), 1.0f, 3, -1};
inline constexpr PathStyle kStartCancelStyle{D3DCOLORVALUEEX(0.0f, 1.0f, 1.0f, 1.0f), 1.0f, 3, 0};

// Shorter than this in the plane, a move does not move in the plane (its
// direction would be noise).
inline constexpr double kMinimumPlaneMove = 1e-6;

// One element of a contour: a straight element or an arc.
struct ContourElement {
    std::optional<CGraphic> line;
    std::optional<CGraphicCircle> arc;

    bool IsArc() const { return arc.has_value(); }
    const CGraphic& Graphic() const { return arc ? *arc : *line; }
    VECTOR3D Start() const { return Graphic().start; }
    VECTOR3D End() const { return Graphic().end; }
};

ContourElement StraightElement(const VECTOR3D& start, const VECTOR3D& end, short plane);
ContourElement ArcElement(const CGraphicCircle& arc);

// The element after a motion with which its compensated corner is taken.
struct ContourNext {
    const CGCInstruction* motion = nullptr;  // null: the contour ends here
    ContourElement element;

    // The next element is compensated too: the motion ends at a corner.
    bool Continues() const;
};

// From next (the motion after the one compensated, which ends at from) on,
// the first motion that moves in the plane; straight moves of the third axis
// only are passed over. Straight elements are taken at height z. The contour
// ends at a motion that is neither a straight move nor an arc, an arc that
// could not be made, a motion in another plane, or the end of the program.
ContourNext FindContourNext(CGCInstruction* next, const VECTOR3D& from, short plane, double z);

// Whether a straight move from start to end leaves its place in the plane.
bool MovesInPlane(const VECTOR3D& start, const VECTOR3D& end);

// The previous motion's compensated end in the given plane's coordinates,
// each coordinate kept on its machine axis (the previous motion may work in
// another plane).
VECTOR3D CompensatedEndInPlane(const CGCInstruction& previous, short plane);

// The compensation radius in plane coordinates: positive to the left of the
// direction of travel as the operator sees the plane, the sides swapped
// under a mirror image that reverses arcs.
double PlaneSignedRadius(const CGCInstruction& motion);

// The element moved to the side of the signed radius; false when an arc
// would vanish (the tool does not fit inside it).
bool OffsetElement(ContourElement& element, double signedRadius);

// Unit directions of travel where the element starts and ends.
VECTOR3D StartTangent(const ContourElement& element);
VECTOR3D EndTangent(const ContourElement& element);

// Tells the motion's block that no compensated tool position was found (once
// per block, however often the path is built).
void ReportCompensationError(const CGCInstruction& motion);

}  // namespace lomdrak
