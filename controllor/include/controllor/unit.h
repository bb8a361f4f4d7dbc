#pragma once
// CUnit: the machine's moving assemblies by id (table, spindle head, doors,
// magazine; the ids are the host's), with the moves and the hit test applied
// to all of them. Whole-unit moves and hit tests visit the stored assemblies
// in id order and never create one. No lock: callers hold the engine mutex.
#include <controllor/machine_assembly.h>

#include <map>

class CUnit {
public:
    CUnit() = default;
    virtual ~CUnit() = default;

    // Empties the map and zeroes the jaw and position values.
    virtual void Clear();
    virtual void MoveX(float d);
    virtual void MoveSlope(float d);
    virtual void MoveY(float d);
    // True as soon as an assembly reports a hit by a part of that kind.
    virtual bool HitTest(double x, double z, double bottom, double radius, unsigned char kind) const;

    // Stores a copy under the id, replacing what was there.
    CMachineAssembly& AddAssembly(int id, const CMachineAssembly& assembly);
    // A missing id is first inserted as an empty assembly.
    CMachineAssembly& GetAssembly(int id);
    // Null for a missing id; inserts nothing.
    const CMachineAssembly* FindAssembly(int id) const;
    int AssemblyCount() const { return static_cast<int>(assemblies_.size()); }
    const std::map<int, CMachineAssembly>& GetAssemblies() const { return assemblies_; }
    // Nothing while the unit is empty.
    void TranslateAssembly(int id, const D3DXVECTOR3& v);
    void StretchAll(int kind, float length);

    float GetJawOffsetY() const { return jawOffsetY_; }
    float GetJawOffsetX() const { return jawOffsetX_; }
    float GetJawHeight() const { return jawHeight_; }
    double GetPositionX() const { return positionX_; }
    double GetPositionY() const { return positionY_; }
    double GetPositionZ() const { return positionZ_; }

protected:
    // Ordered by id, so that every whole-unit pass visits ids in order.
    std::map<int, CMachineAssembly> assemblies_;
    float jawOffsetY_ = 0.0f;
    float jawOffsetX_ = 0.0f;
    float jawHeight_ = 0.0f;
    double positionX_ = 0.0;
    double positionY_ = 0.0;
    double positionZ_ = 0.0;
};
