#pragma once
// Scaling about a centre: one factor for all axes (P, in thousandths) or
// one per axis (I, J, K, in thousandths). A negative factor on exactly one
// plane axis mirrors, and so reverses the direction of arcs.
#include "instructions/transform.h"

#include <memory>
#include <utility>

class CGCTransformScale : public CGCTransform {
public:
    explicit CGCTransformScale(const CGCInstruction* scaling) : CGCTransform(scaling, kScale) {}
    explicit CGCTransformScale(std::shared_ptr<CGCInstruction> scaling) : CGCTransform(std::move(scaling), kScale) {}
    CGCTransformScale(const CGCTransformScale& other) = default;

    std::unique_ptr<CGCTransform> Clone() const override;
    void Apply(CGCInstruction& target, VECTOR3D& point, const CGCPanel* plane,
               const CGCInstruction* previous) override;
    bool ReversesArcs() const override { return scaleReversesArcs_; }

private:
    bool scaleReversesArcs_ = false;
};
