#pragma once
// The two operands of a macro expression that hold text of their own: a
// bracket group ([#1+2]) and a function call (SIN[30], ATAN[1]/[2]).
#include <cstddef>
#include <memory>
#include <string_view>

#include "macro/macro_functions.h"

namespace lomdrak {

class MacroEvaluator;

class CExpression {
public:
    virtual ~CExpression() = default;
    // Reads what opens at position and moves position behind it. Here: the
    // bracket group opening there, evaluated into value; returns none. An
    // error is appended to the evaluator's list.
    virtual std::unique_ptr<CFunction> Parse(std::wstring_view text, std::size_t& position, double& value,
                                             MacroEvaluator& evaluator) const;
};

class CExpressionFuncs final : public CExpression {
public:
    // Reads the function word at position (resolved through the macro rule
    // table) and its arguments; returns the function, or none with an error
    // appended. value is not touched: the caller computes the function.
    std::unique_ptr<CFunction> Parse(std::wstring_view text, std::size_t& position, double& value,
                                     MacroEvaluator& evaluator) const override;
};

}  // namespace lomdrak
