// The modal transforms the block puts in front of the reference point.
#include "block/dispatch_hooks.h"
#include "instructions/transform_mirror.h"
#include "instructions/transform_polar.h"
#include "instructions/transform_rotation.h"
#include "instructions/transform_scale.h"

#include <lomdrak/Lomdrak.h>

#include <memory>
#include <utility>

namespace lomdrak {

bool ModalTransformsAvailable() {
    return true;
}

// The snapshot is moved into the new transform, which reads it together with its other owners;
// MutableDefining makes a private copy before a change.
std::unique_ptr<CGCTransform> MakeModalTransform(short modalKind, std::shared_ptr<CGCInstruction> snapshot) {
    switch (modalKind) {
        case InstructionScale: return std::make_unique<CGCTransformScale>(std::move(snapshot));
        case InstructionRotation: return std::make_unique<CGCTransformRot>(std::move(snapshot));
        case InstructionMirror: return std::make_unique<CGCTransformMirror>(std::move(snapshot));
        case InstructionPolar: return std::make_unique<CGCTransformPolar>(std::move(snapshot));
        // Other kinds have no modal transform, so callers must be ready for null; the reference of
        // the snapshot passed in is then simply given up.
        default: return nullptr;
    }
}

}  // namespace lomdrak
