#pragma once
// What the subprogram and macro calls do with the program they call: hand
// its text to the controller, splice its path into the caller's, and find
// its first motion for the caller's look-ahead.
#include "lomdrak/path_types.h"

class CGCInstruction;
class CGCProgram;

namespace lomdrak {

// The called program's tokenised text as the controller reads it back from
// value 4 of the call's report: the table's address held in a double; 0 for
// an empty text.
double CalledProgramTextValue(CGCProgram& program);

// Builds the called program's path and moves its elements, entry by entry,
// into the caller's entry; the called program keeps no path of its own.
void SpliceCalledPath(CGCProgram& program, ToolPathElementArray& entry);

// The first motion of the program's blocks, seen through the calls in them;
// null when it has none.
CGCInstruction* FirstMotionOfProgram(const CGCProgram& program);

}  // namespace lomdrak
