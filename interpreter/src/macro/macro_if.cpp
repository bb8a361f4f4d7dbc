// IF [condition] GOTO n (also GO n), IF [condition] THEN assignments.
#include "macro/macro_errors.h"
#include "macro/macro_evaluator.h"
#include "macro/macro_text.h"

#include <cmath>
#include <climits>

namespace lomdrak {

namespace {

using macro_text::npos;

// The first "[" that a keyword stands before (blanks between allowed); npos
// when there is none. keywordStart receives where the keyword begins.
std::size_t ConditionOpen(std::wstring_view text, std::size_t& keywordStart) {
    for (std::size_t open = text.find(L'['); open != npos; open = text.find(L'[', open + 1)) {
        std::size_t end = open;
        while (end > 0 && macro_text::IsBlank(text[end - 1])) --end;
        std::size_t start = end;
        while (start > 0 && macro_text::IsLetter(text[start - 1])) --start;
        if (start < end) {
            keywordStart = start;
            return open;
        }
    }
    return npos;
}

// The jump target behind GOTO: one expression, which holds blanks only
// inside brackets; what follows it in the line is no part of the statement.
std::wstring_view JumpTarget(std::wstring_view text, std::size_t position) {
    const std::size_t start = macro_text::SkipBlanks(text, position);
    static constexpr std::wstring_view kExpressionCharacters = L"[]*#+-/.=";
    int depth = 0;
    std::size_t end = start;
    for (; end < text.size(); ++end) {
        const wchar_t c = text[end];
        if (c == L'[') ++depth;
        if (c == L']') --depth;
        const bool belongs = macro_text::IsLetter(c) || macro_text::IsDigit(c) ||
                             kExpressionCharacters.find(c) != npos || (depth > 0 && macro_text::IsBlank(c));
        if (!belongs) break;
    }
    return text.substr(start, end - start);
}

}  // namespace

int MacroEvaluator::ExecuteIf(std::wstring_view line) {
    using namespace macro_result;
    const std::size_t mark = errors_.size();
    const std::wstring_view text = macro_text::WithoutComment(line);

    std::size_t keywordStart = 0;
    const std::size_t open = ConditionOpen(text, keywordStart);
    const std::size_t close = open == npos ? npos : macro_text::MatchingBracket(text, open);
    if (open == npos || text.find(L']', open) == npos) {
        AddError(macro_errors::Text(macro_errors::kIfError));
        return kError;
    }
    if (close == npos) {
        AddError(macro_errors::Text(macro_errors::kMissingRightBracket));
        return kError;
    }
    const std::wstring_view keyword = macro_text::Trim(text.substr(keywordStart, open - keywordStart));
    const std::wstring_view condition = text.substr(open, close + 1 - open);

    const std::size_t actionStart = macro_text::SkipBlanks(text, close + 1);
    if (actionStart < text.size() && text[actionStart] == L']') {
        AddError(macro_errors::Text(macro_errors::kMissingLeftBracket));
        return kError;
    }
    const std::size_t actionEnd = macro_text::LetterRunEnd(text, actionStart);
    if (actionEnd == actionStart) {
        AddError(macro_errors::Text(macro_errors::kIfError));
        return kError;
    }
    const std::wstring_view action = text.substr(actionStart, actionEnd - actionStart);
    if (action != L"GOTO" && action != L"GO" && action != L"THEN") {
        AddError(macro_errors::SyntaxError(action));
        return kError;
    }
    // THEN assigns up to the end of the statement (THEN #2 = #1 + 5).
    const std::wstring_view target =
        action == L"THEN" ? macro_text::Trim(text.substr(actionEnd)) : JumpTarget(text, actionEnd);
    if (target.empty()) {
        AddError(macro_errors::MissingTarget(action));
        return kError;
    }
    if (keyword != L"IF") {
        AddError(macro_errors::SyntaxError(keyword));
        return kError;
    }

    const int holds = EvaluateCondition(condition);
    if (holds < 0) return kError;
    if (holds == 0) return kIfFalse;
    if (action == L"THEN") {
        if (ExecuteAssignments(target) == kError || errors_.size() > mark) return kError;
        return kThenDone;
    }
    const std::optional<double> value = EvaluateNested(target);
    if (!value) return kError;
    // A target below 1 names no line (N numbers start at 1), and a negative
    // one must not pass for one of the statement results (-2, -3, -4).
    const double whole = std::trunc(*value);
    if (whole < 1.0) {
        AddError(macro_errors::MissingTarget(action));
        return kError;
    }
    return whole >= static_cast<double>(INT_MAX) ? INT_MAX : static_cast<int>(whole);
}

}  // namespace lomdrak
