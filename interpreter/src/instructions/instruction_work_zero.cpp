#include "instructions/instruction_work_zero.h"

#include "instructions/motion_report.h"
#include "program/program.h"

#include <lomdrak/Lomdrak.h>

namespace {

// The value of a block word in millimetres: the word converts it from its
// input unit as it takes it (the word is marked given with the flag).
double TakeMillimetres(CGCDimWordMM& word, double value, bool absolute) {
    word.Assign(value, 0.0, absolute);
    return word.Programmed();
}

}  // namespace

void CGCInstructionGlobalPartZero::SetWordValue(int slot, double value, bool absolute) {
    CGCDimWordMM* word = Word(slot);
    if (word == nullptr) return;
    if (slot < 0 || slot > 2) {
        CGCInstructionGlobal::SetWordValue(slot, value, absolute);
        return;
    }
    // The position is in millimetres; the value may be in inches.
    const double offset = position_[slot] - TakeMillimetres(*word, value, absolute);
    word->SetProgrammed(offset);
    word->SetActual(offset);
}

void CGCInstructionGlobalWPZeor::SetWordValue(int slot, double value, bool absolute) {
    CGCInstructionGlobal::SetWordValue(slot, value, absolute);
}

bool CGCInstructionGlobalWPZeor::Execute(short kind, int lineIndex, const double* feed) {
    const short system = GetModalValue();
    if (system < 0 || system > 6) return false;
    const CGCProgram* program = Program();
    VECTOR3D origin;
    bool selected = false;
    if (program != nullptr && program->CoordinateTable() != nullptr) {
        selected = program->CoordinateTable()->SelectPartZero(origin, system);
    }
    if (system == 0 || !selected) return CGCInstructionGlobal::Execute(kind, lineIndex, feed);
    lomdrak::MotionValues values{};
    values[0] = origin.x;
    values[1] = origin.y;
    values[2] = origin.z;
    for (int i = 0; i < 3; ++i) values[static_cast<size_t>(i + 3)] = ActualAt(i);
    for (int i = 0; i < 6; ++i) values[static_cast<size_t>(i + 6)] = ProgrammedAt(i + 3);
    return lomdrak::ReportMotion(OwnerSequenceNumber(), lineIndex, kind, values, feed != nullptr ? *feed : 0.0);
}

void CGCInstructionGlobalLocalCoordSet::SetWordValue(int slot, double value, bool absolute) {
    CGCDimWordMM* word = Word(slot);
    if (slot < 0 || slot > 2 || word == nullptr) {
        CGCInstructionGlobal::SetWordValue(slot, value, absolute);
        return;
    }
    CGCProgram* program = Program();
    VECTOR3D origin;
    if (program != nullptr && program->CoordinateTable() != nullptr) program->CoordinateTable()->GetPartZero(origin);
    const double local = origin[slot] + TakeMillimetres(*word, value, absolute);
    word->SetProgrammed(local);
    // The stored work zero takes the new origin as it is, whatever class it
    // is: a part zero setting would otherwise take it for a position.
    if (program != nullptr) {
        if (CGCInstruction* workZero = program->GetModal(InstructionPartZero)) {
            if (CGCDimWordMM* zero = workZero->Word(slot)) {
                zero->MarkGiven();
                zero->SetAbsolute(absolute);
                zero->SetProgrammed(local);
                // A part zero setting keeps its offset in both values.
                if (workZero->Kind() == InstructionChangeG92) zero->SetActual(local);
            }
        }
    }
}
