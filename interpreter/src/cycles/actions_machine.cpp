/*
 * Appends spindle and dwell instructions to the cycle's list, leaving the current position
 * untouched. Both kinds of step go through one helper that builds an instruction with a single
 * word slot.
 */
#include "cycles/actions_machine.h"

#include "instructions/instruction.h"

#include <lomdrak/Lomdrak.h>

namespace {

// An instruction of the kind with one word slot, holding value when given.
std::unique_ptr<CGCInstruction> OneWordInstruction(short kind, const double* value) {
    // The slot exists even without a value, so a spindle stop carries an empty word instead of a
    // speed.
    CGCCoord words(1);
    if (value != nullptr) words.SetWord(0, std::make_unique<CGCDimWordMM>(*value, short(1)));
    return std::make_unique<CGCInstruction>(words, kind);
}

}  // namespace

void CActionSpindle::Execute(lomdrak::SubInstructionList& list, CGCCoord&, CGCCoord&, const CGCCoord&,
                             std::vector<std::wstring>&) {
    const double speed = SpindleSpeed();
    // The speed is read when the step runs, so it must be set before Execute.
    list.push_back(OneWordInstruction(kind_, kind_ == InstructionSpindleStop ? nullptr : &speed));
}

CActionMS_CW::CActionMS_CW() : CActionSpindle(InstructionSpindleCW) {}
CActionMS_CCW::CActionMS_CCW() : CActionSpindle(InstructionSpindleCCW) {}
CActionMS_Stop::CActionMS_Stop() : CActionSpindle(InstructionSpindleStop) {}

void CActionDwell::Execute(lomdrak::SubInstructionList& list, CGCCoord&, CGCCoord& cycle, const CGCCoord&,
                           std::vector<std::wstring>&) {
    // P counts milliseconds; a dwell reports seconds.
    const double seconds = cycle.ProgrammedAt(kSlotP) * 0.001;
    // P = 1500 becomes 1.5; the pointer is needed only during the call.
    list.push_back(OneWordInstruction(InstructionDwell, &seconds));
}
