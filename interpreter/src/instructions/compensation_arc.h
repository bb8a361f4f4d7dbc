#pragma once
// Cutter radius compensation of arcs: the arc that starts the compensation,
// the arcs along a compensated contour, and the arc after which it ends.
#include "lomdrak/path_types.h"

class CGCInstruction;
class CGCInstructionCircular;

namespace lomdrak {

// The arc's compensated element, put into entry; null when neither the arc
// nor the previous instruction is compensated, when the arc could not be
// made, or when no compensated corner was found (the block then reports it
// and the arc keeps its own element). next is the next motion (or null).
ToolPathElement* BuildArcCompensation(CGCInstructionCircular& arc, CGCInstruction* next,
                                      ToolPathElementArray& entry);

}  // namespace lomdrak
