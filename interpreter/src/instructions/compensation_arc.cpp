#include "instructions/compensation_arc.h"

#include "geometry/plane_axes.h"
#include "geometry/profile.h"
#include "geometry/tolerance.h"
#include "instructions/compensation_contour.h"
#include "instructions/compensation_corner.h"
#include "instructions/instruction_circular.h"
#include "storage/path_elements.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

namespace lomdrak {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
// A compensated arc that would run back by more than this (radians) does not
// leave the tool room between its corners.
constexpr double kBackwardSweep = 1e-9;

VECTOR3D InMachineOrder(VECTOR3D point, short plane) {
    SwapPlaneAxes(point, plane);
    return point;
}

bool OnCircle(const VECTOR3D& point, const CGraphicCircle& circle) {
    const double distance = std::hypot(point.x - circle.centre.x, point.y - circle.centre.y);
    return std::fabs(distance - std::fabs(circle.radius)) < kMinimumPlaneMove;
}

// The sweep of the offset arc from its start to its end nearest to the
// programmed one: a corner may cut an arc short, or carry a full circle a
// little further. Negative when the corners leave no arc at all.
double CompensatedSweep(CGraphicCircle& offset, double programmedSweep) {
    const double travel = offset.UpdateSweep() ? std::fabs(offset.sweep) : 0.0;
    const double programmed = std::fabs(programmedSweep);
    double best = travel;
    for (const double candidate : {travel - kTwoPi, travel + kTwoPi}) {
        if (std::fabs(candidate - programmed) < std::fabs(best - programmed)) best = candidate;
    }
    return best;
}

// The points of the offset arc from its start through the given sweep
// (unsigned, up to two turns) to its end, in machine order.
void AppendArcPoints(const CGraphicCircle& offset, double sweep, PathPoints& points) {
    const double direction = offset.clockwise ? -1.0 : 1.0;
    CGraphicCircle piece = offset;
    if (sweep > kTwoPi) {
        // A full turn first, then the rest, the height shared out evenly.
        piece.end = offset.start;
        piece.end.z = offset.start.z + (offset.end.z - offset.start.z) * (kTwoPi / sweep);
        piece.sweep = direction * kTwoPi;
        CProfileCircle(std::make_unique<CGraphicCircle>(piece)).Generate(points);
        piece.start = piece.end;
        piece.end = offset.end;
        sweep -= kTwoPi;
    }
    piece.sweep = direction * sweep;
    CProfileCircle(std::make_unique<CGraphicCircle>(piece)).Generate(points);
}

ToolPathElement* AddElement(PathElementPtr element, ToolPathElementArray& entry) {
    element->style.count = static_cast<int>(element->points.size());
    entry.push_back(element.get());
    return element.release();
}

// An arc after which compensation is off: from the previous compensated end
// back to the arc's start, then the arc as programmed.
ToolPathElement* BuildCancelArc(CGCInstructionCircular& arc, const CGCInstruction& previous,
                                ToolPathElementArray& entry) {
    auto element = NewPathElement(kArcMoveStyle);
    element->points.push_back(InMachineOrder(previous.GetCompensatedEnd(), previous.Plane()));
    arc.PlaneObject().BuildProfile(*element);
    arc.PlaneObject().ReleaseProfile();
    return AddElement(std::move(element), entry);
}

ToolPathElement* Fail(CGCInstructionCircular& arc, const CGraphicCircle& programmed) {
    ReportCompensationError(arc);
    arc.SetCompensatedEnd(programmed.end);
    return nullptr;
}

}  // namespace

ToolPathElement* BuildArcCompensation(CGCInstructionCircular& arc, CGCInstruction* next,
                                      ToolPathElementArray& entry) {
    const CGCInstruction* previous = arc.Previous();
    const bool previousCompensated = previous != nullptr && previous->IsCompensated();
    const CGraphicCircle* programmed = arc.Arc();
    if (programmed == nullptr) return nullptr;
    if (!arc.IsCompensated()) return previousCompensated ? BuildCancelArc(arc, *previous, entry) : nullptr;

    const short plane = arc.Plane();
    const double r = PlaneSignedRadius(arc);
    const ContourElement own = ArcElement(*programmed);
    ContourElement offsetElement = own;
    if (!OffsetElement(offsetElement, r)) return Fail(arc, *programmed);
    CGraphicCircle offset = *offsetElement.arc;

    // Where the tool comes from: the previous compensated end, or at the
    // start-up the arc's start itself. The compensated arc begins there when
    // that lies on it (an inside or smooth corner), else beside its start.
    const VECTOR3D from = previousCompensated ? CompensatedEndInPlane(*previous, plane) : programmed->start;
    if (OnCircle(from, offset)) offset.start = from;

    // Where it ends: at the corner with the next element when that lies on
    // it, else beside its end, followed by an outside corner.
    const ContourNext following = FindContourNext(next, programmed->end, plane, programmed->end.z);
    bool outsideCorner = false;
    VECTOR3D corner;
    if (following.Continues()) {
        if (!CompensatedCorner(own, following.element, r, from, corner)) return Fail(arc, *programmed);
        if (OnCircle(corner, offset)) {
            offset.end = corner;
        } else {
            outsideCorner = true;
        }
    }
    offset.start.z = programmed->start.z;
    offset.end.z = programmed->end.z;
    corner.z = programmed->end.z;

    const double sweep = CompensatedSweep(offset, programmed->sweep);
    if (sweep < -kBackwardSweep) return Fail(arc, *programmed);

    auto element = NewPathElement(kCompensatedPathStyle);
    if (!SamePlanePoint(from, offset.start)) element->points.push_back(InMachineOrder(from, plane));
    AppendArcPoints(offset, std::max(sweep, 0.0), element->points);
    if (outsideCorner) element->points.push_back(InMachineOrder(corner, plane));
    arc.SetCompensatedEnd(outsideCorner ? corner : offset.end);
    return AddElement(std::move(element), entry);
}

}  // namespace lomdrak
