/*
 * Turns a programmed arc into a circle held by the plane object, then into path points and a
 * replay report. Compute has to run first: it builds the circle from R or the centre offsets, or
 * drops it and gives the block an error. The path pass reads that circle and notes the element
 * made for it, compensated or its own; Replay reports from the noted pointer.
 */
#include "instructions/instruction_circular.h"

#include "block/block.h"
#include "block/dispatch_hooks.h"
#include "geometry/tolerance.h"
#include "instructions/compensation_arc.h"
#include "lan_text.h"
#include "text_utils.h"
#include "storage/path_elements.h"

#include <algorithm>
#include <cmath>

CGCInstructionCircular::CGCInstructionCircular(TransformList transforms, CGCInstruction* previous,
                                               CGCBlock* owner, short kind)
    : CGCInstruction(std::move(transforms), previous, owner, kind, kSlotCount), clockwise_(kind == 3) {}

void CGCInstructionCircular::SetWordValue(int slot, double value, bool absolute) {
    if (slot < kSlotCentre0 || slot > kSlotRadius) {
        CGCInstruction::SetWordValue(slot, value, absolute);
        return;
    }
    CGCDimWordMM* word = Word(slot);
    if (word == nullptr) return;
    word->SetProgrammedInUnits(value);
    word->SetActualInUnits(value);
    // Compute takes the radius form whenever slot 6 carries this mark, even if centre offsets are
    // given too.
    word->MarkGiven();
}

void CGCInstructionCircular::Compute() {
    // Must come first: both arc forms read the actual end point that the transforms set here.
    CGCInstruction::Compute();
    bool clockwise = clockwise_;
    // Each reversal flips the direction once, so two cancel: kind 3 in ZX under reversing
    // transforms is computed clockwise again.
    if (ArcDirectionReversed(transforms_)) clockwise = !clockwise;
    if (PlaneCoordinatesMirrored(Plane())) clockwise = !clockwise;

    const bool byRadius = Given(kSlotRadius);
    if (byRadius ? ComputeFromRadius(clockwise) : ComputeFromCentre(clockwise)) {
        // R yields a centre fitted to both end points; a programmed centre can miss the end, so
        // only that form is measured.
        const double mismatch = byRadius ? 0.0 : EndRadiusMismatch();
        if (mismatch <= lomdrak::ArcEndTolerance(Arc()->radius)) return;
        // Never a circle followed by a jump to the end point.
        PlaneObject().SetGraphic(nullptr);
        if (Owner() != nullptr) {
            Owner()->AddError(lomdrak::LoadLanString(L"DLL_ALARM_ERROR_ARC_END") + lomdrak::NumberToText(mismatch));
        }
        return;
    }

    // Never a chord in place of an arc: the block reports it.
    PlaneObject().SetGraphic(nullptr);
    if (Owner() == nullptr) return;
    if (byRadius) {
        Owner()->AddError(lomdrak::LoadLanString(L"DLL_ALARM_ERROR_ARC_RADIUS") + L"R" +
                          lomdrak::NumberToText(ProgrammedAt(kSlotRadius)));
    } else {
        Owner()->AddError(lomdrak::LoadLanString(L"DLL_ALARM_ERROR_ARC_CENTRE"));
    }
}

bool CGCInstructionCircular::ComputeFromRadius(bool clockwise) {
    const VECTOR3D offsets(ActualAt(kSlotCentre0), ActualAt(kSlotCentre0 + 1), ActualAt(kSlotCentre2));
    auto arc = std::make_unique<CGraphicCircle>(StartPoint(), EndPoint(), VECTOR3D(), offsets,
                                                ActualAt(kSlotRadius), 0.0, clockwise, Plane());
    // Taken before the move, which leaves the pointer empty while the circle itself stays where it
    // is.
    CGraphicCircle& computed = *arc;
    CGCPanelG17& plane = PlaneObject();
    plane.SetGraphic(std::move(arc));
    return plane.ArcFromRadius(computed);
}

