// Cutter radius compensation of moves is not built yet: G41 and G42 are
// reported as not supported.
#include "instructions/line_hooks.h"

#include "instructions/instruction.h"

namespace lomdrak {

bool CompensationAvailable() {
    return false;
}

ToolPathElement* BuildLineCompensation(CGCInstructionLine&, CGCInstruction*, ToolPathElementArray&) {
    return nullptr;
}

}  // namespace lomdrak
