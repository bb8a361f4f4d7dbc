// Circular moves are not built yet: G02 and G03 are reported as not supported.
#include "block/dispatch_hooks.h"

#include "instructions/instruction.h"

namespace lomdrak {

std::unique_ptr<CGCInstruction> MakeCircularMove(TransformList, CGCInstruction*, CGCBlock*, short) {
    return nullptr;
}

}  // namespace lomdrak
