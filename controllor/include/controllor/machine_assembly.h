#pragma once
// CMachineAssembly: a numbered group of machine parts that move together,
// with a slope angle for inclined moves (a move by d raises it by sin(angle) d
// and moves it along the machine's Y by cos(angle) d). Parts are kept by
// value in the order added. No lock: callers hold the engine mutex.
#include <controllor/machine_part.h>
#include <controllor/vector3d.h>

#include <vector>

class CMachineAssembly {
public:
    // Everything 0, no parts (what a lookup of a missing id creates).
    CMachineAssembly() = default;
    // The angle is given in degrees.
    explicit CMachineAssembly(double slopeDegrees);

    // The first part added also gives the assembly its origin.
    void AddPart(const CMachinePart& part);
    // Null for an index outside the list.
    CMachinePart* GetPart(int index);
    int PartCount() const { return static_cast<int>(parts_.size()); }
    const std::vector<CMachinePart>& GetParts() const { return parts_; }
    // The first part whose kind is the low byte of kind, or null.
    CMachinePart* FindPart(int kind);
    const CMachinePart* FindPart(int kind) const;
    // Translation row of the first part of that kind; (0, 0, 0) when none.
    void GetPartPosition(VECTOR3D& out, int kind) const;
    D3DXMATRIX* GetPartMatrix(int kind) const;
    // Nothing for an index outside the list.
    void SetPartRelative(int index, const D3DXVECTOR3& v);

    void MoveX(double d);
    void MoveY(double d);
    void MoveSlope(double d);
    // Every part; the origin stays.
    void Translate(const D3DXVECTOR3& v);
    // Undoes the stretch of the first part of that kind and records it as
    // unstretched; a zero scale is left alone.
    void ResetStretch(int kind);
    // Scales the first part of that kind vertically so that it stands
    // length + 20 high; a part of zero height is left unscaled.
    void Stretch(int kind, double length);
    void LiftPart(int kind, double h);
    bool HitTest(double x, double z, double bottom, double radius, int kind) const;

    const VECTOR3D& GetOrigin() const { return origin_; }
    double GetSlopeAngle() const { return slopeAngle_; }
    double GetStepY() const { return stepY_; }
    double GetStepZ() const { return stepZ_; }
    double GetSlopeTravel() const { return slopeTravel_; }

private:
    VECTOR3D origin_;
    double slopeAngle_ = 0.0;  // radians
    double stepY_ = 0.0;
    double stepZ_ = 0.0;
    double slopeTravel_ = 0.0;
    std::vector<CMachinePart> parts_;
};
