// The instruction families that are not built yet: every maker answers null,
// so their codes are reported as not supported.
#include "block/dispatch_hooks.h"

#include "instructions/instruction.h"

namespace lomdrak {

std::unique_ptr<CGCInstruction> MakeCircularMove(TransformList, CGCInstruction*, CGCBlock*, short) {
    return nullptr;
}

std::unique_ptr<CGCInstruction> MakeCannedCycle(TransformList, CGCInstruction*, CGCBlock*, short,
                                                const std::wstring&) {
    return nullptr;
}

std::unique_ptr<CGCInstruction> MakeReferenceReturn(const std::wstring&, TransformList, CGCInstruction*,
                                                    CGCBlock*) {
    return nullptr;
}

std::unique_ptr<CGCInstruction> MakeMacroCall(CGCInstruction*, CGCBlock*) {
    return nullptr;
}

std::unique_ptr<CGCInstruction> MakeParameterSetting(CGCInstruction*, CGCBlock*) {
    return nullptr;
}

bool ModalTransformsAvailable() {
    return false;
}

std::unique_ptr<CGCTransform> MakeModalTransform(short, const CGCInstruction*) {
    return nullptr;
}

CGCInstruction* FirstMotionOfCall(CGCInstruction&) {
    return nullptr;
}

}  // namespace lomdrak
