// The steps the code handlers share.
#include "block/block.h"
#include "block/dispatch_handlers.h"
#include "dimension/dim_word.h"
#include "instructions/instruction_global.h"
#include "program/program.h"
#include "rules/rule_entry.h"

#include <lomdrak/Lomdrak.h>

#include <algorithm>

namespace lomdrak {

namespace {

// One word a family starts with. A set copy flag takes the value from the current instruction
// instead of zero, and inch picks the word type that is attached. The order of entries in a plan
// is the order of attachment.
struct WordPlan {
    int slot;
    bool copy;
    bool inch;
};

// The current instruction's word for the slot in the given plane: the one
// on the same machine axis when the current instruction works in another
// plane.
const CGCDimWordMM* SourceWord(const CGCInstruction* current, int slot, short plane) {
    // No current instruction is a normal case: the null result makes AttachPlannedWord fall back
    // to a zero word.
    if (current == nullptr) return nullptr;
    // Slots above kSlotCentre2 are read under their own number, because only those up to it depend
    // on the plane.
    const int sourceSlot = slot <= kSlotCentre2 ? MapSlotBetweenPlanes(slot, plane, current->Plane()) : slot;
    return current->ReadWord(sourceSlot);
}

// A word of the plan: a copy of the current instruction's word, or a new
// one, in the plan's unit.
void AttachPlannedWord(CGCInstruction& instruction, const WordPlan& word, const CGCInstruction* current,
                       short plane) {
    // The source stays null both for a new word and for a copied one whose word is absent, so the
    // two cases share the zero branch below and a planned slot is attached either way.
    const CGCDimWordMM* source = word.copy ? SourceWord(current, word.slot, plane) : nullptr;
    if (word.inch) {
        instruction.AttachWordCopy(word.slot, source != nullptr ? CGCDimWordInch(*source) : CGCDimWordInch(0.0),
                                   false);
    } else {
        instruction.AttachWordCopy(word.slot, source != nullptr ? CGCDimWordMM(*source) : CGCDimWordMM(0.0, 1),
                                   false);
    }
}

}  // namespace

// Any modal value other than 1 counts as inch, so callers need no third case.
bool IsMetric(const CGCProgram& program) {
    return program.ModalValue(InstructionInputUnit) == 1;
}

bool IsPolar(const CGCProgram& program) {
    return program.ModalValue(InstructionPolar) == 1;
}

// One active transform of the three is enough. Polar mode is not among them and has to be asked
// for through IsPolar.
bool TransformActive(const CGCProgram& program) {
    return program.IsModalActive(InstructionScale) || program.IsModalActive(InstructionRotation) ||
           program.IsModalActive(InstructionMirror);
}

// The caller owns the word. The inch type converts to a pointer to the millimetre type, so code
// holding the result need not know which unit was chosen.
std::unique_ptr<CGCDimWordMM> NewWord(bool inch, double value) {
    if (inch) return std::make_unique<CGCDimWordInch>(value);
    return std::make_unique<CGCDimWordMM>(value, 1);
}

// Picks one plan by family and input mode, then attaches its words in order. Metric is tested
// first, so polar makes a difference in inch mode alone. For example, an inch polar Move takes
// kMoveInchPolar: slots 0 and 2 are copied as inch words, slot 1 is copied as a plain word, and
// the rest start at zero.
void AttachFamilyWords(CGCInstruction& instruction, WordFamily family, const CGCInstruction* current, short plane,
                       bool metric, bool polar) {
    // Which slots a family starts with, copied from the current instruction
    // or new, in each input mode (in polar mode slot 1, the angle, is never
    // converted).
    static const std::vector<WordPlan> kMoveMetric = {{0, true, false}, {1, true, false}, {2, true, false},
                                                      {3, false, false}, {4, false, false}, {5, false, false},
                                                      {6, false, false}, {17, false, false}};
    // Differs from kMoveInch in slot 1 alone. Slot 6 is a plain word in both, while slot 17
    // follows the inch setting.
    static const std::vector<WordPlan> kMoveInchPolar = {{0, true, true}, {1, true, false}, {2, true, true},
                                                         {3, false, true}, {4, false, true}, {5, false, true},
                                                         {6, false, false}, {17, false, true}};
    static const std::vector<WordPlan> kMoveInch = {{0, true, true}, {1, true, true}, {2, true, true},
                                                    {3, false, true}, {4, false, true}, {5, false, true},
                                                    {6, false, false}, {17, false, true}};
    static const std::vector<WordPlan> kArcMetric = {{0, true, false}, {1, true, false}, {2, true, false},
                                                     {3, false, false}, {4, false, false}, {5, false, false},
                                                     {6, false, false}};
    static const std::vector<WordPlan> kArcInchPolar = {{0, true, true}, {1, true, false}, {2, true, true},
                                                        {3, false, false}, {4, false, false}, {5, false, false},
                                                        {6, false, true}};
    static const std::vector<WordPlan> kArcInch = {{0, true, true}, {1, true, true}, {2, true, true},
                                                   {3, false, true}, {4, false, true}, {5, false, true},
                                                   {6, false, true}};
    // The cycle plans are the ones that copy beyond slot 2: slots 6, 7 and 8 also carry over from
    // the current instruction. Slot 7 is never an inch word in them, whatever the mode.
    static const std::vector<WordPlan> kCycleMetric = {{0, true, false}, {1, true, false}, {2, true, false},
                                                       {6, true, false}, {7, true, false}, {8, true, false},
                                                       {5, false, false}};
    static const std::vector<WordPlan> kCycleInchPolar = {{0, true, true}, {1, true, false}, {2, true, true},
                                                          {6, true, true}, {7, true, false}, {8, true, true},
                                                          {5, false, false}};
    static const std::vector<WordPlan> kCycleInch = {{0, true, true}, {1, true, true}, {2, true, true},
                                                     {6, true, true}, {7, true, false}, {8, true, true},
                                                     {5, false, false}};
    // The reference return plans copy nothing, so the position of the current instruction does not
    // leak into the new one and its axes start at zero.
    static const std::vector<WordPlan> kReturnMetric = {{0, false, false}, {1, false, false}, {2, false, false}};
    static const std::vector<WordPlan> kReturnInchPolar = {{0, false, true}, {1, false, false}, {2, false, true}};
    static const std::vector<WordPlan> kReturnInch = {{0, false, true}, {1, false, true}, {2, false, true}};

    // The pointer is dereferenced right after the switch, so a new WordFamily value needs its own
    // case here.
    const std::vector<WordPlan>* plan = nullptr;
    switch (family) {
        case WordFamily::Move:
            plan = metric ? &kMoveMetric : polar ? &kMoveInchPolar : &kMoveInch;
            break;
        case WordFamily::Arc:
            plan = metric ? &kArcMetric : polar ? &kArcInchPolar : &kArcInch;
            break;
        case WordFamily::Cycle:
            plan = metric ? &kCycleMetric : polar ? &kCycleInchPolar : &kCycleInch;
            break;
        case WordFamily::ReferenceReturn:
            plan = metric ? &kReturnMetric : polar ? &kReturnInchPolar : &kReturnInch;
            break;
    }
    // Only copied words can need storage of their own: new ones start at
    // their initial state.
    const auto copied = std::count_if(plan->begin(), plan->end(), [](const WordPlan& word) { return word.copy; });
    // The count is 3 for a move or an arc, 6 for a cycle and 0 for a reference return.
    instruction.Words().Reserve(static_cast<int>(copied));
    for (const WordPlan& word : *plan) AttachPlannedWord(instruction, word, current, plane);
}

// Works once per change: the first instruction to pass takes the mark and resets the program's
// flag, so later instructions return at the top until the flag is set again.
void CoordinateChangeStep(CGCProgram& program, CGCInstruction& instruction) {
    if (!program.CoordinateChange()) return;
    instruction.SetZeroChangeMark(true);
    program.SetCoordinateChange(false);
    instruction.ClearProgrammedAxes();
}

// Hands over the compensation code and amount in force at this moment, so the step must run after
// the program's modal state has taken in the codes that should count for this instruction.
void RadiusCompensationStep(CGCProgram& program, CGCInstruction& instruction) {
    instruction.SetCompensation(program.ModalValue(InstructionRadiusCompensation),
                                program.CompensationAmount(InstructionRadiusCompensation));
}

// Makes the instruction the current one and finishes it with the block's data. The plane is set
// before the pending words are applied, so ApplyPendingWords receives an instruction that already
// has its plane.
void MotionBookkeeping(DispatchContext& context, CGCInstruction& instruction, bool blockInstruction) {
    context.program.SetMotionCode(&context.entry);
    *context.current = &instruction;
    // Both context slots take just the address, so the instruction has to stay alive as long as
    // they are followed. An instruction that is not the block's own leaves the second slot as it
    // was.
    if (blockInstruction) *context.blockInstruction = &instruction;
    instruction.SetPlane(context.block.Plane());
    context.block.ApplyPendingWords(instruction);
}

}  // namespace lomdrak
