#pragma once
// Polar coordinates: the first plane value of the point is a radius, the
// second an angle in degrees from the first plane axis, both about the
// program origin.
#include "instructions/transform.h"

#include <memory>
#include <utility>

class CGCTransformPolar : public CGCTransform {
public:
    explicit CGCTransformPolar(const CGCInstruction* workZero) : CGCTransform(workZero, kPolar) {}
    explicit CGCTransformPolar(std::shared_ptr<CGCInstruction> workZero) : CGCTransform(std::move(workZero), kPolar) {}
    CGCTransformPolar(const CGCTransformPolar& other) = default;

    std::unique_ptr<CGCTransform> Clone() const override;
    // Both plane axes change, so both count as given afterwards.
    void Apply(CGCInstruction& target, VECTOR3D& point, const CGCPanel* plane,
               const CGCInstruction* previous) override;
};
