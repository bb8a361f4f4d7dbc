#pragma once
// What a block needs of the macro language: the evaluator of expressions
// (word values, conditions, jump targets) and the statements IF, WHILE, END
// and assignments. Errors are appended, as texts, to the block's error list.
// The macro evaluator (src/macro) answers them.
#include <string>
#include <string_view>
#include <vector>

class CGCProgram;

namespace lomdrak {

using ErrorList = std::vector<std::wstring>;

// Statement results besides jump targets and loop numbers.
inline constexpr int kAssignmentsDone = 100;

double MacroEvaluate(std::wstring_view text, CGCProgram& program, ErrorList& errors);
// The IF statement of a whole line: the N number to jump to, -2 (error),
// -3 (condition false) or -4 (THEN assignments done).
int MacroExecuteIf(std::wstring_view line, CGCProgram& program, ErrorList& errors);
// An assignment list ("#1=5,#2=#1*2"): kAssignmentsDone, or -2 after an
// error.
int MacroExecuteAssignments(std::wstring_view text, CGCProgram& program, ErrorList& errors);
// A WHILE line: the loop number when the condition holds, -2 otherwise;
// loopNumber receives the loop number (-2 after a condition error) and stays
// untouched when the line is no WHILE statement.
int MacroParseWhile(std::wstring_view line, int& loopNumber, CGCProgram& program, ErrorList& errors);
// An END line: its loop number, also written to number.
int MacroParseEnd(std::wstring_view line, int& number, CGCProgram& program, ErrorList& errors);

}  // namespace lomdrak
