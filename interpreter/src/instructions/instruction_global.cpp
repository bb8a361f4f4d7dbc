/*
 * Holds a modal setting's value and gives its words either a fixed base or an accumulating one.
 */
#include "instructions/instruction_global.h"

CGCInstructionGlobal::CGCInstructionGlobal(TransformList transforms, CGCInstruction* previous, CGCBlock* owner,
                                           short kind, short value)
    : CGCInstruction(std::move(transforms), previous, owner, kind, kSlotCount), value_(value) {}

void CGCInstructionGlobal::SetWordValue(int slot, double value, bool absolute) {
    AssignWord(slot, value, 0.0, absolute);
}

void CGCInstructionGlobalForRIns::SetWordValue(int slot, double value, bool absolute) {
    // Bypasses the parent's rule: 30, then an incremental 15, gives 45 programmed.
    CGCInstruction::SetWordValue(slot, value, absolute);
}
