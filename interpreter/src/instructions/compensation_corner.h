#pragma once
// The compensated corner between two elements of a contour: the point where
// the compensated path of the current element ends and that of the next one
// begins. Where the tool turns into the material (an inside corner) it is the
// crossing of the two offset elements nearest to the programmed corner;
// where it turns round the material (an outside corner) it is the crossing of
// the offset elements' tangents there, so the path stays clear of the
// contour; where the elements meet smoothly it is the next element's offset
// start.
#include "instructions/compensation_contour.h"

namespace lomdrak {

// False, with corner unwritten, when there is none (an arc the tool does not
// fit into, offset elements that do not meet, a contour that turns straight
// back). The caller gives the corner its height.
bool CompensatedCorner(const ContourElement& current, const ContourElement& next, double signedRadius,
                       const VECTOR3D& previousCorner, VECTOR3D& corner);

// The offset element's start and end (z as the element's own points).
bool OffsetStart(const ContourElement& element, double signedRadius, VECTOR3D& point);
bool OffsetEnd(const ContourElement& element, double signedRadius, VECTOR3D& point);

}  // namespace lomdrak
