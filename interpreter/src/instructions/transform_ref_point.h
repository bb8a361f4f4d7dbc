#pragma once
// The reference-point transform, always the last of a motion's transforms:
// it adds the work zero (and, for a work coordinate selection, the tool's
// reference height and the tool length offset) to the programmed point.
#include "instructions/transform.h"

#include <memory>
#include <utility>

class CGCProgram;

class CGCTransformRefPoint : public CGCTransform {
public:
    explicit CGCTransformRefPoint(const CGCInstruction* workZero) : CGCTransform(workZero, kReferencePoint) {}
    explicit CGCTransformRefPoint(std::shared_ptr<CGCInstruction> workZero) : CGCTransform(std::move(workZero), kReferencePoint) {}
    CGCTransformRefPoint(const CGCTransformRefPoint& other) = default;

    std::unique_ptr<CGCTransform> Clone() const override;
    void Apply(CGCInstruction& target, VECTOR3D& point, const CGCPanel* plane,
               const CGCInstruction* previous) override;
};

namespace lomdrak {
// The offset, machine order, that a work zero adds to the programmed point:
// its programmed X, Y, Z and, for a work coordinate selection, the current
// tool's reference height on Z. Tool length compensation is not included.
VECTOR3D WorkZeroOffset(const CGCInstruction* workZero, const CGCProgram* program);
}  // namespace lomdrak
