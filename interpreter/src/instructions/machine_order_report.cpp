/*
 * Gathers an instruction's words and end point into the twelve values of a motion report and
 * returns the callback's answer.
 */
#include "instructions/machine_order_report.h"

#include "instructions/instruction.h"
#include "instructions/motion_report.h"

namespace lomdrak {

bool ReportInMachineOrder(const CGCInstruction& instruction, short kind, int lineIndex, const double* feed) {
    MotionValues values{};
    const VECTOR3D end = instruction.EndPointXYZ();
    for (int i = 0; i < 3; ++i) {
        values[static_cast<size_t>(i)] = instruction.ProgrammedAt(i);
        values[static_cast<size_t>(i + 3)] = end[i];
    }
    // Words 3 to 8 fill values[6] to values[11], so a tool number in slot 3 arrives in values[6].
    for (int i = 0; i < 6; ++i) values[static_cast<size_t>(i + 6)] = instruction.ProgrammedAt(i + 3);
    return ReportMotion(instruction.OwnerSequenceNumber(), lineIndex, kind, values, feed != nullptr ? *feed : 0.0);
}

}  // namespace lomdrak
