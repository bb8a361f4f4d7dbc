// Macro variables by name: #0 to #32 are the program's locals, higher
// numbers rows of the macro variable table. A number the table has no row
// for is a program error, never a read or write beyond the table.
#include "macro/macro_errors.h"
#include "macro/macro_evaluator.h"
#include "macro/macro_text.h"
#include "program/program.h"

#include <cmath>
#include <cwchar>

namespace lomdrak {

std::wstring MacroEvaluator::ComputedVariableName(wchar_t sign, double number) {
    const double whole = std::round(number);
    if (std::fabs(whole) < 1e15) return std::wstring(1, sign) + std::to_wstring(static_cast<long long>(whole));
    // Far beyond any table, and too long to write out digit by digit.
    wchar_t text[32];
    std::swprintf(text, 32, L"%g", whole);
    return std::wstring(1, sign) + text;
}

std::optional<int> MacroEvaluator::ExistingVariable(std::wstring_view name) {
    const std::optional<int> number = name.empty() ? std::nullopt : macro_text::DigitsValue(name.substr(1));
    if (number && program_.Variable(*number).has_value()) return number;
    AddError(macro_errors::WithWord(macro_errors::kNoVariable, name));
    return std::nullopt;
}

std::optional<double> MacroEvaluator::ReadVariable(std::wstring_view name) {
    const std::optional<int> number = ExistingVariable(name);
    if (!number) return std::nullopt;
    return program_.Variable(*number);
}

bool MacroEvaluator::WriteVariableText(std::wstring_view name, std::wstring_view text) {
    const std::optional<int> number = ExistingVariable(name);
    if (!number) return false;
    if (program_.SetVariableText(*number, std::wstring(text))) return true;
    AddError(macro_errors::WithWord(macro_errors::kNoVariable, name));
    return false;
}

bool MacroEvaluator::WriteVariable(std::wstring_view name, double value) {
    const std::optional<int> number = ExistingVariable(name);
    if (!number) return false;
    if (program_.SetVariable(*number, value)) return true;
    AddError(macro_errors::WithWord(macro_errors::kNoVariable, name));
    return false;
}

}  // namespace lomdrak
