#pragma once
// The loop statements: WHILE [condition] DO n and END n. Loops themselves
// are run by the program; these only read a line and report.
#include <string_view>

namespace lomdrak {

class MacroEvaluator;

class CLoop {
public:
    virtual ~CLoop() = default;
    // A WHILE line: the loop number when the condition holds, -2 otherwise.
    // loopNumber gets the loop number (also for a false condition), -2 after
    // an error in the condition, and stays as it was when the line is no
    // WHILE statement.
    virtual int Parse(std::wstring_view line, int& loopNumber, MacroEvaluator& evaluator) const;
};

class CEnd final : public CLoop {
public:
    // An END line: its loop number, also written to loopNumber; -2 in both
    // (with an error) when the line holds none.
    int Parse(std::wstring_view line, int& loopNumber, MacroEvaluator& evaluator) const override;
};

}  // namespace lomdrak
