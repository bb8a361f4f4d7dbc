// The block dispatch makes canned cycles through this hook.
#include "block/dispatch_hooks.h"
#include "cycles/instruction_cc.h"

namespace lomdrak {

std::unique_ptr<CGCInstruction> MakeCannedCycle(TransformList transforms, CGCInstruction* previous, CGCBlock* owner,
                                                short returnLevel, const std::wstring& codename) {
    return CreateCannedCycle(std::move(transforms), previous, owner, returnLevel, codename);
}

}  // namespace lomdrak
