#include "instructions/instruction_work_zero.h"

#include "instructions/motion_report.h"
#include "program/program.h"

#include <lomdrak/Lomdrak.h>

void CGCInstructionGlobalPartZero::SetWordValue(int slot, double value, bool absolute) {
    const double offset = ProgrammedAt(slot) - value;
    AssignWord(slot, offset, 0.0, absolute);
    SetActualAt(slot, offset);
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
    if (slot < 0 || slot > 2) {
        CGCInstructionGlobal::SetWordValue(slot, value, absolute);
        return;
    }
    CGCProgram* program = Program();
    VECTOR3D origin;
    if (program != nullptr && program->CoordinateTable() != nullptr) program->CoordinateTable()->GetPartZero(origin);
    const double local = origin[slot] + value;
    if (program != nullptr) {
        if (CGCInstruction* workZero = program->GetModal(InstructionPartZero)) {
            workZero->SetWordValue(slot, local, absolute);
        }
    }
    CGCInstructionGlobal::SetWordValue(slot, local, absolute);
}
