// Parameter setting is not built yet: G10 is reported as not supported.
#include "block/dispatch_hooks.h"

#include "instructions/instruction.h"

namespace lomdrak {

std::unique_ptr<CGCInstruction> MakeParameterSetting(CGCInstruction*, CGCBlock*) {
    return nullptr;
}

}  // namespace lomdrak
