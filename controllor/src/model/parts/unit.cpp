/*
 * Keeps a unit's assemblies in a map keyed by id and passes whole-unit moves, stretches and hit
 * tests on to them; a hit test ends at the first assembly hit.
 */
#include <controllor/unit.h>

void CUnit::Clear() {
    assemblies_.clear();
    jawOffsetY_ = jawOffsetX_ = jawHeight_ = 0.0f;
    positionX_ = positionY_ = positionZ_ = 0.0;
}

// The host's ids need not be dense (the machine's are 0, 1, 2, 4, 5, 6), so
// whole-unit passes go over the stored assemblies rather than 0 .. count - 1.
void CUnit::MoveX(float d) {
    for (auto& [id, assembly] : assemblies_) assembly.MoveX(d);
}

void CUnit::MoveSlope(float d) {
    for (auto& [id, assembly] : assemblies_) assembly.MoveSlope(d);
}

void CUnit::MoveY(float d) {
    for (auto& [id, assembly] : assemblies_) assembly.MoveY(d);
}

bool CUnit::HitTest(double x, double z, double bottom, double radius, unsigned char kind) const {
    for (const auto& [id, assembly] : assemblies_)
        if (assembly.HitTest(x, z, bottom, radius, kind)) return true;
    return false;
}

CMachineAssembly& CUnit::AddAssembly(int id, const CMachineAssembly& assembly) {
    // An assembly already stored under this id is overwritten; the reference returned is to the
    // map's own element, not to the argument.
    return assemblies_.insert_or_assign(id, assembly).first->second;
}

// An unknown id gets a default-constructed assembly here. A lookup that must not grow the map goes
// through FindAssembly, which returns null instead.
CMachineAssembly& CUnit::GetAssembly(int id) { return assemblies_[id]; }

const CMachineAssembly* CUnit::FindAssembly(int id) const {
    const auto found = assemblies_.find(id);
    return found == assemblies_.end() ? nullptr : &found->second;
}

void CUnit::TranslateAssembly(int id, const D3DXVECTOR3& v) {
    if (!assemblies_.empty()) GetAssembly(id).Translate(v);
}

void CUnit::StretchAll(int kind, float length) {
    for (auto& [id, assembly] : assemblies_) assembly.Stretch(kind, length);
}
