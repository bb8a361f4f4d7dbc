/*
 * Passes path building and replay on to the called program, which this instruction owns. With no
 * called program, nothing is drawn and only the call itself is reported.
 */
#include "instructions/instruction_sub.h"

#include "instructions/called_program.h"
#include "program/program.h"

CGCInstructionSub::CGCInstructionSub(TransformList transforms, CGCInstruction* previous, CGCBlock* owner,
                                     std::unique_ptr<CGCProgramPath> called, short kind)
    : CGCInstruction(std::move(transforms), previous, owner, kind, kSlotCount), called_(std::move(called)) {}

CGCInstructionSub::~CGCInstructionSub() = default;

void CGCInstructionSub::PrepareReplay() {
    // Without a called program the slot is reset to 0.
    SetActualAt(0, called_ ? lomdrak::CalledProgramTextValue(*called_) : 0.0);
}

bool CGCInstructionSub::Replay() {
    PrepareReplay();
    // Slot 0 must be set before this report. The returned result is the report's alone; that of
    // the called blocks is not passed on.
    const bool result = Execute(Kind(), OwnerLineIndex(), OwnerFeed());
    if (called_) called_->Replay();
    return result;
}

void CGCInstructionSub::AddToToolPath(ToolPathElementArray& entry) {
    if (called_) lomdrak::SpliceCalledPath(*called_, entry);
}

void CGCInstructionSub::AppendToElement(ToolPathElement& element) {
    if (called_) called_->AppendPathPoints(element);
}
