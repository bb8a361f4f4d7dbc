#pragma once
// The macro call with arguments (kind 13): G65 calls once (L times), G66
// keeps a call in the program's modal table that every straight move repeats
// at its end. Each repetition owns the parse result of the called program,
// whose local variables receive the arguments.
#include "dimension/coord.h"
#include "instructions/instruction.h"

#include <lomdrak/Lomdrak.h>

#include <memory>
#include <string>
#include <vector>

class CGCProgramPath;

struct MacroArgument {
    int variable = 0;
    double value = 0.0;
};

class CGCInstructionSubMacro : public CGCInstruction {
public:
    static constexpr int kSlotCount = 3;
    // The word numbers the macro rules give L, F and P.
    static constexpr int kSlotRepeatCount = 0;
    static constexpr int kSlotFeed = 9;
    static constexpr int kSlotProgramName = 100;

    CGCInstructionSubMacro(TransformList transforms, CGCInstruction* previous, CGCBlock* owner,
                           short kind = InstructionOpenSub);
    ~CGCInstructionSubMacro() override;

    // The words of the call: the repeat count, the program name, or an
    // argument for the local variable the slot names (F also sets #4109).
    void SetWordFromText(int slot, std::wstring_view text, bool absolute) override;
    // The arguments, the program name and the repeat count of a modal call.
    void TakeCall(const CGCInstructionSubMacro& modalCall);
    // Loads and parses the program once per repetition (at least once),
    // each time from the call's previous instruction.
    void Compute() override;
    // Per called program: the call's report, then the program's blocks.
    bool Replay() override;
    void AddToToolPath(ToolPathElementArray& entry) override;
    void AppendToElement(ToolPathElement&) override {}

    // A copy of the words of the last instruction of the last called
    // program: where the call ends.
    const CGCCoord& EndSet() const { return endSet_; }
    // That instruction itself (the previous instruction when the call made
    // no motion).
    CGCInstruction* EndInstruction() const { return end_; }
    const std::vector<MacroArgument>& Arguments() const { return arguments_; }
    const std::wstring& ProgramName() const { return name_; }
    int RepeatCount() const { return repeatCount_; }
    int CalledProgramCount() const { return static_cast<int>(called_.size()); }
    CGCProgramPath* CalledProgram(int index) const;

private:
    std::vector<MacroArgument> arguments_;
    std::vector<std::unique_ptr<CGCProgramPath>> called_;
    CGCCoord endSet_;
    CGCInstruction* end_ = nullptr;
    std::wstring name_;
    int repeatCount_ = 0;
};

namespace lomdrak {

// Where the block's macro call (G65) left the tool: the end instruction of
// its last macro call; null when the block holds none. The line loop makes
// it the current instruction, so that the next motion starts there.
CGCInstruction* MacroCallEnd(const CGCBlock& block);

}  // namespace lomdrak
