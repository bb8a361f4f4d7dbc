/*
 * Computes, draws and replays the moves to and from the reference point. The return splits itself
 * into sub-moves in Compute, and both its path and its replay follow that split. When its path is
 * built it stores its intermediate point in the program, where the move back from the reference
 * point picks it up, so paths have to be built in program order. Points are held in the order of
 * the working plane and swapped to machine order when they are drawn or reported.
 */
#include "instructions/instruction_reference_return.h"

#include "block/dispatch_hooks.h"
#include "geometry/plane_axes.h"
#include "instructions/machine_order_report.h"
#include "instructions/tool_change_height.h"
#include "program/program.h"
#include "storage/path_elements.h"

namespace {

VECTOR3D InMachineOrder(VECTOR3D point, short plane) {
    SwapPlaneAxes(point, plane);
    return point;
}

void AppendElement(ToolPathElementArray& entry, PathElementPtr element) {
    // The count is taken once all points are in, and then the entry becomes the owner of the
    // element.
    element->style.count = static_cast<int>(element->points.size());
    entry.push_back(element.release());
}

// A reference move joined to the element before it: its end point and a
// point at the origin; the end becomes the program's reference-return point.
void AppendReferenceEnd(CGCInstruction& move, ToolPathElement& element) {
    element.points.push_back(move.EndPointXYZ());
    element.points.push_back(VECTOR3D());
    if (CGCProgram* program = move.Program()) program->SetReferenceReturnPoint(move.EndPoint());
    element.style.count = static_cast<int>(element.points.size());
}

}  // namespace

// --- return to the reference point ---

CGCInstructionReturnRef::CGCInstructionReturnRef(TransformList transforms, CGCInstruction* previous, CGCBlock* owner)
    : CGCInstruction(std::move(transforms), previous, owner, InstructionRapidTraverse, kSlotCount) {}

CGCInstructionReturnRef::~CGCInstructionReturnRef() = default;

CGCInstruction* CGCInstructionReturnRef::GetSubMove(int index) const {
    // An index outside the list gives null, so callers can probe without asking for the count
    // first.
    if (index < 0 || index >= GetSubMoveCount()) return nullptr;
    return subMoves_[static_cast<size_t>(index)].get();
}

void CGCInstructionReturnRef::AddSubMove(const VECTOR3D& point) {
    auto move = std::make_unique<CGCInstruction>(CGCCoord(point), InstructionRapidTraverse);
    // The point is in plane order, so the sub-move needs the same plane to be turned into machine
    // order at replay.
    move->SetPlane(Plane());
    subMoves_.push_back(std::move(move));
}

void CGCInstructionReturnRef::Compute() {
    // Computing again must not add to the sub-moves of an earlier pass.
    subMoves_.clear();
    axisByAxis_ = false;
    // The axes the block writes, before any transform marks words as given.
    bool written[3];
    for (int slot = 0; slot < 3; ++slot) written[slot] = Given(slot);
    CGCInstruction::Compute();
    // Taken now, because the actual end point is overwritten below with the end of the whole
    // return.
    intermediate_ = EndPoint();
    // The reference point is a machine position whose height is the
    // tool-change height of the current tool.
    const CGCProgram* program = Program();
    VECTOR3D reference(0.0, 0.0, lomdrak::ToolChangeHeight(program != nullptr ? program->ToolNumber() : 0));
    // Brings the machine position into plane order, so that a slot number means the same axis here
    // as in written and in the words.
    SwapPlaneAxes(reference, Plane());
    if (ProgrammedAt(0) == 0.0 && ProgrammedAt(1) == 0.0 && ProgrammedAt(2) == 0.0) {
        // Straight from the current position, one written axis after the
        // other.
        VECTOR3D p = StartPoint();
        // Each step keeps what the steps before it reached. In a plane that needs no swap, from
        // (50, 30, 10) with the first and third axes written and a height of 200, the sub-moves
        // end at (0, 30, 10) and (0, 30, 200).
        for (int slot = 0; slot < 3; ++slot) {
            if (!written[slot]) continue;
            p[slot] = reference[slot];
            AddSubMove(p);
        }
        // The end equals that of the last sub-move, so the return has no motion of its own left.
        // With no axis written it is the start point and there are no sub-moves.
        words_.SetActual3(p);
        axisByAxis_ = true;
        return;
    }
    // Through the intermediate point; only the written axes go there and on
    // to the reference point, the others stay where they are.
    const VECTOR3D start = StartPoint();
    // With the same start and height, words of 20 and 40 on the first and third axes give the
    // intermediate point (20, 30, 40) and the end (0, 30, 200).
    VECTOR3D end = start;
    for (int slot = 0; slot < 3; ++slot) {
        if (written[slot]) {
            end[slot] = reference[slot];
        } else {
            // The computed end point need not match the start on an unwritten axis, so the start
            // value is put in to keep that axis still.
            intermediate_[slot] = start[slot];
        }
    }
    words_.SetActual3(end);
    AddSubMove(intermediate_);
}

