#pragma once
// Mirror image: every axis the mirror setting gives is reflected about the
// given coordinate. Reflecting exactly one of the two plane axes reverses
// the direction of arcs.
#include "instructions/transform.h"

#include <memory>
#include <utility>

class CGCTransformMirror : public CGCTransform {
public:
    explicit CGCTransformMirror(const CGCInstruction* mirror) : CGCTransform(mirror, kMirror) {}
    explicit CGCTransformMirror(std::shared_ptr<CGCInstruction> mirror) : CGCTransform(std::move(mirror), kMirror) {}
    CGCTransformMirror(const CGCTransformMirror& other) = default;

    std::unique_ptr<CGCTransform> Clone() const override;
    void Apply(CGCInstruction& target, VECTOR3D& point, const CGCPanel* plane,
               const CGCInstruction* previous) override;

    // -1 for each axis (in the order of plane) the setting mirrors, +1 for
    // the others.
    VECTOR3D AxisSigns(short plane) const;
};
