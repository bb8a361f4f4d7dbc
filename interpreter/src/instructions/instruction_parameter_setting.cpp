/*
 * Carries out a data setting while the block is computed: the L word selects the table, P the row,
 * and the remaining words give the values. Compute sorts the cases and sets the result mark, then
 * one of two writers checks the row and fills the cells. A missing program or table ends the
 * writing silently, while a row outside the table becomes an error of the owner block.
 */
#include "instructions/instruction_parameter_setting.h"

#include "block/block.h"
#include "block/dispatch_hooks.h"
#include "lan_text.h"
#include "program/program.h"
#include "text_utils.h"

#include <lomdrak/Lomdrak.h>

#include <cmath>

namespace {

// The kinds of data of the L word.
constexpr double kWorkOffsets = 2.0;
constexpr double kFirstToolOffset = 10.0;
constexpr double kLastToolOffset = 13.0;

// The result mark: what the setting wrote.
constexpr int kSlotResultMark = 3;
constexpr double kMarkWorkOffset = 0.0;
constexpr double kMarkToolOffset = 1.0;

// P counts from 1: a P from 0 to below 1 sets nothing; a negative P, or one
// beyond the table, addresses no row of it.
bool NoRow(double row) {
    return row >= 0.0 && row < 1.0;
}
bool RowWithinTable(double row, int rows) {
    // The upper bound is exclusive, because P is used as the index itself: row 0 is never written
    // and the highest row is rows - 1.
    return row >= 1.0 && row < rows;
}

}  // namespace

CGCInstructionPParam::CGCInstructionPParam(TransformList transforms, CGCInstruction* previous, CGCBlock* owner,
                                           short kind)
    : CGCInstruction(std::move(transforms), previous, owner, kind, kSlotCount) {}

void CGCInstructionPParam::Compute() {
    CGCInstruction::Compute();
    // Decimals are dropped before the comparison, so 2.9 counts as 2 and 13.5 still as 13.
    const double kindOfData = std::trunc(ProgrammedAt(kSlotL));
    const double row = ProgrammedAt(kSlotP);
    if (kindOfData == kWorkOffsets) {
        // Tested before the mark is set, so a work offset without a row leaves slot 3 alone; the
        // tool offset below sets its mark first.
        if (NoRow(row)) return;
        SetProgrammedAt(kSlotResultMark, kMarkWorkOffset);
        SetWorkOffsets(row);
    } else if (kindOfData >= kFirstToolOffset && kindOfData <= kLastToolOffset) {
        SetProgrammedAt(kSlotResultMark, kMarkToolOffset);
        if (NoRow(row)) return;
        // L10 to L13 become columns 0 to 3, for example 12 - 10 = 2.
        SetToolOffset(row, static_cast<int>(kindOfData - kFirstToolOffset));
    }
}

void CGCInstructionPParam::SetWorkOffsets(double row) {
    const CGCProgram* program = Program();
    lomdrak::CDataCoordSystem* table = program != nullptr ? program->CoordinateTable() : nullptr;
    if (table == nullptr) return;
    if (!RowWithinTable(row, lomdrak::CDataCoordSystem::kRows)) {
        AddRowError(row);
        return;
    }
    const int index = static_cast<int>(row);
    for (int axis = 0; axis < 3; ++axis) {
        // An axis the block does not give keeps its value in the table.
        if (Given(axis)) table->SetValue(index, axis, ProgrammedAt(axis));
    }
}

void CGCInstructionPParam::SetToolOffset(double row, int column) {
    const CGCProgram* program = Program();
    lomdrak::CDataComp* table = program != nullptr ? program->OffsetTable() : nullptr;
    if (table == nullptr) return;
    if (!RowWithinTable(row, lomdrak::CDataComp::kRows)) {
        AddRowError(row);
        return;
    }
    // The row is cut to a whole number after the range check, so P2.7 writes row 2. The value is
    // the programmed one, untouched by transforms.
    table->SetValue(static_cast<int>(row), column, ProgrammedAt(kSlotRadius));
}

void CGCInstructionPParam::AddRowError(double row) {
    if (CGCBlock* block = Owner()) {
        block->AddError(lomdrak::LoadLanString(L"DLL_ALARM_ERROR_PARAM_ROW") + L"P" + lomdrak::NumberToText(row));
    }
}

namespace lomdrak {

std::unique_ptr<CGCInstruction> MakeParameterSetting(CGCInstruction* previous, CGCBlock* owner) {
    return std::make_unique<CGCInstructionPParam>(TransformList{}, previous, owner, InstructionParameterSetting);
}

}  // namespace lomdrak
