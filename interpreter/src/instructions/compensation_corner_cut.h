#pragma once
// Corner rounding (R) and chamfer (C) of a compensated move: the fillet or
// the chamfer of the programmed corner as the tool's centre runs it, beside
// the contour.
#include "lomdrak/path_types.h"

#include <vector>

namespace lomdrak {

// points: the move's compensated path in plane coordinates, ending at its
// compensated corner; t1 and t2: unit directions of travel before and after
// the corner. The fillet radius shrinks by the tool radius where the tool is
// inside the turn and grows by it outside. The last point is replaced by the
// first tangent point and the fillet; false, with points unchanged, when the
// tool does not fit into the fillet or the corner has none.
bool RoundCompensatedCorner(std::vector<VECTOR3D>& points, const VECTOR3D& t1, const VECTOR3D& t2, double radius,
                            double signedRadius);

// The chamfer of the given length at the programmed corner, offset to the
// tool's side: the last point is replaced by the points where the offset
// chamfer meets the offset move and the offset next move. False, with points
// unchanged, when they do not meet before and after the corner (a tool at an
// inside corner that is larger than the chamfer never reaches it).
bool ChamferCompensatedCorner(std::vector<VECTOR3D>& points, const VECTOR3D& programmedCorner, const VECTOR3D& t1,
                              const VECTOR3D& t2, double length, double signedRadius, short plane);

}  // namespace lomdrak
