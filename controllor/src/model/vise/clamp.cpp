/*
 * Moves a vise made of a base and up to four fitted jaws, and closes the jaws on the stock. Jaws 0
 * and 1 face each other along x, jaws 2 and 3 along z. FitToWorkpiece remembers the offsets it
 * applied so that UndoFit can take them back before the next fit.
 */
#include <controllor/clamp.h>

#include <cmath>

namespace {

constexpr int kPlate = 1;  // jaw plates: touch the stock, raised by its height
constexpr int kBody = 0;   // jaw bodies: stretched to the stock height

}  // namespace

void CClamp::Clear() {
    base_.Reset();
    baseHeight_ = 0.0;
    CUnit::Clear();
}

void CClamp::MoveXAll(double d) {
    base_.MoveX(static_cast<float>(d));
    CUnit::MoveX(static_cast<float>(d));
}

void CClamp::MoveYAll(double d) {
    base_.MoveY(static_cast<float>(d));
    CUnit::MoveY(static_cast<float>(d));
}

void CClamp::MoveSlopeAll(double d) {
    base_.MoveSlope(static_cast<float>(d), 0.0);
    CUnit::MoveSlope(static_cast<float>(d));
}

bool CClamp::HasPart(int id, int kind) const {
    const CMachineAssembly* assembly = FindAssembly(id);
    return assembly && assembly->FindPart(kind);
}

// Measures between part centres, not faces. The result is 0 if either jaw lacks a plate or just
// one of them has a body; otherwise the bodies are measured if both exist, else the plates. The
// HasPart checks also ensure that the lookups below find something.
double CClamp::JawGap(int a, int b, bool alongX) const {
    if (!HasPart(a, kPlate) || !HasPart(b, kPlate)) return 0.0;
    int kind = 0;
    if (HasPart(a, kBody) && HasPart(b, kBody))
        kind = kBody;
    else if (!HasPart(a, kBody) && !HasPart(b, kBody))
        kind = kPlate;
    else
        return 0.0;
    const VECTOR3D first = FindAssembly(a)->FindPart(kind)->GetPosition();
    const VECTOR3D second = FindAssembly(b)->FindPart(kind)->GetPosition();
    return alongX ? std::fabs(first.x - second.x) : std::fabs(first.z - second.z);
}

// Applies the stored offsets with the opposite signs to those in FitToWorkpiece. Offsets of zero
// move nothing.
void CClamp::UndoFit() {
    TranslateAssembly(0, {jawOffsetX_, 0.0f, 0.0f});
    TranslateAssembly(1, {-jawOffsetX_, 0.0f, 0.0f});
    TranslateAssembly(2, {0.0f, 0.0f, -jawOffsetY_});
    TranslateAssembly(3, {0.0f, 0.0f, jawOffsetY_});
    for (auto& [id, assembly] : assemblies_) assembly.LiftPart(kPlate, -static_cast<double>(jawHeight_));
    for (auto& [id, assembly] : assemblies_) assembly.ResetStretch(kBody);
}

void CClamp::FitToWorkpiece(unsigned char shape, double length, double width, double height, double radius) {
    // The gaps below must be measured with the jaws at their unfitted positions, so the last fit
    // is taken back first.
    UndoFit();
    baseHeight_ = base_.GetSizeY();
    if (shape != 0 && shape != 1) {
        // The jaws stand where the model put them; record that, so that the
        // next fit does not undo this one's predecessor a second time.
        jawOffsetX_ = jawOffsetY_ = jawHeight_ = 0.0f;
        return;
    }
    const bool block = shape == 0;

    const CMachineAssembly* first = FindAssembly(0);
    const CMachinePart* plate = first ? first->FindPart(kPlate) : nullptr;
    // Jaw 0's plate supplies the thickness for both pairs.
    const double thickness = plate ? plate->GetSizeX() : 0.0;

    // Each jaw moves so that its inner face, half a plate thickness from the
    // plate's centre, meets the stock's face.
    double offsetX = 0.0;
    if (HasPart(0, kPlate) && HasPart(1, kPlate)) {
        const double gap = JawGap(0, 1, true);
        // A block 100 wide with gap 60 and thickness 10 gives 20 + 5 = 25. Each jaw moves out by
        // 25, so the centres stand 110 apart and the plate faces 100. A radius of 50 gives the
        // same result.
        offsetX = (block ? (width - gap) / 2.0 : radius - gap / 2.0) + thickness / 2.0;
    }
    // An incomplete pair keeps offset 0 and stays where it is.
    TranslateAssembly(0, {static_cast<float>(-offsetX), 0.0f, 0.0f});
    TranslateAssembly(1, {static_cast<float>(offsetX), 0.0f, 0.0f});

    double offsetY = 0.0;
    if (HasPart(2, kPlate) && HasPart(3, kPlate)) {
        const double gap = JawGap(2, 3, false);
        offsetY = (block ? (length - gap) / 2.0 : radius - gap / 2.0) + thickness / 2.0;
    }
    TranslateAssembly(2, {0.0f, 0.0f, static_cast<float>(offsetY)});
    TranslateAssembly(3, {0.0f, 0.0f, static_cast<float>(-offsetY)});

    for (auto& [id, assembly] : assemblies_) assembly.LiftPart(kPlate, height);

    // These must equal the moves just made, or the next UndoFit would leave the jaws displaced.
    jawOffsetY_ = static_cast<float>(offsetY);
    jawOffsetX_ = static_cast<float>(offsetX);
    jawHeight_ = static_cast<float>(height);
    for (auto& [id, assembly] : assemblies_) assembly.Stretch(kBody, jawHeight_);
}

// Takes an absolute position and moves by the difference, so repeating a value moves nothing: from
// 10 to 25 on axis 0 is a move of 15. Axis 2 just records its value.
void CClamp::Place(int axis, float value) {
    switch (axis) {
    case 0: {
        const double d = value - positionX_;
        base_.MoveX(d);
        for (auto& [id, assembly] : assemblies_) assembly.MoveX(d);
        positionX_ = value;
        break;
    }
    case 1: {
        const double d = value - positionY_;
        base_.MoveSlope(0.0, d);
        for (auto& [id, assembly] : assemblies_) assembly.MoveSlope(d);
        positionY_ = value;
        break;
    }
    case 2:
        positionZ_ = value;
        break;
    default:
        break;
    }
}

void CClamp::Translate(float x, float y, float z) {
    // The scene's y is up, so the caller's y and z change places.
    const D3DXVECTOR3 scene(x, z, y);
    base_.Translate(scene);
    for (auto& [id, assembly] : assemblies_) assembly.Translate(scene);
}

bool CClamp::HitTest(double x, double z, double bottom, double radius) const {
    // The base is tested only when the jaws report no hit.
    return CUnit::HitTest(x, z, bottom, radius, kPlate) || base_.HitTest(x, z, bottom, radius);
}
