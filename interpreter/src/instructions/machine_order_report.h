#pragma once
// The standard motion report of an instruction that sends the controller to
// a fixed machine position (tool change, reference returns): as the standard
// report, but values 4 to 6 carry the end point in machine order, as every
// move's path point does, so that the controller moves the right axes in
// any plane.
class CGCInstruction;

namespace lomdrak {

bool ReportInMachineOrder(const CGCInstruction& instruction, short kind, int lineIndex, const double* feed);

}  // namespace lomdrak
