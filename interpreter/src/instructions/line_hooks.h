#pragma once
// The points where a straight move reaches work built elsewhere: cutter
// radius compensation of its path and the repeat of a modal macro call after
// it. The hooks_default_*.cpp files give the plain behaviour (no compensated path,
// no macro call); the compensation and macro call families take its place.
#include "instructions/transform.h"
#include "lomdrak/path_types.h"

#include <memory>

class CGCBlock;
class CGCInstruction;
class CGCInstructionLine;

namespace lomdrak {

// Whether BuildLineCompensation compensates; while it does not, the codes
// that switch cutter radius compensation on are not supported.
bool CompensationAvailable();

// The compensated element of a move (start-up, continuation or cancel move,
// with its rounding or chamfer), put into entry when it is drawn, and kept
// alive as long as entry in any case; null when neither the move nor the
// previous instruction is compensated. next is the next motion (or null).
ToolPathElement* BuildLineCompensation(CGCInstructionLine& move, CGCInstruction* next, ToolPathElementArray& entry);

// The repeat of the modal macro call after a move: the computed call whose
// previous instruction is predecessor, or null. endActual and endProgrammed
// receive where the call ends.
std::unique_ptr<CGCInstruction> RepeatModalMacroCall(const CGCInstruction& modalCall, CGCInstruction& predecessor,
                                                     CGCBlock* owner, VECTOR3D& endActual,
                                                     VECTOR3D& endProgrammed);

}  // namespace lomdrak
