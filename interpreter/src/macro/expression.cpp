/*
 * Reads the bracketed operands of a macro expression from a text and a position. CExpression
 * evaluates a bracket group at once through the evaluator, while CExpressionFuncs only builds a
 * function object with its argument texts, to be computed by the caller. Both report failure by
 * adding to the evaluator's errors, and both move the position behind what they read on success.
 */
#include "macro/expression.h"

#include "macro/macro_errors.h"
#include "macro/macro_evaluator.h"
#include "macro/macro_text.h"
#include "program/program.h"
#include "rules/rule_table.h"

#include <cwctype>
#include <string>

namespace lomdrak {

using macro_text::npos;

std::unique_ptr<CFunction> CExpression::Parse(std::wstring_view text, std::size_t& position, double& value,
                                              MacroEvaluator& evaluator) const {
    // position must be at the opening bracket, which the substring below leaves out.
    const std::size_t close = macro_text::MatchingBracket(text, position);
    if (close == npos) {
        evaluator.AddError(macro_errors::Text(macro_errors::kMissingRightBracket));
        return nullptr;
    }
    const std::wstring_view inner = macro_text::Trim(text.substr(position + 1, close - position - 1));
    // A failed evaluation leaves value as it was, so the caller has to look at the error list, not
    // at value or the null return.
    if (const std::optional<double> result = evaluator.EvaluateNested(inner)) value = *result;
    position = close + 1;
    return nullptr;
}

std::unique_ptr<CFunction> CExpressionFuncs::Parse(std::wstring_view text, std::size_t& position, double&,
                                                   MacroEvaluator& evaluator) const {
    const std::size_t wordEnd = macro_text::LetterRunEnd(text, position);
    std::wstring word(text.substr(position, wordEnd - position));
    for (wchar_t& c : word) c = static_cast<wchar_t>(std::towupper(c));

    // A prefix is enough: the first entry in file order beginning with it.
    const RuleTable& rules = evaluator.Program().MacroRules();
    // Two lookups: the prefix gives a codename, and the codename gives the entry.
    const RuleEntry& entry = rules.Find(rules.FindByPrefix(word).codename);
    // A single letter is refused even if an entry begins with it, and so is an entry of another
    // group.
    if (word.size() < 2 || entry.IsEmpty() || entry.group != kMacroFunctionGroup) {
        evaluator.AddError(macro_errors::WithWord(macro_errors::kInvalidKey, word));
        return nullptr;
    }
    std::unique_ptr<CFunction> function = MakeMacroFunction(entry.globalname);
    if (function == nullptr) {
        evaluator.AddError(macro_errors::WithWord(macro_errors::kInvalidKey, word));
        return nullptr;
    }
    function->SetName(word);

    const std::size_t open = macro_text::SkipBlanks(text, wordEnd);
    const std::size_t close = open < text.size() && text[open] == L'[' ? macro_text::MatchingBracket(text, open) : npos;
    if (close == npos) {
        evaluator.AddError(macro_errors::Text(macro_errors::kMissingArguments));
        return nullptr;
    }
    // The argument keeps its brackets: SIN[30] passes "[30]".
    function->AddArgument(text.substr(open, close + 1 - open));
    position = close + 1;

    if (entry.globalname == kAtanGlobalname) {
        // The two-argument form ATAN[a]/[b]; a "/" followed by anything but a
        // bracket group is a division of ATAN[a].
        const std::size_t slash = macro_text::SkipBlanks(text, position);
        // For ATAN[1]/[2] the second argument is "[2]" and position ends behind it. For ATAN[1]/2
        // position stays at the "/", which the caller then reads as a division.
        if (slash < text.size() && text[slash] == L'/') {
            const std::size_t second = macro_text::SkipBlanks(text, slash + 1);
            if (second < text.size() && text[second] == L'[') {
                const std::size_t secondClose = macro_text::MatchingBracket(text, second);
                if (secondClose == npos) {
                    evaluator.AddError(macro_errors::Text(macro_errors::kMissingArguments));
                    return nullptr;
                }
                function->AddArgument(text.substr(second, secondClose + 1 - second));
                position = secondClose + 1;
            }
        }
    }
    return function;
}

}  // namespace lomdrak
