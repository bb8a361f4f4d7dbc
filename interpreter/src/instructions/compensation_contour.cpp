#include "instructions/compensation_contour.h"

#include "block/block.h"
#include "compensation/side_offset.h"
#include "geometry/plane_axes.h"
#include "geometry/tolerance.h"
#include "instructions/instruction_circular.h"
#include "lan_text.h"

#include <algorithm>
#include <cmath>

namespace lomdrak {

namespace {

VECTOR3D Unit2D(double x, double y) {
    const double length = std::hypot(x, y);
    if (length == 0.0) return {};
    return VECTOR3D(x / length, y / length, 0.0);
}

// The direction of travel of an arc at a point of its circle.
VECTOR3D ArcTangent(const CGraphicCircle& arc, const VECTOR3D& at) {
    const double vx = at.x - arc.centre.x;
    const double vy = at.y - arc.centre.y;
    return arc.clockwise ? Unit2D(vy, -vx) : Unit2D(-vy, vx);
}

// The next motion after motion along the program's blocks.
CGCInstruction* MotionAfter(const CGCInstruction& motion) {
    CGCBlock* owner = motion.Owner();
    return owner != nullptr ? NextMotionInstruction(owner->Next()) : nullptr;
}

}  // namespace

ContourElement StraightElement(const VECTOR3D& start, const VECTOR3D& end, short plane) {
    ContourElement element;
    element.line.emplace(start, end, plane);
    return element;
}

ContourElement ArcElement(const CGraphicCircle& arc) {
    ContourElement element;
    element.arc.emplace(arc);
    return element;
}

bool ContourNext::Continues() const {
    return motion != nullptr && motion->IsCompensated();
}

bool MovesInPlane(const VECTOR3D& start, const VECTOR3D& end) {
    return std::hypot(end.x - start.x, end.y - start.y) >= kMinimumPlaneMove;
}

ContourNext FindContourNext(CGCInstruction* next, const VECTOR3D& from, short plane, double z) {
    VECTOR3D start = from;
    for (CGCInstruction* motion = next; motion != nullptr; motion = MotionAfter(*motion)) {
        if (motion->Plane() != plane) return {};
        if (IsStraightMoveKind(motion->Kind())) {
            const VECTOR3D end = motion->EndPoint();
            if (!MovesInPlane(start, end)) {
                start = end;
                continue;
            }
            return {motion, StraightElement(VECTOR3D(start.x, start.y, z), VECTOR3D(end.x, end.y, z), plane)};
        }
        if (IsArcKind(motion->Kind())) {
            const auto* circular = dynamic_cast<const CGCInstructionCircular*>(motion);
            const CGraphicCircle* arc = circular != nullptr ? circular->Arc() : nullptr;
            if (arc == nullptr) return {};
            return {motion, ArcElement(*arc)};
        }
        return {};
    }
    return {};
}

VECTOR3D CompensatedEndInPlane(const CGCInstruction& previous, short plane) {
    VECTOR3D end = previous.GetCompensatedEnd();
    SwapPlaneAxes(end, previous.Plane());
    SwapPlaneAxes(end, plane);
    return end;
}

double PlaneSignedRadius(const CGCInstruction& motion) {
    // A mirror image that reverses arcs (an odd number of mirrored axes in
    // the plane) also swaps left and right, so that the mirrored contour is
    // cut from the same side as the original.
    const bool swapped = PlaneCoordinatesMirrored(motion.Plane()) != ArcDirectionReversed(motion.Transforms());
    return swapped ? -motion.SignedRadius() : motion.SignedRadius();
}

bool OffsetElement(ContourElement& element, double signedRadius) {
    const short side = signedRadius >= 0.0 ? kCompensateLeft : kCompensateRight;
    if (element.arc) return OffsetArcBySide(*element.arc, signedRadius, side);
    OffsetLineBySide(*element.line, signedRadius, side);
    return true;
}

VECTOR3D StartTangent(const ContourElement& element) {
    if (element.arc) return ArcTangent(*element.arc, element.arc->start);
    return Unit2D(element.line->end.x - element.line->start.x, element.line->end.y - element.line->start.y);
}

VECTOR3D EndTangent(const ContourElement& element) {
    if (element.arc) return ArcTangent(*element.arc, element.arc->end);
    return StartTangent(element);
}

void ReportCompensationError(const CGCInstruction& motion) {
    CGCBlock* owner = motion.Owner();
    if (owner == nullptr) return;
    std::wstring text = LoadLanString(L"DLL_ALARM_ERROR_COMP_CORNER");
    const auto& errors = owner->Errors();
    if (std::find(errors.begin(), errors.end(), text) == errors.end()) owner->AddError(std::move(text));
}

}  // namespace lomdrak
