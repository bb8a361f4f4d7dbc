/*
 * Holds what all transforms share: the snapshot of the defining instruction, the holder count and
 * the plane helpers. Copies read one snapshot until MutableDefining separates them, while
 * ShareTransform lets several lists hold the same transform object.
 */
#include "instructions/transform.h"

#include "dimension/panel.h"
#include "geometry/plane_axes.h"
#include "instructions/instruction.h"

#include <utility>

CGCTransform::CGCTransform(const CGCInstruction* defining, short kind)
    : defining_(defining != nullptr ? std::make_shared<CGCInstruction>(*defining) : nullptr), kind_(kind) {}

CGCTransform::CGCTransform(std::shared_ptr<CGCInstruction> snapshot, short kind)
    : defining_(std::move(snapshot)), kind_(kind) {}

CGCTransform::~CGCTransform() = default;

CGCInstruction* CGCTransform::MutableDefining() {
    // Copy on write: other transforms keep the old snapshot. A pointer taken earlier from
    // Defining() still shows that old one, so fetch it again after this call.
    if (defining_ != nullptr && defining_.use_count() > 1) defining_ = std::make_shared<CGCInstruction>(*defining_);
    return defining_.get();
}

std::unique_ptr<CGCTransform> CGCTransform::Clone() const {
    return std::make_unique<CGCTransform>(*this);
}

void CGCTransform::Apply(CGCInstruction&, VECTOR3D&, const CGCPanel*, const CGCInstruction*) {}

short CGCTransform::PlaneCode(const CGCPanel* plane) {
    return plane != nullptr ? plane->Plane() : kPlaneXY;
}

const CGCPanel& CGCTransform::PlaneGeometry(const CGCPanel* plane) {
    static const CGCPanelG17 kDefaultPlane;
    return plane != nullptr ? *plane : kDefaultPlane;
}

VECTOR3D CGCTransform::DefiningPointInPlane(short plane) const {
    VECTOR3D point = defining_ != nullptr ? defining_->Words().Programmed3OrZero() : VECTOR3D{};
    SwapPlaneAxes(point, plane);
    return point;
}

TransformHandle ShareTransform(CGCTransform& transform) {
    // The count starts at 1 for the existing holder. Each added handle must raise it, because
    // TransformRelease lowers it once per handle and deletes at zero.
    ++transform.holders_;
    return TransformHandle(&transform);
}

TransformList CopyTransforms(const TransformList& list) {
    TransformList copy;
    copy.reserve(list.size());
    for (const auto& transform : list) {
        // Empty entries are dropped, so the copy can be shorter than the list and positions need
        // not match.
        if (transform) copy.push_back(transform->Clone());
    }
    return copy;
}

bool ArcDirectionReversed(const TransformList& list) {
    bool reversed = false;
    // Only the first transform of each kind counts, and two reversals cancel: a reversing scale
    // together with a reversing mirror leaves the arc as programmed.
    for (const short kind : {CGCTransform::kScale, CGCTransform::kMirror}) {
        for (const auto& transform : list) {
            if (transform == nullptr || !transform->IsKind(kind)) continue;
            if (transform->ReversesArcs()) reversed = !reversed;
            break;
        }
    }
    return reversed;
}
