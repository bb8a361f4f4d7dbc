/*
 * Turns a programmed point into the actual one by adding the work zero and the tool length
 * compensation. Both are summed in machine order, then swapped into the target's plane. Axes that
 * were not given usually take the previous end point, while canned cycles have their own rules for
 * R and depth.
 */
#include "instructions/transform_ref_point.h"
#include "instructions/tool_change_height.h"

#include "dimension/panel.h"
#include "geometry/plane_axes.h"
#include "instructions/instruction.h"
#include "library.h"
#include "program/program.h"

#include <lomdrak/Lomdrak.h>

namespace {

// Direction values of the tool length compensation setting.
constexpr short kLengthAdd = 0;
constexpr short kLengthSubtract = 1;

}  // namespace

namespace lomdrak {

// The result is in machine order. Only a work zero of kind InstructionChangeWCS adds the tool's
// height; without a work zero the offset is zero.
VECTOR3D WorkZeroOffset(const CGCInstruction* workZero, const CGCProgram* program) {
    VECTOR3D offset = workZero != nullptr ? workZero->Words().Programmed3OrZero() : VECTOR3D{};
    if (workZero != nullptr && workZero->Kind() == InstructionChangeWCS && program != nullptr) {
        // The controller answers the tool's reference height less its length.
        offset.z += ToolChangeHeight(program->ToolNumber());
    }
    return offset;
}

}  // namespace lomdrak

std::unique_ptr<CGCTransform> CGCTransformRefPoint::Clone() const {
    return std::make_unique<CGCTransformRefPoint>(*this);
}

void CGCTransformRefPoint::Apply(CGCInstruction& target, VECTOR3D& point, const CGCPanel* plane,
                                 const CGCInstruction* previous) {
    // Axes not given stay where the previous instruction left them, in
    // whatever plane that one worked.
    const VECTOR3D prev =
        previous != nullptr ? previous->EndPointInPlane(PlaneCode(plane)) : VECTOR3D(-100.0, 0.0, 0.0);
    CGCProgram* program = target.Program();
    VECTOR3D offset = lomdrak::WorkZeroOffset(Defining(), program);
    if (program != nullptr) {
        if (const CGCInstruction* length = program->GetModal(InstructionLengthCompensation)) {
            // Word 1 holds the direction, word 2 the offset amount (0 while
            // the compensation is cancelled).
            const double h = length->ActualAt(2);
            // A direction other than these two leaves Z as it is.
            const auto direction = static_cast<short>(length->ActualAt(1));
            if (direction == kLengthAdd) offset.z += h;
            if (direction == kLengthSubtract) offset.z -= h;
        }
    }
    // Length compensation acts on the machine Z, so the swap has to come after it.
    SwapPlaneAxes(offset, PlaneCode(plane));

    const CGCCoord& words = target.Words();
    // With no axis given, the whole point is shifted and the previous position is not used.
    if (words.NoAxisGiven()) {
        point += offset;
        return;
    }
    // With an offset of 50, a given 10 becomes 60; an axis not given keeps the previous value
    // without a further offset.
    for (int i = 0; i < 2; ++i) point[i] = words.Given(i) ? point[i] + offset[i] : prev[i];

    if (target.Kind() == InstructionCannedCycle) {
        if (const CGCDimWordMM* r = target.ReadWord(kSlotRadius); r != nullptr && r->Given()) {
            // An incremental R counts from the previous end point: from 50, R -30 gives 20. An
            // absolute R takes the offset instead.
            target.SetActualAt(kSlotRadius, r->Programmed() + (r->Absolute() ? offset.z : prev.z));
        }
        const CGCDimWordMM* z = target.ReadWord(2);
        if (z != nullptr && !z->Absolute()) {
            const double initialLevel = program != nullptr ? program->CycleInitialLevel() : 0.0;
            // An incremental depth counts from the R level, which itself counts from the initial
            // level: level 50, R -30 and Z -15 give 5. The programmed R is used, since the actual
            // one already contains a position or offset.
            point.z = target.ProgrammedAt(kSlotRadius) + initialLevel + point.z;
        } else {
            point.z += offset.z;
        }
        return;
    }
    point.z = words.Given(2) ? point.z + offset.z : prev.z;
}
