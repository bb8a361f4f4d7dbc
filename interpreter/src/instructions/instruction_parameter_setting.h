#pragma once
// The parameter setting (kind 18): writes a work coordinate system (L2) or a
// tool offset (L10 to L13) into the data tables while the program is parsed.
// Slot 3 reports what was set: 0 a work offset, 1 a tool offset.
#include "instructions/instruction.h"

class CGCInstructionPParam : public CGCInstruction {
public:
    static constexpr int kSlotCount = 15;

    CGCInstructionPParam(TransformList transforms, CGCInstruction* previous, CGCBlock* owner, short kind);

    // Writes the table cell(s). A row outside the table is a program error
    // of the owner block, and then nothing is written.
    void Compute() override;

private:
    void SetWorkOffsets(double row);
    void SetToolOffset(double row, int column);
    void AddRowError(double row);
};
