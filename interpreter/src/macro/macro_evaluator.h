#pragma once
// The macro language of NC programs: expressions (numbers, variables #n and
// Pn, bracket groups, the four operators and the functions of the macro rule
// table), conditions, and the statements IF, WHILE, END and assignments.
//
// An evaluator is made on the stack for each use with the program being
// parsed (its variables and rules) and the error list of the block being
// parsed; every failure appends a text to that list and nothing throws.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CGCProgram;

namespace lomdrak {

using ErrorList = std::vector<std::wstring>;

// Statement results besides jump targets and loop numbers.
namespace macro_result {
inline constexpr int kNothing = 0;
inline constexpr int kError = -2;
inline constexpr int kIfFalse = -3;
inline constexpr int kThenDone = -4;
inline constexpr int kAssignmentsDone = 100;
}  // namespace macro_result

class MacroEvaluator {
public:
    MacroEvaluator(CGCProgram& program, ErrorList& errors) : program_(program), errors_(errors) {}
    MacroEvaluator(const MacroEvaluator&) = delete;
    MacroEvaluator& operator=(const MacroEvaluator&) = delete;

    // The value of an expression; 0.0 after an error. An empty text is 0.
    double Evaluate(std::wstring_view text);
    // A condition with its brackets ("[#1 GT 0 AND #2 LT 5]"): 1 true,
    // 0 false, -1 error.
    int EvaluateCondition(std::wstring_view text);
    // The IF statement of a whole line: the N number to jump to (0: none),
    // or macro_result kError, kIfFalse or kThenDone.
    int ExecuteIf(std::wstring_view line);
    // "#1=5,#2=#1*2" from the statement's start: kAssignmentsDone, or kError
    // as soon as one assignment failed.
    int ExecuteAssignments(std::wstring_view text);
    // A WHILE line: the loop number when the condition holds, kError
    // otherwise; loopNumber receives the loop number (also for a false
    // condition), kError after an error in the condition, and stays as it
    // was when the line is no WHILE statement.
    int ParseWhile(std::wstring_view line, int& loopNumber);
    // An END line: its loop number, also written to number; kError (in both)
    // when the line holds no loop number.
    int ParseEnd(std::wstring_view line, int& number);

    // The name of the variable that #[expression] or P[expression] reads
    // or writes: sign and the value rounded to a whole number ("#-1" for
    // -1, which no variable has).
    static std::wstring ComputedVariableName(wchar_t sign, double number);

    // At least two characters, "#" and then digits only.
    static bool IsVariableText(std::wstring_view text);

    // --- for the parts of the language ---
    CGCProgram& Program() const { return program_; }
    ErrorList& Errors() const { return errors_; }
    void AddError(std::wstring text) { errors_.push_back(std::move(text)); }
    // A text nested in another (bracket contents, a function argument, an
    // operand of a condition); nullopt after an error.
    std::optional<double> EvaluateNested(std::wstring_view text);
    // The value of variable #n or Pn, written as name; nullopt (with an
    // error) when the variable does not exist.
    std::optional<double> ReadVariable(std::wstring_view name);
    // Sets a variable by name from a text (the text as written is kept) or
    // from a value; false (with an error) when it does not exist.
    bool WriteVariableText(std::wstring_view name, std::wstring_view text);
    bool WriteVariable(std::wstring_view name, double value);

    // Guards the depth of nested brackets and conditions, so that a hostile
    // line cannot exhaust the stack. Entered() is false (with an error) past
    // the limit.
    class Nesting {
    public:
        explicit Nesting(MacroEvaluator& evaluator);
        ~Nesting();
        Nesting(const Nesting&) = delete;
        Nesting& operator=(const Nesting&) = delete;
        bool Entered() const { return entered_; }

    private:
        MacroEvaluator& evaluator_;
        bool entered_;
    };
    static constexpr int kMaxNesting = 64;

private:
    // The variable name the left side of an assignment ends with ("#12",
    // "P3", or "#[expression]" computed); empty when it names none, nullopt
    // (with an error) when it names one that cannot exist.
    std::optional<std::wstring> AssignmentTarget(std::wstring_view left);
    // The number of a variable name, nullopt (with an error) when there is
    // no such variable.
    std::optional<int> ExistingVariable(std::wstring_view name);

    CGCProgram& program_;
    ErrorList& errors_;
    int depth_ = 0;
};

}  // namespace lomdrak
