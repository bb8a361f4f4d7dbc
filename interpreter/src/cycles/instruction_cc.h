#pragma once
// A canned-cycle block (G81 and the like): one instruction that runs the
// script of its cycle code when its block is finished. The moves, dwells and
// spindle commands the script makes are its sub-instructions: they give the
// cycle's tool path and are reported one by one when the program replays.
#include "cycles/action.h"
#include "cycles/script.h"
#include "instructions/instruction.h"

#include <memory>
#include <string>

class CGCInstructionCC : public CGCInstruction {
public:
    static constexpr int kSlotCount = 9;

    // returnLevel: the value of the program's return-level setting (-1
    // without one); codename: the cycle code whose script runs (none when
    // empty).
    CGCInstructionCC(TransformList transforms, CGCInstruction* previous, CGCBlock* owner, short returnLevel,
                     const std::wstring& codename);
    ~CGCInstructionCC() override;

    // Incremental X and Y add to the previous values and set the steps
    // between repetitions; R is kept as programmed (its level is made by the
    // work-zero transform); an incremental K is the count itself.
    void SetWordValue(int slot, double value, bool absolute) override;
    // Runs the script into the sub-instructions.
    void Compute() override;
    void AddToToolPath(ToolPathElementArray& entry) override;
    void AppendToElement(ToolPathElement& element) override;
    // Reports every sub-instruction in order; stops at the first report the
    // controller answers false.
    bool Replay() override;

    const lomdrak::SubInstructionList& SubInstructions() const { return subInstructions_; }
    const CScript* Script() const { return script_.get(); }
    double XStep() const { return xStep_; }
    double YStep() const { return yStep_; }
    // 1 when the cycle returns to R, 0 when it returns to the initial level.
    short ReturnFlag() const { return returnFlag_; }

private:
    lomdrak::SubInstructionList subInstructions_;
    std::shared_ptr<const CScript> script_;
    std::wstring codename_;
    double xStep_ = 0.0;
    double yStep_ = 0.0;
    short returnFlag_;
};

namespace lomdrak {

// The canned-cycle instruction the block dispatch makes for a cycle code.
std::unique_ptr<CGCInstruction> CreateCannedCycle(TransformList transforms, CGCInstruction* previous,
                                                  CGCBlock* owner, short returnLevel, const std::wstring& codename);

}  // namespace lomdrak
