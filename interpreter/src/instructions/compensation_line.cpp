// Cutter radius compensation of straight moves: the start-up move, the moves
// along the contour, the cancel move, and the rounding or chamfer of their
// compensated corners.
#include "instructions/line_hooks.h"

#include "block/block.h"
#include "geometry/plane_axes.h"
#include "instructions/compensation_contour.h"
#include "instructions/compensation_corner.h"
#include "instructions/compensation_corner_cut.h"
#include "instructions/corner_geometry.h"
#include "instructions/instruction_line.h"
#include "storage/path_elements.h"

#include <memory>
#include <vector>

namespace lomdrak {

namespace {

// Puts the plane points, in machine order, into a new element of the style
// and the element into the block's entry.
ToolPathElement* AddElement(const PathStyle& style, const std::vector<VECTOR3D>& points, short plane,
                            ToolPathElementArray& entry) {
    auto element = NewPathElement(style);
    for (VECTOR3D p : points) {
        SwapPlaneAxes(p, plane);
        element->points.push_back(p);
    }
    element->style.count = static_cast<int>(element->points.size());
    entry.push_back(element.get());
    return element.release();
}

bool GivesPlanePosition(const CGCInstruction& move) {
    return move.Given(kSlotAxis0) || move.Given(kSlotAxis1);
}

// The move after compensation ends: from the previous compensated end back to
// the programmed corner. A cancel block that moves only the third axis stays
// where the tool is in the plane. Its rounding or chamfer is that of a plain
// move, so the next move starts behind it.
ToolPathElement* BuildCancelMove(CGCInstructionLine& move, const CGCInstruction& previous, CGCInstruction* next,
                                 ToolPathElementArray& entry) {
    const VECTOR3D from = CompensatedEndInPlane(previous, move.Plane());
    VECTOR3D to = move.Corner();
    const bool movesInPlane = GivesPlanePosition(move);
    if (!movesInPlane) {
        to.x = from.x;
        to.y = from.y;
    }
    std::vector<VECTOR3D> points{from, to};
    if (movesInPlane && next != nullptr && IsStraightMoveKind(next->Kind()) &&
        MovesInPlane(to, next->EndPointInPlane(move.Plane()))) {
        if (move.Given(kSlotChamfer)) {
            const CornerChamfer cut = ChamferCorner(from, to, next->EndPointInPlane(move.Plane()),
                                                   move.CornerLength(kSlotChamfer));
            move.KeepComputedCorner();
            move.SetCorner(cut.first);
            move.Words().SetActual3(cut.second);
            points = {from, cut.first, cut.second};
        } else if (move.Given(kSlotRadius)) {
            CornerRounding fillet;
            if (RoundCorner(from, to, next->EndPointInPlane(move.Plane()), move.CornerLength(kSlotRadius),
                            fillet)) {
                move.KeepComputedCorner();
                move.SetCorner(fillet.firstTangent);
                move.Words().SetActual3(fillet.secondTangent);
                points = {from, fillet.firstTangent};
                points.insert(points.end(), fillet.arc.begin(), fillet.arc.end());
            }
        }
    }
    return AddElement(kStartCancelStyle, points, move.Plane(), entry);
}

}  // namespace

bool CompensationAvailable() {
    return true;
}

ToolPathElement* BuildLineCompensation(CGCInstructionLine& move, CGCInstruction* next, ToolPathElementArray& entry) {
    const CGCInstruction* previous = move.Previous();
    const bool previousCompensated = previous != nullptr && previous->IsCompensated();
    if (!move.IsCompensated()) {
        return previousCompensated ? BuildCancelMove(move, *previous, next, entry) : nullptr;
    }

    const short plane = move.Plane();
    const VECTOR3D start = move.StartPoint();
    const VECTOR3D corner = move.Corner();
    const double r = PlaneSignedRadius(move);
    const ContourElement own = StraightElement(VECTOR3D(start.x, start.y, corner.z), corner, plane);
    const bool movesInPlane = GivesPlanePosition(move) && MovesInPlane(start, corner);
    const ContourNext following = FindContourNext(next, corner, plane, corner.z);

    VECTOR3D from;
    VECTOR3D end = corner;
    bool found = true;
    if (!previousCompensated) {
        // Start-up: the tool arrives beside the start of the contour's next
        // element, square to it.
        from = start;
        if (following.motion != nullptr) {
            found = OffsetStart(following.element, r, end);
        } else if (movesInPlane) {
            found = OffsetEnd(own, r, end);
        }
    } else {
        from = CompensatedEndInPlane(*previous, plane);
        if (!movesInPlane) {
            // A move of the third axis keeps the tool where it is in the plane.
            end = from;
        } else if (following.Continues()) {
            found = CompensatedCorner(own, following.element, r, from, end);
        } else {
            // The contour ends here: the tool stops beside the move's end.
            found = OffsetEnd(own, r, end);
        }
    }
    if (!found) {
        ReportCompensationError(move);
        end = corner;
    }
    end.z = corner.z;

    std::vector<VECTOR3D> points{from, end};
    const bool cornerCut = found && movesInPlane && following.Continues() && !following.element.IsArc();
    if (cornerCut && (move.Given(kSlotChamfer) || move.Given(kSlotRadius))) {
        const VECTOR3D t1 = StartTangent(own);
        const VECTOR3D t2 = StartTangent(following.element);
        if (move.Given(kSlotChamfer)) {
            ChamferCompensatedCorner(points, corner, t1, t2, move.CornerLength(kSlotChamfer), r, plane);
        } else {
            RoundCompensatedCorner(points, t1, t2, move.CornerLength(kSlotRadius), r);
        }
    }
    // The next move goes on from where this one's path ends.
    move.SetCompensatedEnd(points.back());
    return AddElement(kCompensatedPathStyle, points, plane, entry);
}

}  // namespace lomdrak
