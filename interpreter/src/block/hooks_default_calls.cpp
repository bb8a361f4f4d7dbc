// Macro calls are not built yet: G65 and G66 are reported as not supported.
#include "block/dispatch_hooks.h"

#include "instructions/instruction.h"

namespace lomdrak {

std::unique_ptr<CGCInstruction> MakeMacroCall(CGCInstruction*, CGCBlock*) {
    return nullptr;
}

CGCInstruction* FirstMotionOfCall(CGCInstruction&) {
    return nullptr;
}

}  // namespace lomdrak
