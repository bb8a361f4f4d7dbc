/*
 * Moves a point towards or away from the scaling centre by a factor per axis, then scales the arc
 * data of the same instruction, either its radius word or its centre offsets. Apply also notes
 * whether the factors reverse arcs, so ReversesArcs() answers for the last Apply and is false
 * before it.
 */
#include "instructions/transform_scale.h"

#include "geometry/plane_axes.h"
#include "instructions/instruction.h"
#include "instructions/transform_mirror.h"

#include <algorithm>
#include <cmath>

namespace {

// Scaling words count in thousandths.
constexpr double kFactorUnit = 1000.0;

}  // namespace

std::unique_ptr<CGCTransform> CGCTransformScale::Clone() const {
    return std::make_unique<CGCTransformScale>(*this);
}

void CGCTransformScale::Apply(CGCInstruction& target, VECTOR3D& point, const CGCPanel* plane,
                              const CGCInstruction*) {
    const short code = PlaneCode(plane);
    const VECTOR3D centre = DefiningPointInPlane(code);
    const CGCInstruction* scaling = Defining();

    const bool uniform = scaling != nullptr && scaling->Given(kSlotP);
    VECTOR3D factors(1.0, 1.0, 1.0);
    if (uniform) {
        const double d = scaling->ProgrammedAt(kSlotP) / kFactorUnit;
        factors = VECTOR3D(d, d, d);
        // A negative P flips both plane axes, which is a half turn, so arcs keep their direction.
        scaleReversesArcs_ = false;
    } else {
        if (scaling != nullptr) {
            for (int i = 0; i < 3; ++i) {
                const int slot = kSlotCentre0 + i;
                if (scaling->Given(slot)) factors[i] = scaling->ProgrammedAt(slot) / kFactorUnit;
            }
        }
        // The factors must be in plane order like point and centre, so that 0 and 1 are the plane
        // axes below.
        SwapPlaneAxes(factors, code);
        scaleReversesArcs_ = factors[0] * factors[1] < 0.0;
    }
    for (int i = 0; i < 3; ++i) point[i] = centre[i] + factors[i] * (point[i] - centre[i]);

    const CGCDimWordMM* radius = target.ReadWord(kSlotRadius);
    if (radius == nullptr) return;
    if (radius->Given()) {
        // The sign of R chooses the longer or shorter arc: only its size
        // scales.
        const double f = uniform ? factors[0] : std::max(std::fabs(factors[0]), std::fabs(factors[1]));
        // R10 with factors 2 and -3 becomes 30.
        target.SetActualAt(kSlotRadius, radius->Programmed() * std::fabs(f));
        return;
    }
    if (target.Words().Count() > kSlotRadius + 1) return;  // only arcs carry scaled centre offsets
    // A mirror applied before keeps its effect on the offsets.
    VECTOR3D signs(1.0, 1.0, 1.0);
    // The offsets are computed afresh from the programmed values, so the mirror's signs must be
    // multiplied in again here.
    if (const auto* mirror = dynamic_cast<const CGCTransformMirror*>(target.FindTransform(kMirror))) {
        signs = mirror->AxisSigns(code);
    }
    for (int i = 0; i < 3; ++i) {
        const int slot = kSlotCentre0 + i;
        if (target.Given(slot)) target.SetActualAt(slot, signs[i] * factors[i] * target.ProgrammedAt(slot));
    }
}
