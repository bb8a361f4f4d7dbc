#pragma once
// What one code word's handler works on: the block and its line, the word
// with its rule entry, and the instruction pointers of the block and the
// program.
#include <string>

class CGCBlock;
class CGCInstruction;
class CGCProgram;

namespace lomdrak {

struct RuleEntry;

struct DispatchContext {
    CGCBlock& block;
    CGCProgram& program;
    std::wstring& line;
    // The block's scan position; a handler that reads the rest of the line
    // moves it to the end.
    int& position;
    // The code word, letter and value.
    const std::wstring& word;
    const RuleEntry& entry;
    // The instruction later words of the block set; null until one is made.
    CGCInstruction** blockInstruction;
    // The program's current instruction (the last motion), the previous
    // instruction of every new motion.
    CGCInstruction** current;
    // The current instruction as it was when the block began.
    CGCInstruction* currentAtStart;
};

// The error of a code word the dialect or this build does not support.
void AddNotSupportedError(DispatchContext& context);

// The code number of a word or codename: the text behind its letter.
std::wstring CodeNumberText(const std::wstring& codename);

// The value of a letter searched in the line: from the letter's first
// occurrence, digits and "." (and an expression in "#", signs, operators or
// brackets). expression tells whether it holds one. Empty when the letter
// is not in the line.
std::wstring SearchLetterValue(const std::wstring& line, wchar_t letter, bool* expression = nullptr);

}  // namespace lomdrak