bool CGCInstructionCircular::ComputeFromCentre(bool clockwise) {
    VECTOR3D offsets(ActualAt(kSlotCentre0), ActualAt(kSlotCentre0 + 1), ActualAt(kSlotCentre2));
    if (CGCTransform* rotation = FindTransform(CGCTransform::kRotation)) {
        // The offsets are a direction from the start point: they turn with
        // the rotation but do not move with its centre.
        VECTOR3D turned = offsets;
        VECTOR3D origin;
        rotation->Apply(*this, turned, PlaneIfAny(), Previous());
        // The image of the zero point holds just the shift caused by the rotation centre. A
        // counter-clockwise quarter turn about (10, 0) takes (5, 0) to (10, -5) and zero to (10,
        // -10), leaving (0, 5).
        rotation->Apply(*this, origin, PlaneIfAny(), Previous());
        offsets = turned - origin;
    }
    auto arc = std::make_unique<CGraphicCircle>(StartPoint(), EndPoint(), VECTOR3D(), offsets, 0.0, 0.0, clockwise,
                                                Plane());
    CGraphicCircle& computed = *arc;
    CGCPanelG17& plane = PlaneObject();
    plane.SetGraphic(std::move(arc));
    return plane.ArcFromCentreOffset(computed);
}

// Measured in the plane only, so a helical arc's third axis does not count. With centre (0, 0),
// radius 10 and end (0, 10.03) the result is 0.03.
double CGCInstructionCircular::EndRadiusMismatch() const {
    const CGraphicCircle* arc = Arc();
    if (arc == nullptr) return 0.0;
    const double endRadius = Distance2D(arc->end.x, arc->end.y, arc->centre.x, arc->centre.y);
    return std::fabs(endRadius - std::fabs(arc->radius));
}

const CGraphicCircle* CGCInstructionCircular::Arc() const {
    const CGCPanel* plane = PlaneIfAny();
    return plane != nullptr ? plane->GetArc() : nullptr;
}

void CGCInstructionCircular::AddToToolPath(ToolPathElementArray& entry) {
    own_ = nullptr;
    compensated_ = lomdrak::BuildArcCompensation(*this, NextMotionInstruction(GetNextBlock()), entry);
    if (compensated_ != nullptr || Arc() == nullptr) return;
    auto element = NewPathElement(kArcMoveStyle);
    AppendToElement(*element);
    // Kept before release empties the pointer; own_ does not own the element, so Replay needs it
    // still alive.
    own_ = element.get();
    entry.push_back(element.release());
}

void CGCInstructionCircular::AppendToElement(ToolPathElement& element) {
    element.style = kArcMoveStyle;
    PlaneObject().BuildProfile(element);
    PlaneObject().ReleaseProfile();
    // The style assignment above overwrote the count, so it is set last, from the points now held.
    element.style.count = static_cast<int>(element.points.size());
}

bool CGCInstructionCircular::Replay() {
    const ToolPathElement* element = compensated_ != nullptr ? compensated_ : own_;
    // The arc always reaches its end, whatever its count; its closing point
    // usually is the end already.
    if (element != nullptr) ReportElementPoints(*element, true);
    return true;
}

namespace lomdrak {

double ArcEndTolerance(double radius) {
    constexpr double kAbsolute = 0.01;   // mm
    // The relative part takes over above radius 10: radius 50 allows 0.05, radius 5 still 0.01.
    constexpr double kRelative = 0.001;  // of the radius, for large arcs
    return std::max(kAbsolute, kRelative * std::fabs(radius));
}

std::unique_ptr<CGCInstruction> MakeCircularMove(TransformList transforms, CGCInstruction* previous,
                                                 CGCBlock* owner, short kind) {
    return std::make_unique<CGCInstructionCircular>(std::move(transforms), previous, owner, kind);
}

}  // namespace lomdrak
