#pragma once
// The reference-point returns (all kind 1): the return to the reference
// point through an intermediate point (G28, G30), the return from it through
// the program's stored intermediate point (G29), and the reference-point
// check (G27). Their paths are drawn in the reference style.
#include "instructions/instruction.h"

#include <lomdrak/Lomdrak.h>

#include <memory>
#include <vector>

inline constexpr PathStyle kReferenceStyle{D3DCOLORVALUEEX(0.8f, 0.0f, 0.8f, 1.0f), 1.2f, 3, 3};

class CGCInstructionReturnRef : public CGCInstruction {
public:
    static constexpr int kSlotCount = 3;

    CGCInstructionReturnRef(TransformList transforms, CGCInstruction* previous, CGCBlock* owner);
    ~CGCInstructionReturnRef() override;

    int GetSubMoveCount() const override { return static_cast<int>(subMoves_.size()); }
    CGCInstruction* GetSubMove(int index) const override;
    // Words all 0: axis by axis from the start point to the reference point,
    // one sub-move per written axis. Otherwise one sub-move to the
    // intermediate point, then the return itself takes the written axes to
    // the reference point; the other axes stay.
    void Compute() override;
    // The sub-moves, then (unless axis by axis) the return itself.
    bool Replay() override;
    void AddToToolPath(ToolPathElementArray& entry) override;
    void AppendToElement(ToolPathElement& element) override;

    const VECTOR3D& IntermediatePoint() const { return intermediate_; }
    bool AxisByAxis() const { return axisByAxis_; }

private:
    void AddSubMove(const VECTOR3D& point);
    // The points after the start, machine order; the intermediate point
    // becomes the program's reference-return point.
    void AppendPathPoints(ToolPathElement& element) const;

    VECTOR3D intermediate_;
    std::vector<std::unique_ptr<CGCInstruction>> subMoves_;
    bool axisByAxis_ = false;
};

class CGCInstructionReturnFromRef : public CGCInstruction {
public:
    static constexpr int kSlotCount = 3;

    CGCInstructionReturnFromRef(TransformList transforms, CGCInstruction* previous, CGCBlock* owner);

    bool Replay() override;
    // Previous end point, the program's intermediate point, the target.
    void AddToToolPath(ToolPathElementArray& entry) override;
    void AppendToElement(ToolPathElement& element) override;
};

class CGCInstructionReturnRefCheck : public CGCInstruction {
public:
    static constexpr int kSlotCount = 3;

    CGCInstructionReturnRefCheck(TransformList transforms, CGCInstruction* previous, CGCBlock* owner);

    bool Replay() override;
    void AddToToolPath(ToolPathElementArray& entry) override;
};
