// The dispatch's and the straight moves' way to the subprogram and macro
// calls.
#include "block/dispatch_hooks.h"
#include "instructions/called_program.h"
#include "instructions/instruction_sub.h"
#include "instructions/instruction_sub_macro.h"
#include "instructions/line_hooks.h"
#include "program/program.h"

namespace lomdrak {

std::unique_ptr<CGCInstruction> MakeMacroCall(CGCInstruction* previous, CGCBlock* owner) {
    return std::make_unique<CGCInstructionSubMacro>(TransformList{}, previous, owner);
}

// Works in turn with FirstMotionOfProgram, which comes back here for each nested call it meets, so
// a motion is found at whatever depth it lies.
CGCInstruction* FirstMotionOfCall(CGCInstruction& call) {
    if (const auto* sub = dynamic_cast<const CGCInstructionSub*>(&call)) {
        return sub->CalledProgram() != nullptr ? FirstMotionOfProgram(*sub->CalledProgram()) : nullptr;
    }
    // Only the macro's first called program is searched; if that has no motion the answer is null,
    // even when more programs follow.
    if (const auto* macro = dynamic_cast<const CGCInstructionSubMacro*>(&call)) {
        return macro->CalledProgramCount() > 0 ? FirstMotionOfProgram(*macro->CalledProgram(0)) : nullptr;
    }
    return nullptr;
}

std::unique_ptr<CGCInstruction> RepeatModalMacroCall(const CGCInstruction& modalCall, CGCInstruction& predecessor,
                                                     CGCBlock* owner, VECTOR3D& endActual,
                                                     VECTOR3D& endProgrammed) {
    // A modal call that is not a macro call gives null and leaves both end points untouched.
    const auto* modal = dynamic_cast<const CGCInstructionSubMacro*>(&modalCall);
    if (modal == nullptr) return nullptr;
    auto call = std::make_unique<CGCInstructionSubMacro>(TransformList{}, &predecessor, owner);
    // The new call takes over the modal call and gets its word before Compute runs; the end points
    // are read only after that.
    call->TakeCall(*modal);
    call->AttachWord(0, std::make_unique<CGCDimWordMM>(), false);
    call->Compute();
    endActual = call->EndSet().Actual3();
    endProgrammed = call->EndSet().Programmed3();
    return call;
}

}  // namespace lomdrak
