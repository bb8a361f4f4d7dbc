#pragma once
// Circular moves: the clockwise (kind 3) and the counter-clockwise (kind 4)
// arc in the instruction's plane, with a straight move of the perpendicular
// axis spread evenly over it (helical arc). The centre comes from the radius
// R or from the centre offsets I, J, K; the arc is computed once after its
// block is parsed and kept as the plane object's graphic.
#include "geometry/plane_axes.h"
#include "instructions/instruction.h"

inline constexpr PathStyle kArcMoveStyle{D3DCOLORVALUEEX(1.0f, 1.0f, 0.0f, 1.0f), 1.5f, 3, -1};

class CGCInstructionCircular : public CGCInstruction {
public:
    static constexpr int kSlotCount = 7;

    CGCInstructionCircular(TransformList transforms, CGCInstruction* previous, CGCBlock* owner, short kind);

    VECTOR3D GetCompensatedEnd() const override { return compensatedEnd_; }
    // I, J, K and R are distances, never positions: programmed and actual
    // value both become the value, whatever the absolute flag.
    void SetWordValue(int slot, double value, bool absolute) override;
    // The end point through the transforms, then centre, radius and sweep.
    // An arc that cannot be made is a program error of its block and keeps
    // no graphic.
    void Compute() override;
    void AddToToolPath(ToolPathElementArray& entry) override;
    // The arc's points at 5-degree steps, machine order.
    void AppendToElement(ToolPathElement& element) override;
    bool Replay() override;

    // The arc through start and end with the radius R (negative for more
    // than half a circle); false when no such arc exists.
    virtual bool ComputeFromRadius(bool clockwise);
    // The arc about start + (I, J, K); false when the centre lies on the
    // start or the end point.
    virtual bool ComputeFromCentre(bool clockwise);

    bool Clockwise() const { return clockwise_; }
    // The arc as computed, null when it could not be made.
    const CGraphicCircle* Arc() const;
    void SetCompensatedEnd(const VECTOR3D& end) { compensatedEnd_ = end; }
    ToolPathElement* CompensatedElement() const { return compensated_; }
    ToolPathElement* OwnElement() const { return own_; }

private:
    // How far the end point lies off the circle through the start point
    // (mm, in the plane).
    double EndRadiusMismatch() const;

    VECTOR3D compensatedEnd_;
    ToolPathElement* compensated_ = nullptr;
    ToolPathElement* own_ = nullptr;
    bool clockwise_;
};

namespace lomdrak {
// How far the end point of an arc programmed by its centre may lie off the
// circle through its start point: 0.01 mm, or a thousandth of the radius
// for large arcs.
double ArcEndTolerance(double radius);
}  // namespace lomdrak

inline bool IsArcKind(short kind) {
    return kind == 3 || kind == 4;
}

// The ZX and YZ plane coordinates (X, Z and Z, Y) are mirror images of those
// planes as the operator sees them, from +Y and from +X: clockwise and left
// are the other way round in plane coordinates there.
inline bool PlaneCoordinatesMirrored(short plane) {
    return plane == kPlaneZX || plane == kPlaneYZ;
}
