/*
 * Reflects the end point about the coordinates of the mirror setting and records whether arcs turn
 * round. For an arc given by its centre, the centre offsets in the target's words are adjusted
 * too, so Apply changes both the point and the target.
 */
#include "instructions/transform_mirror.h"

#include "geometry/plane_axes.h"
#include "instructions/instruction.h"

#include <lomdrak/Lomdrak.h>

namespace {

// The machine axis (0 X, 1 Y, 2 Z) of each plane-order axis.
int MachineAxis(int axis, short plane) {
    // Swapping the numbers 0, 1, 2 like coordinates leaves in each plane position the number of
    // the machine axis that lands there.
    VECTOR3D order(0.0, 1.0, 2.0);
    SwapPlaneAxes(order, plane);
    return static_cast<int>(order[axis]);
}

}  // namespace

std::unique_ptr<CGCTransform> CGCTransformMirror::Clone() const {
    return std::make_unique<CGCTransformMirror>(*this);
}

VECTOR3D CGCTransformMirror::AxisSigns(short plane) const {
    VECTOR3D signs(1.0, 1.0, 1.0);
    const CGCInstruction* mirror = Defining();
    if (mirror == nullptr) return signs;
    for (int i = 0; i < 3; ++i) {
        const CGCDimWordMM* word = mirror->ReadWord(MachineAxis(i, plane));
        // Being given decides, not the value: an axis written as 0 is mirrored about zero.
        if (word != nullptr && word->Given()) signs[i] = -1.0;
    }
    return signs;
}

void CGCTransformMirror::Apply(CGCInstruction& target, VECTOR3D& point, const CGCPanel* plane,
                               const CGCInstruction*) {
    const short code = PlaneCode(plane);
    const VECTOR3D signs = AxisSigns(code);
    const VECTOR3D axes = DefiningPointInPlane(code);
    for (int i = 0; i < 3; ++i) {
        // With the mirror at 10, a point at 3 goes to 2 * 10 - 3 = 17.
        if (signs[i] < 0.0) point[i] = 2.0 * axes[i] - point[i];
    }
    SetReversesArcs(signs[0] * signs[1] < 0.0);

    // Centre offsets are relative to the start point: they only change sign.
    const bool arc = target.Kind() == InstructionCircleCW || target.Kind() == InstructionCircleCCW;
    if (!arc || target.Given(kSlotRadius)) return;
    for (int i = 0; i < 3; ++i) {
        const int slot = kSlotCentre0 + i;
        // The sign is applied to the programmed value, so a repeated Apply does not flip the
        // offset back.
        if (target.Given(slot)) target.SetActualAt(slot, signs[i] * target.ProgrammedAt(slot));
    }
}
