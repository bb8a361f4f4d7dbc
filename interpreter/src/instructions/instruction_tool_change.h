#pragma once
// The tool change (kind 8): the spindle stays above its position in the plane
// and goes to the tool-change height of the new tool, which the controller
// answers while the program is parsed.
#include "instructions/instruction.h"

#include <lomdrak/Lomdrak.h>

inline constexpr PathStyle kToolChangeStyle{D3DCOLORVALUEEX(0.0f, 1.0f, 0.0f, 1.0f), 1.5f, 3, -1};

class CGCInstructionChangeTool : public CGCInstruction {
public:
    static constexpr int kSlotCount = 4;
    // Slot 3 carries the tool number (programmed value).
    static constexpr int kSlotTool = 3;

    CGCInstructionChangeTool(TransformList transforms, CGCInstruction* previous, CGCBlock* owner,
                             short kind = InstructionChangeTool);

    // The end point: the start point's position in the plane at the new
    // tool's height. The transforms are not applied.
    void Compute() override;
    void AddToToolPath(ToolPathElementArray& entry) override;
    void AppendToElement(ToolPathElement&) override {}
    // The standard report with the end point in machine order; value 7 is
    // the tool number.
    bool Execute(short kind, int lineIndex, const double* feed) override;
};
