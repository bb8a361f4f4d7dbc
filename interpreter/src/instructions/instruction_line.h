#pragma once
// Straight moves: the linear move (kind 2) and the rapid move (kind 1). A
// move rounds or chamfers its corner to a following straight move, carries
// the repeat of a modal macro call, and replays itself one path segment at a
// time.
#include "instructions/instruction.h"

#include <memory>

inline constexpr PathStyle kLinearMoveStyle{D3DCOLORVALUEEX(0.0f, 1.0f, 0.0f, 1.0f), 1.5f, 3, -1};
inline constexpr PathStyle kRapidMoveStyle{D3DCOLORVALUEEX(0.0f, 1.0f, 1.0f, 1.0f), 1.0f, 3, 0};

class CGCInstructionLine : public CGCInstruction {
public:
    static constexpr int kSlotCount = 18;

    CGCInstructionLine(TransformList transforms, CGCInstruction* previous, CGCBlock* owner,
                       short kind = 2, const PathStyle& style = kLinearMoveStyle);
    // A move of a canned cycle from start to end; with useColour its style
    // takes the colour (width 1.5, kind -1).
    CGCInstructionLine(const CGCCoord& start, const CGCCoord& end, bool useColour, short kind,
                       const D3DCOLORVALUEEX& colour, const PathStyle& style);
    ~CGCInstructionLine() override;

    VECTOR3D GetCompensatedEnd() const override { return extras_ ? extras_->compensatedEnd : VECTOR3D{}; }
    void Compute() override;
    void AddToToolPath(ToolPathElementArray& entry) override;
    void AddSimplePath(ToolPathElementArray& entry) override;
    void AppendToElement(ToolPathElement& element) override;
    bool Replay() override;

    // Puts the end point back where the compute pass left it, so that every
    // path build starts from the same corner.
    void BeginPathBuild();
    // The length of a corner word (R or chamfer): as programmed, or as a
    // scaling transform made it.
    double CornerLength(int slot) const;
    // A move whose block gave no axis word stays where it is.
    void SetHoldPosition(bool hold) { holdPosition_ = hold; }
    bool HoldsPosition() const { return holdPosition_; }

    const PathStyle& Style() const;
    void SetCompensatedEnd(const VECTOR3D& end) { MutableExtras().compensatedEnd = end; }
    // Where the move turns into the next one: its end, or the start of the
    // fillet or chamfer at its end.
    VECTOR3D Corner() const { return cornerApart_ ? extras_->corner : EndPoint(); }
    void SetCorner(const VECTOR3D& corner);
    // Before a path build moves the corner or the end point (rounding or
    // chamfer): keeps where the compute pass left them, for the next build.
    void KeepComputedCorner();
    const CGCCoord& StartSet() const;
    ToolPathElement* CompensatedElement() const { return elementCompensated_ ? element_ : nullptr; }
    ToolPathElement* OwnElement() const { return elementCompensated_ ? nullptr : element_; }
    const CGCInstruction* MacroCall() const { return extras_ ? extras_->macroCall.get() : nullptr; }

private:
    // What only some moves have (canned-cycle moves, compensated moves,
    // moves repeating a modal macro call): kept apart, so that the plain
    // moves of a long program stay small.
    struct Extras {
        PathStyle style;
        VECTOR3D compensatedEnd;
        // Where the compute pass left the end point after a repeated macro
        // call moved it; without one it is the computed corner.
        VECTOR3D computedEnd;
        // Where the compute pass left the corner, once a path build or a
        // repeated macro call moved the corner or the end point away from it.
        VECTOR3D computedCorner;
        bool cornerKept = false;
        // The corner while it is not the end point.
        VECTOR3D corner;
        CGCCoord startSet;
        std::unique_ptr<CGCInstruction> macroCall;
        std::unique_ptr<CGCInstruction> macroPredecessor;
    };
    Extras& MutableExtras();

    // First, so that they fill the space the base class leaves at its end.
    bool computed_ = false;
    bool elementCompensated_ = false;
    bool holdPosition_ = false;
    bool computedEndInExtras_ = false;
    // The corner is held in the extras; without them it is the end point.
    bool cornerApart_ = false;
    enum class StyleSource : unsigned char { kLinear, kRapid, kExtras };
    StyleSource styleSource_ = StyleSource::kLinear;
    std::unique_ptr<Extras> extras_;
    // The element of the last path build: the compensated one, or else the
    // move's own.
    ToolPathElement* element_ = nullptr;
};

class CGCInstructionLineRapidTraverse : public CGCInstructionLine {
public:
    CGCInstructionLineRapidTraverse(TransformList transforms, CGCInstruction* previous, CGCBlock* owner,
                                    short kind = 1)
        : CGCInstructionLine(std::move(transforms), previous, owner, kind, kRapidMoveStyle) {}
};
