/*
 * Turns the point in its plane: takes it relative to the setting's centre, rotates that by the
 * setting's angle and adds the centre back.
 */
#include "instructions/transform_rotation.h"

#include "dimension/panel.h"
#include "instructions/instruction.h"

std::unique_ptr<CGCTransform> CGCTransformRot::Clone() const {
    return std::make_unique<CGCTransformRot>(*this);
}

void CGCTransformRot::Apply(CGCInstruction& target, VECTOR3D& point, const CGCPanel* plane,
                            const CGCInstruction*) {
    const VECTOR3D centre = DefiningPointInPlane(PlaneCode(plane));
    // Without a defining instruction the angle is 0.
    const double degrees = Defining() != nullptr ? Defining()->ProgrammedAt(kSlotRadius) : 0.0;
    VECTOR3D relative = point - centre;
    PlaneGeometry(plane).Rotate(relative, degrees);
    point = centre + relative;
    target.Words().MarkGiven(0);
    target.Words().MarkGiven(1);
}
