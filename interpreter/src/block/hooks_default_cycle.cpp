// Canned cycles are not built yet: their codes are reported as not supported.
#include "block/dispatch_hooks.h"

#include "instructions/instruction.h"

namespace lomdrak {

std::unique_ptr<CGCInstruction> MakeCannedCycle(TransformList, CGCInstruction*, CGCBlock*, short,
                                                const std::wstring&) {
    return nullptr;
}

}  // namespace lomdrak
