#pragma once
// Small pattern helpers over program text, shared by the block, program and
// macro code.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lomdrak {

// The first N word ("N" or "n" and 1 to 5 digits at a word start, with the
// blanks after it) anywhere in text: its number, with position advanced by
// the match's length less one; 0 and position unchanged when there is none.
int FindNWord(std::wstring_view text, int& position);

// The parts of the last of the successive matches of
// ([A-Za-z]+)(\s*)([\[*#A-Za-z0-9+\-/.=\]]+)? in text, as a jump statement
// is taken apart: the keyword, the blanks after it and the operand (empty
// when none follows); nullopt when the text holds no letter.
struct KeywordOperand {
    std::wstring keyword;
    std::wstring blanks;
    std::wstring operand;
};
std::optional<KeywordOperand> LastKeywordOperand(std::wstring_view text);

// Number of "[" less number of "]".
int BracketBalance(std::wstring_view text);

// Appends every maximal run of ASCII letters, in order.
void SplitLetterRuns(std::wstring_view text, std::vector<std::wstring>& runs);

}  // namespace lomdrak