bool CGCInstructionReturnRef::Replay() {
    const int lineIndex = OwnerLineIndex();
    const double* feed = OwnerFeed();
    // The sub-moves were made without an owner block, so the line and feed of the return are
    // passed for them.
    for (const auto& move : subMoves_) lomdrak::ReportInMachineOrder(*move, InstructionRapidTraverse, lineIndex, feed);
    if (!axisByAxis_) lomdrak::ReportInMachineOrder(*this, Kind(), lineIndex, feed);
    return true;
}

void CGCInstructionReturnRef::AddToToolPath(ToolPathElementArray& entry) {
    auto element = NewPathElement(kReferenceStyle);
    element->points.push_back(StartPointXYZ());
    AppendPathPoints(*element);
    AppendElement(entry, std::move(element));
}

void CGCInstructionReturnRef::AppendToElement(ToolPathElement& element) {
    // No start point is added, since the element already ends there.
    AppendPathPoints(element);
    element.style.count = static_cast<int>(element.points.size());
}

void CGCInstructionReturnRef::AppendPathPoints(ToolPathElement& element) const {
    const short plane = Plane();
    if (axisByAxis_) {
        for (const auto& move : subMoves_) element.points.push_back(InMachineOrder(move->EndPoint(), plane));
    } else {
        element.points.push_back(InMachineOrder(intermediate_, plane));
        element.points.push_back(EndPointXYZ());
    }
    // Stored in plane order and in both cases, also when the path went axis by axis and did not
    // pass through this point.
    if (CGCProgram* program = Program()) program->SetReferenceReturnPoint(intermediate_);
}

// --- return from the reference point ---

CGCInstructionReturnFromRef::CGCInstructionReturnFromRef(TransformList transforms, CGCInstruction* previous,
                                                         CGCBlock* owner)
    : CGCInstruction(std::move(transforms), previous, owner, InstructionRapidTraverse, kSlotCount) {}

bool CGCInstructionReturnFromRef::Replay() {
    return lomdrak::ReportInMachineOrder(*this, Kind(), OwnerLineIndex(), OwnerFeed());
}

void CGCInstructionReturnFromRef::AddToToolPath(ToolPathElementArray& entry) {
    const CGCProgram* program = Program();
    // Without a program the path goes through the origin.
    const VECTOR3D intermediate = program != nullptr ? program->ReferenceReturnPoint() : VECTOR3D();
    auto element = NewPathElement(kReferenceStyle);
    element->points.push_back(StartPointXYZ());
    // The stored point is swapped by the plane of this move, not by the one in force when it was
    // stored.
    element->points.push_back(InMachineOrder(intermediate, Plane()));
    element->points.push_back(EndPointXYZ());
    AppendElement(entry, std::move(element));
}

void CGCInstructionReturnFromRef::AppendToElement(ToolPathElement& element) {
    AppendReferenceEnd(*this, element);
}

// --- reference-point check ---

CGCInstructionReturnRefCheck::CGCInstructionReturnRefCheck(TransformList transforms, CGCInstruction* previous,
                                                           CGCBlock* owner)
    : CGCInstruction(std::move(transforms), previous, owner, InstructionRapidTraverse, kSlotCount) {}

bool CGCInstructionReturnRefCheck::Replay() {
    return lomdrak::ReportInMachineOrder(*this, Kind(), OwnerLineIndex(), OwnerFeed());
}

void CGCInstructionReturnRefCheck::AddToToolPath(ToolPathElementArray& entry) {
    auto element = NewPathElement(kReferenceStyle);
    // The check goes straight to its end point; it neither reads nor changes the stored
    // reference-return point.
    element->points.push_back(StartPointXYZ());
    element->points.push_back(EndPointXYZ());
    AppendElement(entry, std::move(element));
}

// --- the dispatch's maker ---

namespace lomdrak {

std::unique_ptr<CGCInstruction> MakeReferenceReturn(const std::wstring& codefunc, TransformList transforms,
                                                    CGCInstruction* previous, CGCBlock* owner) {
    // Both returns share one class, so they also share the same reference position. A name not
    // listed here gives null.
    if (codefunc == L"GRefPosReturn" || codefunc == L"G2NDRefPosReturn") {
        return std::make_unique<CGCInstructionReturnRef>(std::move(transforms), previous, owner);
    }
    if (codefunc == L"GReturnFromRefPos") {
        return std::make_unique<CGCInstructionReturnFromRef>(std::move(transforms), previous, owner);
    }
    if (codefunc == L"GRefPosReturnCheck") {
        return std::make_unique<CGCInstructionReturnRefCheck>(std::move(transforms), previous, owner);
    }
    return nullptr;
}

}  // namespace lomdrak
