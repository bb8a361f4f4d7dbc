#pragma once
// One level of a macro expression: operands joined by + - * / with the
// usual precedence, evaluated left to right. Bracket groups and function
// calls are operands whose inner texts are evaluated one level deeper.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace lomdrak {

class MacroEvaluator;

class ExpressionReader {
public:
    ExpressionReader(std::wstring_view text, MacroEvaluator& evaluator);

    // The value, or nullopt once an error has been appended.
    std::optional<double> Read();

private:
    std::optional<double> Sum();
    std::optional<double> Product();
    std::optional<double> Signed();
    std::optional<double> Operand();
    std::optional<double> Number();
    std::optional<double> Bracket();
    std::optional<double> Function();
    std::optional<double> Variable();

    bool Failed() const;
    std::optional<double> Fail(std::wstring error);
    // The value, unless it is no longer a finite number.
    std::optional<double> Finite(double value);
    // The next character that is not a blank, or 0 at the end.
    wchar_t Peek();

    std::wstring_view text_;
    MacroEvaluator& evaluator_;
    std::size_t position_ = 0;
    std::size_t errorMark_;
};

}  // namespace lomdrak
