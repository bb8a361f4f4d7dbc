/*
 * Reads the two loop statements and reports the loop number both as the result and through a
 * reference. MacroEvaluator's ParseWhile and ParseEnd each make a short-lived reader and pass
 * themselves in, so that the reader can add errors to them and, for WHILE, have the condition
 * evaluated. The syntax is checked before the condition is evaluated. No loop state is kept
 * between calls.
 */
#include "macro/macro_loop.h"

#include "macro/macro_errors.h"
#include "macro/macro_evaluator.h"
#include "macro/macro_text.h"

namespace lomdrak {

using macro_text::npos;
using macro_result::kError;

int CLoop::Parse(std::wstring_view line, int& loopNumber, MacroEvaluator& evaluator) const {
    const std::wstring_view text = macro_text::WithoutComment(line);
    const std::size_t open = text.find(L'[');
    // No "]" at all behind the "[" means no WHILE statement; one that leaves the group open, as in
    // "WHILE [[#1] DO 1", passes here and is reported below as a missing right bracket.
    if (open == npos || open == 0 || text.find(L']', open) == npos) {
        evaluator.AddError(macro_errors::Text(macro_errors::kWhileError));
        return kError;
    }
    const std::size_t close = macro_text::MatchingBracket(text, open);
    if (close == npos) {
        evaluator.AddError(macro_errors::Text(macro_errors::kMissingRightBracket));
        loopNumber = kError;
        return kError;
    }
    // Between the condition and the loop number: letters and blanks holding
    // DO.
    std::size_t wordEnd = close + 1;
    // For "WHILE [#1 LT 5] DO 2" this passes over " DO " and stops at the 2, where the loop number
    // is read.
    while (wordEnd < text.size() && (macro_text::IsLetter(text[wordEnd]) || macro_text::IsBlank(text[wordEnd]))) {
        ++wordEnd;
    }
    if (wordEnd < text.size() && text[wordEnd] == L']') {
        evaluator.AddError(macro_errors::Text(macro_errors::kMissingLeftBracket));
        loopNumber = kError;
        return kError;
    }
    const std::size_t digitsEnd = macro_text::DigitRunEnd(text, wordEnd);
    const std::optional<int> number = macro_text::DigitsValue(text.substr(wordEnd, digitsEnd - wordEnd));
    // A digit directly behind the "]" leaves no room for DO; number is empty when digits are
    // missing or exceed an int.
    if (wordEnd == close + 1 || !number) {
        evaluator.AddError(macro_errors::Text(macro_errors::kWhileError));
        return kError;
    }
    const std::wstring_view word = text.substr(close + 1, wordEnd - close - 1);
    if (word.find(L"DO") == npos) {
        evaluator.AddError(macro_errors::SyntaxError(word));
        return kError;
    }
    const int holds = evaluator.EvaluateCondition(text.substr(open, close + 1 - open));
    if (holds < 0) {
        loopNumber = kError;
        return kError;
    }
    loopNumber = *number;
    // A false condition shares its result with an error, but adds none here and has already set
    // loopNumber, so the loop can still be identified.
    return holds == 1 ? *number : kError;
}

int CEnd::Parse(std::wstring_view line, int& loopNumber, MacroEvaluator& evaluator) const {
    // The keyword is the first word of two or more letters (N10 END 1); its
    // number follows it.
    const std::wstring_view text = macro_text::WithoutComment(line);
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t end = macro_text::LetterRunEnd(text, i);
        // In "N10 END 1" the single N is passed over, then END is taken and i stops right behind
        // it. Without such a word i reaches the end of the text, no digits are found and the END
        // error follows.
        if (end - i >= 2) {
            i = end;
            break;
        }
        // A character that is no letter gives an empty run, so i must move on by one or the loop
        // would never end.
        i = end > i ? end : i + 1;
    }
    const std::size_t digits = macro_text::SkipBlanks(text, i);
    const std::size_t digitsEnd = macro_text::DigitRunEnd(text, digits);
    const std::optional<int> number = macro_text::DigitsValue(text.substr(digits, digitsEnd - digits));
    if (!number) {
        evaluator.AddError(macro_errors::Text(macro_errors::kEndError));
        loopNumber = kError;
        return kError;
    }
    loopNumber = *number;
    return *number;
}

int MacroEvaluator::ParseWhile(std::wstring_view line, int& loopNumber) {
    return CLoop().Parse(line, loopNumber, *this);
}

int MacroEvaluator::ParseEnd(std::wstring_view line, int& number) { return CEnd().Parse(line, number, *this); }

}  // namespace lomdrak
