#include "instructions/transform.h"

#include "instructions/instruction.h"

CGCTransform::CGCTransform(const CGCInstruction* defining, short kind)
    : defining_(defining != nullptr ? std::make_shared<CGCInstruction>(*defining) : nullptr), kind_(kind) {}

CGCTransform::~CGCTransform() = default;

std::unique_ptr<CGCTransform> CGCTransform::Clone() const {
    return std::make_unique<CGCTransform>(*this);
}

void CGCTransform::Apply(CGCInstruction&, VECTOR3D&, const CGCPanel*, const CGCInstruction*) {}

TransformList CopyTransforms(const TransformList& list) {
    TransformList copy;
    copy.reserve(list.size());
    for (const auto& transform : list) {
        if (transform) copy.push_back(transform->Clone());
    }
    return copy;
}
