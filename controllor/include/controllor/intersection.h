#pragma once
// CIntersection: how the tool in the spindle lowers stock vertices. The flat
// strategy lowers a vertex under the tool's end face to the tip height, the
// ball strategy onto the lower half of the ball of the tool's radius whose
// lowest point is the tip.
//
// A cut is a sweep: the straight move of the tip from a to b (a == b for a
// tool that did not move). A vertex gets the lowest height the cutter reaches
// over it anywhere on the move; at a and b themselves the strict rules apply
// (a vertex exactly on the cutter circle or the cutter square's border stays).
// Heights never go below 0, the stock bottom, and never rise.
struct CutterSweep {
    double ax = 0.0, ay = 0.0, az = 0.0;  // start tip, stock coordinates
    double bx = 0.0, by = 0.0, bz = 0.0;  // end tip
    double radius = 0.0;

    double MinX() const { return (ax < bx ? ax : bx) - radius; }
    double MaxX() const { return (ax > bx ? ax : bx) + radius; }
    double MinZ() const { return (az < bz ? az : bz) - radius; }
    double MaxZ() const { return (az > bz ? az : bz) + radius; }
};

class CSquare;

class CIntersection {
public:
    virtual ~CIntersection() = default;
    // Cuts one face; true when a vertex of it changed.
    virtual bool CutFace(CSquare& face, const CutterSweep& sweep) const;
    // Cuts one vertex at (vx, vy, vz); true when the cutter reached it (its
    // height may be unchanged when it already lay at the cutter's height).
    virtual bool CutVertex(float vx, float& vy, float vz, const CutterSweep& sweep) const;
};

class CIntersectionWithFlat final : public CIntersection {
public:
    bool CutVertex(float vx, float& vy, float vz, const CutterSweep& sweep) const override;
};

class CIntersectionWithBall final : public CIntersection {
public:
    bool CutVertex(float vx, float& vy, float vz, const CutterSweep& sweep) const override;
};
