// The modal transforms are not built yet: the codes that switch scaling,
// rotation, mirror or polar coordinates on are reported as not supported.
#include "block/dispatch_hooks.h"

#include "instructions/instruction.h"

namespace lomdrak {

bool ModalTransformsAvailable() {
    return false;
}

std::unique_ptr<CGCTransform> MakeModalTransform(short, const CGCInstruction*) {
    return nullptr;
}

}  // namespace lomdrak
