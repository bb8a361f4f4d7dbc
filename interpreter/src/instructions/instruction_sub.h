#pragma once
// The subprogram call (kind 13, one per repetition of M98), owning the parse
// result of the program it calls, and the subprogram end (kind 14, M99),
// which calls nothing.
#include "instructions/instruction.h"

#include <lomdrak/Lomdrak.h>

#include <memory>

class CGCProgramPath;

class CGCInstructionSub : public CGCInstruction {
public:
    static constexpr int kSlotCount = 3;

    CGCInstructionSub(TransformList transforms, CGCInstruction* previous, CGCBlock* owner,
                      std::unique_ptr<CGCProgramPath> called, short kind = InstructionOpenSub);
    ~CGCInstructionSub() override;

    // Slot 0's actual value becomes the called program's text for the
    // controller.
    void PrepareReplay() override;
    // The call's own report, then the called program's blocks.
    bool Replay() override;
    void AddToToolPath(ToolPathElementArray& entry) override;
    void AppendToElement(ToolPathElement& element) override;

    CGCProgramPath* CalledProgram() const { return called_.get(); }

private:
    std::unique_ptr<CGCProgramPath> called_;
};
