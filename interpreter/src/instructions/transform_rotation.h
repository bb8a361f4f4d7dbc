#pragma once
// Coordinate rotation: the point turns about the rotation setting's centre
// by its angle R (degrees, counter-clockwise in the plane).
#include "instructions/transform.h"

#include <memory>
#include <utility>

class CGCTransformRot : public CGCTransform {
public:
    explicit CGCTransformRot(const CGCInstruction* rotation) : CGCTransform(rotation, kRotation) {}
    explicit CGCTransformRot(std::shared_ptr<CGCInstruction> rotation) : CGCTransform(std::move(rotation), kRotation) {}
    CGCTransformRot(const CGCTransformRot& other) = default;

    std::unique_ptr<CGCTransform> Clone() const override;
    // Both plane axes change, so both count as given afterwards.
    void Apply(CGCInstruction& target, VECTOR3D& point, const CGCPanel* plane,
               const CGCInstruction* previous) override;
};
