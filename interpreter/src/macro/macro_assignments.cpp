// Assignment lists: "#1=5,#2=#1*2", "P3=1.50", "#1 = #2 + 1".
#include "dimension/decimal_point.h"
#include "macro/macro_errors.h"
#include "macro/macro_evaluator.h"
#include "macro/macro_text.h"

namespace lomdrak {

namespace {

// The variable name ("#12", "P3") that ends right before end (blanks
// skipped); empty when there is none.
std::wstring_view NameBefore(std::wstring_view text, std::size_t end) {
    while (end > 0 && macro_text::IsBlank(text[end - 1])) --end;
    std::size_t start = end;
    while (start > 0 && macro_text::IsDigit(text[start - 1])) --start;
    if (start == end || start == 0) return {};
    const wchar_t sign = text[start - 1];
    if (sign != L'#' && sign != L'P') return {};
    return text.substr(start - 1, end - start + 1);
}

// The expression of a computed name ("#[#1+2]", "P[3]") that ends the
// text, with its sign; empty when the text ends otherwise.
std::wstring_view ComputedNameAtEnd(std::wstring_view text, wchar_t& sign) {
    text = macro_text::Trim(text);
    if (text.empty() || text.back() != L']') return {};
    for (std::size_t open = text.find(L'['); open != macro_text::npos; open = text.find(L'[', open + 1)) {
        if (open == 0 || (text[open - 1] != L'#' && text[open - 1] != L'P')) continue;
        if (macro_text::MatchingBracket(text, open) != text.size() - 1) continue;
        sign = text[open - 1];
        return text.substr(open);
    }
    return {};
}

}  // namespace

std::optional<std::wstring> MacroEvaluator::AssignmentTarget(std::wstring_view left) {
    if (const std::wstring_view name = NameBefore(left, left.size()); !name.empty()) return std::wstring(name);
    wchar_t sign = L'#';
    if (const std::wstring_view expression = ComputedNameAtEnd(left, sign); !expression.empty()) {
        const std::optional<double> number = EvaluateNested(expression);
        if (!number) return std::nullopt;
        return ComputedVariableName(sign, *number);
    }
    // Something that names no variable (#-1, #1.5, #): an error, not an
    // assignment silently passed over.
    if (const std::size_t hash = left.rfind(L'#'); hash != macro_text::npos) {
        AddError(macro_errors::WithWord(macro_errors::kNoVariable, macro_text::Trim(left.substr(hash))));
        return std::nullopt;
    }
    return std::wstring{};
}

int MacroEvaluator::ExecuteAssignments(std::wstring_view text) {
    using namespace macro_result;
    const std::size_t mark = errors_.size();
    const std::wstring_view statement = macro_text::WithoutComment(text);
    std::size_t start = 0;
    while (start <= statement.size()) {
        std::size_t comma = statement.find(L',', start);
        if (comma == macro_text::npos) comma = statement.size();
        const std::wstring_view part = statement.substr(start, comma - start);
        start = comma + 1;

        // A part that is no assignment is passed over.
        const std::size_t equals = part.find(L'=');
        if (equals == macro_text::npos) continue;
        const std::optional<std::wstring> target = AssignmentTarget(part.substr(0, equals));
        if (!target) return kError;
        const std::wstring& name = *target;
        const std::wstring_view value = macro_text::Trim(part.substr(equals + 1));
        if (name.empty() || value.empty()) continue;

        // A plain number keeps the text as written (1.50); anything else is
        // evaluated.
        if (macro_text::IsPlainNumber(value)) {
            if (IsTooLargeNumber(value)) {
                AddError(macro_errors::Text(macro_errors::kOverflow));
                return kError;
            }
            WriteVariableText(name, value);
        } else {
            const std::optional<double> number = EvaluateNested(value);
            if (number) WriteVariable(name, *number != 0.0 ? *number : 0.0);
        }
        if (errors_.size() > mark) return kError;
    }
    return kAssignmentsDone;
}

}  // namespace lomdrak
