#pragma once
// The reference-point transform, always the last of a motion's transforms:
// it adds the work zero (and, for a work coordinate selection, the tool's
// reference height and the tool length offset) to the programmed point.
#include "instructions/transform.h"

#include <memory>
#include <utility>

class CGCTransformRefPoint : public CGCTransform {
public:
    explicit CGCTransformRefPoint(const CGCInstruction* workZero) : CGCTransform(workZero, kReferencePoint) {}
    explicit CGCTransformRefPoint(std::shared_ptr<CGCInstruction> workZero) : CGCTransform(std::move(workZero), kReferencePoint) {}
    CGCTransformRefPoint(const CGCTransformRefPoint& other) = default;

    std::unique_ptr<CGCTransform> Clone() const override;
    void Apply(CGCInstruction& target, VECTOR3D& point, const CGCPanel* plane,
               const CGCInstruction* previous) override;
};
