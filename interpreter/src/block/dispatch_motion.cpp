// Codes that move the tool: rapid, linear and circular moves, canned cycles
// and reference returns.
#include "block/block.h"
#include "block/dispatch_handlers.h"
#include "block/dispatch_hooks.h"
#include "instructions/instruction_line.h"
#include "instructions/motion_report.h"
#include "program/program.h"
#include "rules/rule_table.h"

#include <lomdrak/Lomdrak.h>

namespace lomdrak {

namespace {

// Motion selectors (globalname of group 1).
constexpr short kRapid = 1;
constexpr short kLinear = 2;
constexpr short kArcClockwise = 3;
constexpr short kArcCounterClockwise = 4;

// The variable that holds the last motion code number.
constexpr int kMotionCodeVariable = 4001;

// Canned-cycle selectors (globalname of group 9).
constexpr short kCycleCancel = 80;

bool IsCycleNumber(short n) {
    return n == 73 || n == 74 || n == 76 || (n >= 81 && n <= 89);
}

// A second motion or cycle code in one block: the last one written is
// carried out, with the words written so far.
void WithdrawEarlierMotion(DispatchContext& context) {
    // The withdrawn motion is still read below, so it must outlive this call. Both instruction
    // pointers are moved off it, because the next motion takes *current as its previous one.
    const CGCInstruction* earlier = context.block.WithdrawMotion();
    if (earlier == nullptr) return;
    if (*context.current == earlier) *context.current = earlier->Previous();
    if (*context.blockInstruction == earlier) *context.blockInstruction = nullptr;
    // The withdrawn motion had used up the pending coordinate change when CoordinateChangeStep
    // marked it; raising the flag again hands the change to its replacement.
    if (earlier->GetZeroChangeMark()) context.program.SetCoordinateChange(true);
}

// *current stays the previous motion until MotionBookkeeping replaces it, so the words must be
// copied from it before that call. In "G00 G01 X10" the rapid move is withdrawn first, and the
// linear move follows the motion before the block.
void MakeStraightMove(DispatchContext& context, short kind) {
    CGCProgram& program = context.program;
    CGCBlock& block = context.block;
    WithdrawEarlierMotion(context);
    TransformList transforms = block.BuildTransforms();
    std::unique_ptr<CGCInstruction> move;
    if (kind == kRapid) {
        move = std::make_unique<CGCInstructionLineRapidTraverse>(std::move(transforms), *context.current, &block);
    } else {
        move = std::make_unique<CGCInstructionLine>(std::move(transforms), *context.current, &block,
                                                    InstructionLineInterpolation, kLinearMoveStyle);
    }
    CGCInstruction& instruction = *block.AddInstruction(std::move(move));
    // A rapid move gets the fixed rapid feed, a linear one the program's feed. If the block's feed
    // is still not above 0 when CheckValues runs, a linear move with axis words is an error.
    block.SetFeed(kind == kRapid ? kRapidFeed : program.FeedRate());
    AttachFamilyWords(instruction, WordFamily::Move, *context.current, block.Plane(), IsMetric(program),
                      IsPolar(program));
    CoordinateChangeStep(program, instruction);
    RadiusCompensationStep(program, instruction);
    block.SetMotionInstruction(&instruction);
    MotionBookkeeping(context, instruction, true);
    program.SetVariableText(kMotionCodeVariable, CodeNumberText(context.entry.codename));
}

void MakeArc(DispatchContext& context, short kind) {
    CGCProgram& program = context.program;
    CGCBlock& block = context.block;
    if (program.GetModal(InstructionPlaneSelection) == nullptr) return;
    WithdrawEarlierMotion(context);
    std::unique_ptr<CGCInstruction> arc =
        MakeCircularMove(block.BuildTransforms(), *context.current, &block, kind);
    // Null means that circular moves are not available. The earlier motion is already withdrawn by
    // then, so the block keeps the error and not that motion.
    if (!arc) {
        AddNotSupportedError(context);
        return;
    }
    CGCInstruction& instruction = *block.AddInstruction(std::move(arc));
    block.SetFeed(program.FeedRate());
    AttachFamilyWords(instruction, WordFamily::Arc, *context.current, block.Plane(), IsMetric(program),
                      IsPolar(program));
    CoordinateChangeStep(program, instruction);
    block.SetMotionInstruction(&instruction);
    MotionBookkeeping(context, instruction, true);
    RadiusCompensationStep(program, instruction);
}

}  // namespace

int DispatchMotion(DispatchContext& context) {
    switch (context.entry.globalname) {
        case kRapid:
        case kLinear:
            MakeStraightMove(context, context.entry.globalname);
            break;
        case kArcClockwise:
        case kArcCounterClockwise:
            MakeArc(context, context.entry.globalname);
            break;
        default:
            break;
    }
    // A group 1 code ends a run of cycles, so the stored initial level is reset; the next cycle
    // that is not a repeat stores its own.
    context.program.SetCycleInitialLevel(0.0);
    return 0;
}

int DispatchCannedCycle(DispatchContext& context, bool repeat) {
    CGCProgram& program = context.program;
    CGCBlock& block = context.block;
    const short selector = context.entry.globalname;
    // Cancelling builds no instruction. It makes G00 the remembered motion code, so a later block
    // without a motion code moves in rapid and does not repeat the cycle.
    if (selector == kCycleCancel) {
        program.SetMotionCode(&program.CodeRules().Find(L"G00"));
        program.SetCycleInitialLevel(0.0);
        return 0;
    }
    if (!IsCycleNumber(selector)) return 0;
    WithdrawEarlierMotion(context);
    CGCInstruction* current = *context.current;
    // Where the tool stands on the normal of the cycle's plane.
    const double level = current != nullptr ? current->EndPointInPlane(block.Plane()).z : 0.0;
    // A repeat keeps the level the first cycle stored: if the tool stood at 50 then, it stays 50
    // even when the cycle before ended at 5. The level is read after the withdrawal, which can
    // change *current.
    if (!repeat) program.SetCycleInitialLevel(level);
    std::unique_ptr<CGCInstruction> cycle =
        MakeCannedCycle(block.BuildTransforms(), current, &block,
                        program.ModalValue(InstructionReturnMode), context.entry.codename);
    if (!cycle) {
        AddNotSupportedError(context);
        return 0;
    }
    CGCInstruction& instruction = *block.AddInstruction(std::move(cycle));
    block.SetFeed(program.FeedRate());
    AttachFamilyWords(instruction, WordFamily::Cycle, current, block.Plane(), IsMetric(program), IsPolar(program));
    if (current != nullptr) {
        // Slot 6 carries over from cycle to cycle: after a cycle with 2 there the new one starts
        // with 2, after a move that ends at level 50 with 50. Without a current instruction the
        // attached word keeps its value.
        instruction.SetActualAt(6, current->Kind() == InstructionCannedCycle ? current->ActualAt(6) : level);
    }
    CoordinateChangeStep(program, instruction);
    block.SetMotionInstruction(&instruction);
    MotionBookkeeping(context, instruction, true);
    return 0;
}

int DispatchReferenceReturn(DispatchContext& context) {
    const std::wstring& function = context.entry.codefunc;
    if (function != L"GRefPosReturnCheck" && function != L"GRefPosReturn" && function != L"G2NDRefPosReturn" &&
        function != L"GReturnFromRefPos") {
        return 0;
    }
    CGCProgram& program = context.program;
    CGCBlock& block = context.block;
    std::unique_ptr<CGCInstruction> motion =
        MakeReferenceReturn(function, block.BuildTransforms(), *context.current, &block);
    if (!motion) {
        AddNotSupportedError(context);
        return 0;
    }
    // Runs only once the motion exists, so an unsupported return does not touch the work zero.
    program.ReapplyWorkZero();
    CGCInstruction& instruction = *block.AddInstruction(std::move(motion));
    block.SetFeed(kRapidFeed);
    AttachFamilyWords(instruction, WordFamily::ReferenceReturn, *context.current, block.Plane(),
                      IsMetric(program), IsPolar(program));
    // A reference return is one-shot: the blocks after it move under the
    // motion code before it.
    const lomdrak::RuleEntry* motionCode = program.MotionCode();
    MotionBookkeeping(context, instruction, true);
    // MotionBookkeeping has just stored the entry of this return, which is why the former one was
    // read before that call and goes back after it.
    program.SetMotionCode(motionCode);
    program.SetModalValue(InstructionLengthCompensation, 2);
    return 0;
}

}  // namespace lomdrak
