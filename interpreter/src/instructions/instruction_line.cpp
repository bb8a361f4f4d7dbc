/*
 * Takes a straight move through three stages that share its words and the optional extras. Compute
 * fixes the end point and, while a modal macro call is in force, repeats that call from it.
 * AddToToolPath then draws the move, either as a compensated element or with its corner to the
 * next move cut, and Replay reports from the element that this build left in element_. Building a
 * path can move the corner and the end point, so BeginPathBuild has to run before each build to
 * put them back.
 */
#include "instructions/instruction_line.h"

#include "block/block.h"
#include "geometry/plane_axes.h"
#include "instructions/compensation_contour.h"
#include "instructions/corner_geometry.h"
#include "instructions/line_hooks.h"
#include "program/program.h"
#include "storage/path_elements.h"

#include <lomdrak/Lomdrak.h>

namespace {

// Whether the next motion makes a corner with a move ending at corner: a
// straight move that leaves the corner in the move's plane (read by machine
// axis, whatever plane it works in).
bool MakesCornerWith(const CGCInstruction* next, const VECTOR3D& corner, short plane) {
    return next != nullptr && IsStraightMoveKind(next->Kind()) &&
           lomdrak::MovesInPlane(corner, next->EndPointInPlane(plane));
}

// Takes the point by value because SwapPlaneAxes changes it in place; the caller's point stays in
// plane order.
VECTOR3D InMachineOrder(VECTOR3D point, short plane) {
    SwapPlaneAxes(point, plane);
    return point;
}

}  // namespace

CGCInstructionLine::CGCInstructionLine(TransformList transforms, CGCInstruction* previous, CGCBlock* owner,
                                       short kind, const PathStyle& style)
    : CGCInstruction(std::move(transforms), previous, owner, kind, kSlotCount) {
    // The style is compared by address, not by value: the two shared constants need no extras,
    // while a style from elsewhere is copied into them, even one with equal fields.
    if (&style == &kRapidMoveStyle) {
        styleSource_ = StyleSource::kRapid;
    } else if (&style != &kLinearMoveStyle) {
        MutableExtras().style = style;
    }
}

CGCInstructionLine::CGCInstructionLine(const CGCCoord& start, const CGCCoord& end, bool useColour, short kind,
                                       const D3DCOLORVALUEEX& colour, const PathStyle& style)
    : CGCInstruction(end, kind) {
    // Extras are needed here whatever the style, since this move has no previous instruction and
    // draws from its own start set.
    Extras& extras = MutableExtras();
    extras.style = useColour ? PathStyle(colour, 1.5f, 3, -1) : style;
    extras.startSet = start;
}

CGCInstructionLine::~CGCInstructionLine() = default;

CGCInstructionLine::Extras& CGCInstructionLine::MutableExtras() {
    if (!extras_) {
        auto extras = std::make_unique<Extras>();
        // Style() is read while styleSource_ still names the old source. Switching to kExtras
        // first would send it through the null extras_. A rapid move so keeps the rapid style when
        // it first gets extras.
        extras->style = Style();
        extras_ = std::move(extras);
        styleSource_ = StyleSource::kExtras;
    }
    return *extras_;
}

const PathStyle& CGCInstructionLine::Style() const {
    switch (styleSource_) {
    case StyleSource::kRapid:
        return kRapidMoveStyle;
    case StyleSource::kExtras:
        return extras_->style;
    case StyleSource::kLinear:
        break;
    }
    return kLinearMoveStyle;
}

void CGCInstructionLine::SetCorner(const VECTOR3D& corner) {
    // From here on Corner() no longer follows EndPoint(), so a later change of the end point
    // leaves the corner in place.
    MutableExtras().corner = corner;
    cornerApart_ = true;
}

const CGCCoord& CGCInstructionLine::StartSet() const {
    // A static, because the function returns a reference that must outlive the call.
    static const CGCCoord kNone;
    return extras_ ? extras_->startSet : kNone;
}

double CGCInstructionLine::CornerLength(int slot) const {
    return FindTransform(CGCTransform::kScale) != nullptr ? ActualAt(slot) : ProgrammedAt(slot);
}

void CGCInstructionLine::Compute() {
    CGCInstruction::Compute();
    // Comes after the base pass so that the start point has the last word on the actual end; a
    // first move without a predecessor keeps its computed end.
    if (holdPosition_ && Previous() != nullptr) words_.SetActual3(StartPoint());
    cornerApart_ = false;

    const CGCProgram* program = Program();
    const CGCInstruction* modalCall = program != nullptr ? program->GetModal(InstructionCallMacro) : nullptr;
    if (modalCall != nullptr) {
        Extras& extras = MutableExtras();
        // The corner stays where the move ended, wherever the macro ends.
        SetCorner(EndPoint());
        extras.computedCorner = extras.corner;
        extras.cornerKept = true;
        // A copy taken before the end point changes below: the macro gets a predecessor that still
        // ends at the corner. It is held in the extras beside the call that was made from it.
        extras.macroPredecessor = std::make_unique<CGCInstruction>(*this);
        VECTOR3D endActual;
        VECTOR3D endProgrammed;
        extras.macroCall =
            lomdrak::RepeatModalMacroCall(*modalCall, *extras.macroPredecessor, Owner(), endActual, endProgrammed);
        if (extras.macroCall) {
            // The next instruction starts where the macro ended.
            words_.SetActual3(endActual);
            words_.SetProgrammed3(endProgrammed);
        }
        // Read after the macro may have moved the end point. If no call came back, it equals the
        // corner.
        extras.computedEnd = EndPoint();
    }
    computedEndInExtras_ = modalCall != nullptr;
    computed_ = true;
}

