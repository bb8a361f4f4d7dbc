// The modal transforms the block puts in front of the reference point.
#include "block/dispatch_hooks.h"
#include "instructions/transform_mirror.h"
#include "instructions/transform_polar.h"
#include "instructions/transform_rotation.h"
#include "instructions/transform_scale.h"

#include <lomdrak/Lomdrak.h>

namespace lomdrak {

bool ModalTransformsAvailable() {
    return true;
}

std::unique_ptr<CGCTransform> MakeModalTransform(short modalKind, const CGCInstruction* defining) {
    switch (modalKind) {
        case InstructionScale: return std::make_unique<CGCTransformScale>(defining);
        case InstructionRotation: return std::make_unique<CGCTransformRot>(defining);
        case InstructionMirror: return std::make_unique<CGCTransformMirror>(defining);
        case InstructionPolar: return std::make_unique<CGCTransformPolar>(defining);
        default: return nullptr;
    }
}

}  // namespace lomdrak
