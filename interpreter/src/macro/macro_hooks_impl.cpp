// The block's macro hooks, answered by the macro evaluator.
#include "block/macro_hooks.h"

#include "macro/macro_evaluator.h"

namespace lomdrak {

// The evaluator is a temporary built for this one call and gone at its end, so whatever must
// outlast the call goes through program and errors.
double MacroEvaluate(std::wstring_view text, CGCProgram& program, ErrorList& errors) {
    return MacroEvaluator(program, errors).Evaluate(text);
}

// A result of 1 or more is a GOTO target; error, false condition and finished THEN are negative
// codes, so test the sign before jumping.
int MacroExecuteIf(std::wstring_view line, CGCProgram& program, ErrorList& errors) {
    return MacroEvaluator(program, errors).ExecuteIf(line);
}

int MacroExecuteAssignments(std::wstring_view text, CGCProgram& program, ErrorList& errors) {
    return MacroEvaluator(program, errors).ExecuteAssignments(text);
}

int MacroParseWhile(std::wstring_view line, int& loopNumber, CGCProgram& program, ErrorList& errors) {
    return MacroEvaluator(program, errors).ParseWhile(line, loopNumber);
}

int MacroParseEnd(std::wstring_view line, int& number, CGCProgram& program, ErrorList& errors) {
    return MacroEvaluator(program, errors).ParseEnd(line, number);
}

}  // namespace lomdrak
