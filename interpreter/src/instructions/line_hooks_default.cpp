// Moves without cutter radius compensation and without modal macro calls.
#include "instructions/line_hooks.h"

#include "instructions/instruction.h"

namespace lomdrak {

bool CompensationAvailable() {
    return false;
}

ToolPathElement* BuildLineCompensation(CGCInstructionLine&, CGCInstruction*, ToolPathElementArray&) {
    return nullptr;
}

std::unique_ptr<CGCInstruction> RepeatModalMacroCall(const CGCInstruction&, CGCInstruction&, CGCBlock*, VECTOR3D&,
                                                     VECTOR3D&) {
    return nullptr;
}

}  // namespace lomdrak
