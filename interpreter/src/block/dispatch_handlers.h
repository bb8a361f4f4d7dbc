#pragma once
// The handlers of the code groups, and the steps they share.
#include "block/dispatch_context.h"
#include "dimension/dim_word.h"

#include <memory>

class CGCInstruction;
class CGCInstructionGlobal;

namespace lomdrak {

// Group 0 with the motion flag: the reference returns.
int DispatchReferenceReturn(DispatchContext& context);
// Group 0 without it: work coordinate settings, dwell, macro call,
// parameter setting.
int DispatchNonModal(DispatchContext& context);
// Group 1: rapid, linear and circular moves.
int DispatchMotion(DispatchContext& context);
// Group 9: canned cycles; repeat for a block that only gives address words
// after a cycle.
int DispatchCannedCycle(DispatchContext& context, bool repeat);
// Groups 2 to 22: the modal settings.
int DispatchModal(DispatchContext& context);

// --- shared steps ---
// Modal kind 31 has the value 1.
bool IsMetric(const CGCProgram& program);
// Modal kind 27 has the value 1.
bool IsPolar(const CGCProgram& program);
// Scaling, rotation or mirror is active: work coordinates cannot change.
bool TransformActive(const CGCProgram& program);

enum class WordFamily { Move, Arc, Cycle, ReferenceReturn };
// The words a new instruction of the family starts with: copies of the
// current instruction's words or new ones, in millimetres or inches. The
// words are laid out for the plane the new instruction works in; a copied
// word keeps its machine axis if the current instruction has another plane.
void AttachFamilyWords(CGCInstruction& instruction, WordFamily family, const CGCInstruction* current,
                       short plane, bool metric, bool polar);
// A new empty word, in inches when inch is set.
std::unique_ptr<CGCDimWordMM> NewWord(bool inch, double value = 0.0);
// When the program's work coordinates changed: the zero-change mark, the
// flag cleared and the programmed axes set to 0.
void CoordinateChangeStep(CGCProgram& program, CGCInstruction& instruction);
// The side and amount of the radius compensation in force.
void RadiusCompensationStep(CGCProgram& program, CGCInstruction& instruction);
// The entry becomes the remembered motion code, the instruction the current
// one (and the block instruction when asked), it takes the block's plane and
// the pending words.
void MotionBookkeeping(DispatchContext& context, CGCInstruction& instruction, bool blockInstruction);
// A setting of kind and value stored in the modal table and appended to the
// block, with a word in slot 0 (and words 0 to 7 withWords).
CGCInstructionGlobal& NewSetting(DispatchContext& context, short kind, short value, bool withWords);

}  // namespace lomdrak
