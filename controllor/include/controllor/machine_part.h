#pragma once
// CMachinePart: one moving piece of the visible machine, registered by the
// host as a pointer to its scene frame's matrix (owned by the scene, which
// outlives every move), with the bounding box the host measured and a kind
// byte that says its role. Moves write the frame in place. Scene axes: x is
// the machine's X, z its Y, y its Z (up). A part without a frame ignores
// every move and never hits. No lock: callers hold the engine mutex.
#include <controllor/vector3d.h>
#include <engine/d3dx_types.h>

#include <vector>

class CMachinePart {
public:
    // An empty part: no frame, kind 0, not lifted, y scale 1.
    CMachinePart() = default;
    // The to-origin and relative matrices come from the frame's current
    // translation.
    CMachinePart(D3DXMATRIX* frame, unsigned char kind, const D3DXVECTOR3& cornerA, const D3DXVECTOR3& cornerB,
                 bool noLift);

    D3DXMATRIX* GetMatrix() const { return frame_; }
    void AddSubPart(const CMachinePart& part) { subParts_.push_back(part); }
    const std::vector<CMachinePart>& GetSubParts() const { return subParts_; }

    double GetSizeX() const;
    double GetSizeY() const;
    double GetSizeZ() const;
    double GetHalfSizeX() const { return halfX_; }
    double GetHalfSizeY() const { return halfY_; }
    double GetHalfSizeZ() const { return halfZ_; }
    const D3DXVECTOR3& GetCornerA() const { return cornerA_; }
    const D3DXVECTOR3& GetCornerB() const { return cornerB_; }
    const D3DXMATRIX& GetToOriginMatrix() const { return toOrigin_; }
    const D3DXMATRIX& GetRelativeMatrix() const { return relative_; }
    float GetRelativeOffsetY() const { return relativeY_; }
    float GetRelativeOffsetZ() const { return relativeZ_; }
    bool GetNoLift() const { return noLift_; }
    unsigned char GetKind() const { return kind_; }
    bool IsKind(unsigned char kind) const { return kind_ == kind; }

    // The frame's translation row; (0, 0, 0) without a frame.
    VECTOR3D GetPosition() const;

    // Along the machine's X (frame x) and Y (frame z).
    void MoveX(double d);
    void MoveY(double d);
    // Raises by dy and moves along z by dz; every sub-part first follows at
    // 0.6 of the step, theirs at 0.36, and so on (telescopic covers).
    void MoveSlope(double dy, double dz);
    // frame := frame x translation(v).
    void Translate(const D3DXVECTOR3& v);
    // frame := scaling(s) x frame: the scaling acts in the part's own axes.
    void Scale(const D3DXVECTOR3& s);
    // frame := frame x translation(0, h, 0), unless the part is not lifted.
    void Lift(double h);
    void SetYScale(double scale) { yScale_ = scale; }
    double GetYScale() const { return yScale_; }

    // Whether a tool of square footprint (half side radius) centred on
    // (x, z) with its bottom at height bottom touches the part: not when the
    // bottom is above the part's top, otherwise when the footprints overlap
    // (touching edges count). The box is taken as centred on the frame.
    bool HitTest(double x, double z, double bottom, double radius) const;

    // Back to an empty part; the sub-parts stay.
    void Reset();
    // Offsets := (frame y - v.y, frame z - v.z); relative := translation(v).
    void SetPartRelative(const D3DXVECTOR3& v);

private:
    std::vector<CMachinePart> subParts_;
    D3DXVECTOR3 cornerA_;
    D3DXVECTOR3 cornerB_;
    D3DXMATRIX toOrigin_;
    D3DXMATRIX relative_;
    double halfX_ = 0.0;
    double halfZ_ = 0.0;
    double halfY_ = 0.0;
    double yScale_ = 1.0;
    D3DXMATRIX* frame_ = nullptr;
    float relativeY_ = 0.0f;
    float relativeZ_ = 0.0f;
    bool noLift_ = true;
    unsigned char kind_ = 0;
};
