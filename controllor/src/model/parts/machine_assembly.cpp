/*
 * Holds a list of machine parts and moves them together, keeping origin_ in step with the axis
 * moves. The first part added gives the origin. Single parts are reached by index or by kind,
 * where the first match in the order of adding wins, and requests for a missing part do nothing or
 * return an empty result. Stretching a part and undoing it go in pairs, since the factor is
 * multiplied into the part's frame.
 */
#include <controllor/machine_assembly.h>

#include <cmath>

CMachineAssembly::CMachineAssembly(double slopeDegrees)
    // The model data's angles were converted with pi as a float; keep it.
    : slopeAngle_(slopeDegrees / 360.0 * static_cast<double>(3.1415927f) * 2.0) {}

void CMachineAssembly::AddPart(const CMachinePart& part) {
    if (parts_.empty()) origin_ = part.GetPosition();
    parts_.push_back(part);
}

CMachinePart* CMachineAssembly::GetPart(int index) {
    if (index < 0 || index >= PartCount()) return nullptr;
    return &parts_[static_cast<std::size_t>(index)];
}

const CMachinePart* CMachineAssembly::FindPart(int kind) const {
    // The kind is cut to one byte, so 259 would look for kind 3.
    const auto wanted = static_cast<unsigned char>(kind);
    for (const CMachinePart& part : parts_)
        if (part.IsKind(wanted)) return &part;
    return nullptr;
}

CMachinePart* CMachineAssembly::FindPart(int kind) {
    return const_cast<CMachinePart*>(static_cast<const CMachineAssembly*>(this)->FindPart(kind));
}

void CMachineAssembly::GetPartPosition(VECTOR3D& out, int kind) const {
    const CMachinePart* part = FindPart(kind);
    out = part ? part->GetPosition() : VECTOR3D();
}

D3DXMATRIX* CMachineAssembly::GetPartMatrix(int kind) const {
    const CMachinePart* part = FindPart(kind);
    return part ? part->GetMatrix() : nullptr;
}

void CMachineAssembly::SetPartRelative(int index, const D3DXVECTOR3& v) {
    if (CMachinePart* part = GetPart(index)) part->SetPartRelative(v);
}

void CMachineAssembly::MoveX(double d) {
    for (CMachinePart& part : parts_) part.MoveX(d);
    origin_.x += d;
}

void CMachineAssembly::MoveY(double d) {
    for (CMachinePart& part : parts_) part.MoveY(d);
    // The machine's Y axis lies along the model's z, so that is the coordinate that changes.
    origin_.z += d;
}

void CMachineAssembly::MoveSlope(double d) {
    // Splits the travel along the slope into height and depth: at 30 degrees a travel of 10 gives
    // 5 up and about 8.66 in z.
    stepY_ = std::sin(slopeAngle_) * d;
    stepZ_ = std::cos(slopeAngle_) * d;
    slopeTravel_ += d;
    for (CMachinePart& part : parts_) part.MoveSlope(stepY_, stepZ_);
    origin_.y += stepY_;
    origin_.z += stepZ_;
}

// Moves the parts but leaves origin_ where it is, unlike the axis moves.
void CMachineAssembly::Translate(const D3DXVECTOR3& v) {
    for (CMachinePart& part : parts_) part.Translate(v);
}

void CMachineAssembly::ResetStretch(int kind) {
    CMachinePart* part = FindPart(kind);
    if (!part || part->GetYScale() == 0.0) return;
    part->Scale({1.0f, static_cast<float>(1.0 / part->GetYScale()), 1.0f});
    // The frame is unstretched now; a second undo before the next stretch
    // must not shrink it again.
    part->SetYScale(1.0);
}

void CMachineAssembly::Stretch(int kind, double length) {
    CMachinePart* part = FindPart(kind);
    if (!part || part->GetSizeY() == 0.0) return;
    // The target is 20 longer than the given length: a part 100 high with length 180 gets factor
    // 2. The part remembers just the latest factor, so call ResetStretch before stretching again
    // or the factors multiply.
    const double s = (length + 20.0) / part->GetSizeY();
    part->SetYScale(s);
    part->Scale({1.0f, static_cast<float>(s), 1.0f});
}

void CMachineAssembly::LiftPart(int kind, double h) {
    if (CMachinePart* part = FindPart(kind)) part->Lift(h);
}

// Tests all parts of the kind, not just the first one as FindPart would.
bool CMachineAssembly::HitTest(double x, double z, double bottom, double radius, int kind) const {
    const auto wanted = static_cast<unsigned char>(kind);
    for (const CMachinePart& part : parts_)
        if (part.IsKind(wanted) && part.HitTest(x, z, bottom, radius)) return true;
    return false;
}
