// Modal macro calls are not built yet: no call repeats after a move.
#include "instructions/line_hooks.h"

#include "instructions/instruction.h"

namespace lomdrak {

std::unique_ptr<CGCInstruction> RepeatModalMacroCall(const CGCInstruction&, CGCInstruction&, CGCBlock*, VECTOR3D&,
                                                     VECTOR3D&) {
    return nullptr;
}

}  // namespace lomdrak
