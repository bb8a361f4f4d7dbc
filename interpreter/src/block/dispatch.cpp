// CGCBlock::Dispatch: a code word's rule entry chooses the handler of its
// group.
#include "block/block.h"
#include "block/dispatch_handlers.h"
#include "block/dispatch_hooks.h"
#include "program/program.h"
#include "rules/rule_table.h"

namespace {

// Groups of the code rule table.
constexpr short kGroupNone = -1;
constexpr short kGroupNonModal = 0;
constexpr short kGroupMotion = 1;
constexpr short kGroupCannedCycle = 9;
constexpr short kGroupAddress = 98;
constexpr short kGroupMCode = 100;

}  // namespace

// The rule entry found, not the word itself, decides the handler. A block that collects macro
// arguments searches the macro rules, any other block the code rules.
int CGCBlock::Dispatch(std::wstring& line, const std::wstring& word, int& position,
                       CGCInstruction** blockInstruction, CGCInstruction** current, CGCInstruction* currentAtStart) {
    if (macroArguments_) {
        // A macro call's argument is named by its letter alone: M5 is the
        // argument M, not the code M05.
        const lomdrak::RuleTable& rules = program_->MacroRules();
        const lomdrak::RuleEntry& argument = rules.Find(word.substr(0, 1));
        // The letter alone counts only if it is an address of group 98. For M5 the key is "M"; if
        // that entry has another group, the whole word "M5" is looked up in the same rules.
        const lomdrak::RuleEntry& entry = argument.group == kGroupAddress ? argument : rules.Find(word);
        return DispatchEntry(line, word, entry, position, blockInstruction, current, currentAtStart, false);
    }
    return DispatchEntry(line, word, program_->CodeRules().Find(word), position, blockInstruction, current,
                         currentAtStart, false);
}

int CGCBlock::DispatchEntry(std::wstring& line, const std::wstring& word, const lomdrak::RuleEntry& entry,
                            int& position, CGCInstruction** blockInstruction, CGCInstruction** current,
                            CGCInstruction* currentAtStart, bool repeat) {
    // The context refers to the caller's line, position and instruction pointers instead of
    // copying them, so what a handler changes reaches the caller.
    lomdrak::DispatchContext context{*this,          *program_, line,    position,      word,
                                     entry,          blockInstruction,   current, currentAtStart};
    switch (entry.group) {
        case kGroupNone:
            lomdrak::AddNotSupportedError(context);
            return 0;
        case kGroupNonModal:
            return entry.movable ? lomdrak::DispatchReferenceReturn(context) : lomdrak::DispatchNonModal(context);
        case kGroupMotion:
            return lomdrak::DispatchMotion(context);
        case kGroupCannedCycle:
            // The canned cycle is the one handler that depends on repeat; Dispatch passes false,
            // because there a code word was written.
            return lomdrak::DispatchCannedCycle(context, repeat);
        case kGroupAddress:
            return lomdrak::DispatchAddressCode(context);
        case kGroupMCode:
            return lomdrak::DispatchMCode(context);
        // Groups without a case above, such as 2 for the plane, end here; DispatchModal ignores a
        // group it does not know.
        default:
            return lomdrak::DispatchModal(context);
    }
}
