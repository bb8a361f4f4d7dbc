/*
 * Appends the rapid moves that bring the tool to a hole, between its levels and sideways by Q.
 * Positioning sets the current position from the cycle's words; the other steps shift it from
 * where the step before left it, so their order matters.
 */
#include "cycles/actions_position.h"

#include "instructions/instruction.h"

#include <lomdrak/Lomdrak.h>

#include <cmath>

void CActionPositioning::Execute(lomdrak::SubInstructionList& list, CGCCoord& current, CGCCoord& cycle,
                                 const CGCCoord& previous, std::vector<std::wstring>&) {
    CGCCoord target = cycle;
    // The copied words hold the hole's Z as depth; keeping the previous level makes this a move in
    // the plane only.
    target.SetActualAt(kSlotAxis2, previous.ActualAt(kSlotAxis2));
    AddMove(list, previous, target, InstructionRapidTraverse);
    current = std::move(target);
}

void CActionMove2R::Execute(lomdrak::SubInstructionList& list, CGCCoord& current, CGCCoord& cycle, const CGCCoord&,
                            std::vector<std::wstring>&) {
    const double z = current.ActualAt(kSlotAxis2);
    const double r = cycle.ActualAt(kSlotRadius);
    // The sign is kept: from 50 to R = 5 moves by -45, from 2 by +3.
    AddDepthMove(list, current, -(z - r), InstructionRapidTraverse);
}

void CActionReturn2R::Execute(lomdrak::SubInstructionList& list, CGCCoord& current, CGCCoord& cycle, const CGCCoord&,
                              std::vector<std::wstring>&) {
    const double z = current.ActualAt(kSlotAxis2);
    const double r = cycle.ActualAt(kSlotRadius);
    // The magnitude always moves up, so the tool must be at or below R here.
    AddDepthMove(list, current, std::abs(z - r), InstructionRapidTraverse);
}

void CActionReturn2InitP::Execute(lomdrak::SubInstructionList& list, CGCCoord& current, CGCCoord&, const CGCCoord&,
                                  std::vector<std::wstring>&) {
    const double z = current.ActualAt(kSlotAxis2);
    // The initial level has to be set beforehand; it is 0 otherwise.
    AddDepthMove(list, current, std::abs(z - InitialLevel()), InstructionRapidTraverse);
}

void CActionShift::Execute(lomdrak::SubInstructionList& list, CGCCoord& current, CGCCoord& cycle, const CGCCoord&,
                           std::vector<std::wstring>&) {
    AddPlaneMove(list, current, cycle.ProgrammedAt(kSlotQ), InstructionRapidTraverse);
}

void CActionShiftBack::Execute(lomdrak::SubInstructionList& list, CGCCoord& current, CGCCoord& cycle, const CGCCoord&,
                               std::vector<std::wstring>&) {
    // Cancels the earlier shift only while Q is unchanged.
    AddPlaneMove(list, current, -cycle.ProgrammedAt(kSlotQ), InstructionRapidTraverse);
}
