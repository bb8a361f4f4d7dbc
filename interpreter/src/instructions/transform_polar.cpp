/*
 * Turns a radius and angle into plane coordinates.
 */
#include "instructions/transform_polar.h"

#include "dimension/panel.h"
#include "instructions/instruction.h"

std::unique_ptr<CGCTransform> CGCTransformPolar::Clone() const {
    return std::make_unique<CGCTransformPolar>(*this);
}

void CGCTransformPolar::Apply(CGCInstruction& target, VECTOR3D& point, const CGCPanel* plane,
                              const CGCInstruction*) {
    const VECTOR3D polar = point;
    PlaneGeometry(plane).PolarPoint(point, polar, VECTOR3D{}, 0.0);
    // CGCTransformRefPoint replaces axes not given by the previous position, which would discard a
    // converted coordinate the block had not written.
    target.Words().MarkGiven(0);
    target.Words().MarkGiven(1);
}
