/*
 * Evaluates expression texts by giving them to an ExpressionReader, together with this evaluator
 * for the nested parts. Those nested calls share depth_, which a Nesting guard on the stack raises
 * for the duration of one level.
 */
#include "macro/macro_evaluator.h"

#include "macro/expression_reader.h"
#include "macro/macro_errors.h"
#include "macro/macro_text.h"

namespace lomdrak {

MacroEvaluator::Nesting::Nesting(MacroEvaluator& evaluator) : evaluator_(evaluator) {
    // Only the innermost level fails; the levels around it fail with it.
    entered_ = evaluator_.depth_ < kMaxNesting;
    if (entered_) {
        ++evaluator_.depth_;
    } else {
        evaluator_.AddError(macro_errors::Text(macro_errors::kTooDeep));
    }
}

MacroEvaluator::Nesting::~Nesting() {
    // A refused guard never raised depth_; lowering it anyway would let later texts nest past the
    // limit.
    if (entered_) --evaluator_.depth_;
}

double MacroEvaluator::Evaluate(std::wstring_view text) {
    const std::optional<double> value = EvaluateNested(text);
    // No "-0" reaches a variable's text.
    return value && *value != 0.0 ? *value : 0.0;
}

std::optional<double> MacroEvaluator::EvaluateNested(std::wstring_view text) {
    const Nesting nesting(*this);
    if (!nesting.Entered()) return std::nullopt;
    return ExpressionReader(text, *this).Read();
}

bool MacroEvaluator::IsVariableText(std::wstring_view text) {
    if (text.size() < 2 || text[0] != L'#') return false;
    return macro_text::DigitRunEnd(text, 1) == text.size();
}

}  // namespace lomdrak
