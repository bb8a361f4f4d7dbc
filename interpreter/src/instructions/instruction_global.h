#pragma once
// The instruction of a modal or auxiliary code: a setting with a value (the
// plane code, the compensation side, 1 for metric input, the M number ...).
// The program keeps the latest setting of each modal kind in its modal table.
#include "instructions/instruction.h"

class CGCInstructionGlobal : public CGCInstruction {
public:
    static constexpr int kSlotCount = 8;

    CGCInstructionGlobal(TransformList transforms, CGCInstruction* previous, CGCBlock* owner, short kind,
                         short value);

    // M codes are made with kind 0 and receive their kind afterwards.
    void SetKind(short kind) { SetKindValue(kind); }

    short GetModalValue() const override { return value_; }
    bool IsModalActive() const override { return value_ > 0; }
    void SetModalValue(short value) override { value_ = value; }
    // The programmed value is the value itself, the actual value 0, whatever
    // the absolute flag says.
    void SetWordValue(int slot, double value, bool absolute) override;

private:
    short value_;
};

// The coordinate rotation setting: an incremental angle or axis value adds
// to the word's programmed value, as for a motion.
class CGCInstructionGlobalForRIns : public CGCInstructionGlobal {
public:
    using CGCInstructionGlobal::CGCInstructionGlobal;

    void SetWordValue(int slot, double value, bool absolute) override;
};