void CGCInstructionLine::BeginPathBuild() {
    if (computed_) {
        // Without a kept corner nothing has moved since the compute pass.
        if (extras_ && extras_->cornerKept) {
            // For instance, a corner at X10 Y0 whose rounding left the corner at X8 Y0 and the end
            // at X10 Y2 gets both back to X10 Y0. Without this the next build would round the
            // already shortened move again. After a macro call the end returns to where the macro
            // ended instead.
            words_.SetActual3(computedEndInExtras_ ? extras_->computedEnd : extras_->computedCorner);
            SetCorner(extras_->computedCorner);
        }
    } else {
        // A move whose block ended on an error before it could compute.
        cornerApart_ = false;
    }
    // The element belongs to the earlier path, which may be gone by now, so the pointer must not
    // reach Replay.
    element_ = nullptr;
    elementCompensated_ = false;
}

void CGCInstructionLine::KeepComputedCorner() {
    // A move that never computed takes its end point again at the next build.
    if (!computed_) return;
    Extras& extras = MutableExtras();
    // The first values kept win: after an earlier rounding, or after a macro call in Compute,
    // Corner() may already be a moved one.
    if (extras.cornerKept) return;
    extras.computedCorner = Corner();
    extras.cornerKept = true;
}

void CGCInstructionLine::AddToToolPath(ToolPathElementArray& entry) {
    CGCInstruction* next = NextMotionInstruction(GetNextBlock());
    // Compensation is tried first. If it yields an element, the rounding and chamfer below are
    // skipped.
    element_ = lomdrak::BuildLineCompensation(*this, next, entry);
    elementCompensated_ = element_ != nullptr;
    if (element_ == nullptr) {
        const short plane = Plane();
        const VECTOR3D b = StartPoint();
        const VECTOR3D c = Corner();
        std::vector<VECTOR3D> cornerPoints;
        const bool chamfer = Given(kSlotChamfer) || Given(kSlotCentre0) || Given(kSlotCentre2);
        const bool corner = MakesCornerWith(next, c, plane);
        // A chamfer goes before R when both are given. Without a following straight move in the
        // plane neither applies and the corner stays sharp.
        if (chamfer && corner) {
            const lomdrak::CornerChamfer cut =
                lomdrak::ChamferCorner(b, c, next->EndPointInPlane(plane), CornerLength(kSlotChamfer));
            // Must come before the two setters, since it reads the corner they replace. The move
            // then turns at the first cut point and ends at the second, where the next move
            // starts.
            KeepComputedCorner();
            words_.SetActual3(cut.second);
            SetCorner(cut.first);
            cornerPoints = {cut.first, cut.second};
        } else if (Given(kSlotRadius) && corner) {
            lomdrak::CornerRounding fillet;
            // When no fillet can be made, nothing has been changed yet and the move is drawn to
            // its sharp corner.
            if (lomdrak::RoundCorner(b, c, next->EndPointInPlane(plane), CornerLength(kSlotRadius), fillet)) {
                KeepComputedCorner();
                SetCorner(fillet.firstTangent);
                words_.SetActual3(fillet.secondTangent);
                cornerPoints = std::move(fillet.arc);
            }
        }
        auto element = NewPathElement(Style());
        element->points.reserve(2 + cornerPoints.size());
        element->points.push_back(InMachineOrder(b, plane));
        // Corner() is read after the cut, so it is the shortened end. A plain move gives 2 points,
        // a chamfered one 4: the start, the corner and the two cut points.
        element->points.push_back(InMachineOrder(Corner(), plane));
        for (const VECTOR3D& p : cornerPoints) element->points.push_back(InMachineOrder(p, plane));
        element->style.count = static_cast<int>(element->points.size());
        element_ = element.get();
        // The entry takes ownership; element_ stays a plain pointer for Replay and is valid only
        // as long as the entry's element lives.
        entry.push_back(element.release());
    }
    if (MacroCall() != nullptr) extras_->macroCall->AddToToolPath(entry);
}

void CGCInstructionLine::AddSimplePath(ToolPathElementArray& entry) {
    auto element = NewPathElement(Style());
    element->points.reserve(2);
    // The start set is in plane order and has to be swapped, whereas EndPointXYZ is added as it
    // comes.
    element->points.push_back(InMachineOrder(StartSet().Actual3(), Plane()));
    element->points.push_back(EndPointXYZ());
    element->style.count = static_cast<int>(element->points.size());
    element_ = element.get();
    elementCompensated_ = false;
    entry.push_back(element.release());
}

void CGCInstructionLine::AppendToElement(ToolPathElement& element) {
    // Only the corner is added, because the element already ends at this move's start. No rounding
    // or chamfer is worked out, and element_ is not set.
    element.points.push_back(InMachineOrder(Corner(), Plane()));
    element.style.count = static_cast<int>(element.points.size());
}

bool CGCInstructionLine::Replay() {
    if (element_ != nullptr) ReportElementPoints(*element_, false);
    if (MacroCall() != nullptr) extras_->macroCall->Replay();
    return true;
}
