// Reference returns are not built yet: their codes are reported as not supported.
#include "block/dispatch_hooks.h"

#include "instructions/instruction.h"

namespace lomdrak {

std::unique_ptr<CGCInstruction> MakeReferenceReturn(const std::wstring&, TransformList, CGCInstruction*,
                                                    CGCBlock*) {
    return nullptr;
}

}  // namespace lomdrak
