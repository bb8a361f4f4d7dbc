/*
 * Evaluates a macro expression by recursive descent, without building a tree. Read starts Sum,
 * which calls Product, then Signed, then Operand, so each level binds tighter than the one before
 * it. Operand chooses by the next character between a bracket, a variable, a function and a
 * number. All levels share position_, which moves forward through the text. An empty optional
 * means failure, with the reason in the evaluator's error list, and it is passed up unchanged.
 */
#include "macro/expression_reader.h"

#include "macro/expression.h"
#include "macro/macro_errors.h"
#include "macro/macro_evaluator.h"
#include "macro/macro_text.h"

#include <charconv>
#include <cmath>
#include <string>

namespace lomdrak {

// The evaluator's list may already hold errors. Their number is kept so that Failed() reacts only
// to those added since.
ExpressionReader::ExpressionReader(std::wstring_view text, MacroEvaluator& evaluator)
    : text_(text), evaluator_(evaluator), errorMark_(evaluator.Errors().size()) {}

bool ExpressionReader::Failed() const { return evaluator_.Errors().size() > errorMark_; }

std::optional<double> ExpressionReader::Fail(std::wstring error) {
    evaluator_.AddError(std::move(error));
    return std::nullopt;
}

// Every sum, product and function result passes here, so an infinity or NaN becomes an error
// instead of spreading through later steps.
std::optional<double> ExpressionReader::Finite(double value) {
    if (std::isfinite(value)) return value;
    return Fail(macro_errors::Text(macro_errors::kOverflow));
}

// Also moves position_ over the blanks, so a caller's ++position_ afterwards steps over the very
// character returned.
wchar_t ExpressionReader::Peek() {
    position_ = macro_text::SkipBlanks(text_, position_);
    return position_ < text_.size() ? text_[position_] : L'\0';
}

std::optional<double> ExpressionReader::Read() {
    // Blank text counts as 0, not as an error.
    if (Peek() == L'\0') return 0.0;
    const std::optional<double> value = Sum();
    if (!value) return std::nullopt;
    // Sum stops at the first character it cannot use, so anything left over here is an error, as
    // in "1 2" or "1+2]".
    const wchar_t rest = Peek();
    if (rest == L'\0') return value;
    // Two operands without an operator between them, or a stray character.
    if (rest == L']') return Fail(macro_errors::Text(macro_errors::kMissingLeftBracket));
    return Fail(macro_errors::InvalidInstruction(text_));
}

// Works from left to right: 10-4-3 goes 10, 6, 3. Each right side is a whole Product, so 1+2*3
// adds 1 and 6. A result that is not finite empties value, which ends the loop.
std::optional<double> ExpressionReader::Sum() {
    std::optional<double> value = Product();
    while (value) {
        const wchar_t op = Peek();
        if (op != L'+' && op != L'-') break;
        ++position_;
        const std::optional<double> right = Product();
        if (!right) return std::nullopt;
        value = Finite(op == L'+' ? *value + *right : *value - *right);
    }
    return value;
}

// Division and multiplication rank equally and run from left to right: 12/2*3 is 18.
std::optional<double> ExpressionReader::Product() {
    std::optional<double> value = Signed();
    while (value) {
        const wchar_t op = Peek();
        if (op != L'*' && op != L'/') break;
        ++position_;
        const std::optional<double> right = Signed();
        if (!right) return std::nullopt;
        // Tested before dividing, as Finite would otherwise report the infinity as an overflow.
        if (op == L'/' && *right == 0.0) return Fail(macro_errors::Text(macro_errors::kDivisionByZero));
        value = Finite(op == L'*' ? *value * *right : *value / *right);
    }
    return value;
}

std::optional<double> ExpressionReader::Signed() {
    // Signs may follow any operator: 2*-3 is -6, 2--3 is 5.
    bool negative = false;
    // Each minus flips the sign, so ---1 is -1. The sign belongs to the operand alone and is
    // applied before any multiplication.
    for (wchar_t c = Peek(); c == L'+' || c == L'-'; c = Peek()) {
        if (c == L'-') negative = !negative;
        ++position_;
    }
    const std::optional<double> value = Operand();
    if (!value) return std::nullopt;
    return negative ? -*value : *value;
}

std::optional<double> ExpressionReader::Operand() {
    const wchar_t c = Peek();
    if (c == L'[') return Bracket();
    // Must come before the test for upper-case letters, or P100 would be read as a function word.
    if (c == L'#' || c == L'P') {
        // #[1+2] is the variable whose number the bracket gives (#3).
        if (position_ + 1 < text_.size() && text_[position_ + 1] == L'[') {
            const wchar_t sign = text_[position_];
            // Bracket() expects position_ at the "[", so the sign is kept aside first.
            ++position_;
            const std::optional<double> number = Bracket();
            if (!number) return std::nullopt;
            return evaluator_.ReadVariable(MacroEvaluator::ComputedVariableName(sign, *number));
        }
        return Variable();
    }
    if (macro_text::IsDigit(c) || c == L'.') return Number();
    if (macro_text::IsUpperLetter(c)) return Function();
    // Upper-case letters were dealt with above, so a word starting in lower case ends here and is
    // named in the error.
    if (macro_text::IsLetter(c)) {
        const std::size_t end = macro_text::LetterRunEnd(text_, position_);
        return Fail(macro_errors::WithWord(macro_errors::kInvalidKey, text_.substr(position_, end - position_)));
    }
    if (c == L']') return Fail(macro_errors::Text(macro_errors::kMissingLeftBracket));
    // Nothing where an operand belongs (2*, *3), or a character no
    // expression holds.
    return Fail(macro_errors::InvalidInstruction(text_));
}

std::optional<double> ExpressionReader::Bracket() {
    double value = 0.0;
    // Parse returns null on success too, so only the error list tells whether the group was read.
    CExpression().Parse(text_, position_, value, evaluator_);
    if (Failed()) return std::nullopt;
    return value;
}

std::optional<double> ExpressionReader::Function() {
    double unused = 0.0;
    const std::unique_ptr<CFunction> function = CExpressionFuncs().Parse(text_, position_, unused, evaluator_);
    if (function == nullptr || Failed()) return std::nullopt;
    // Compute returns a plain number and has no other way to signal failure here, hence the second
    // look at the error list.
    const double value = function->Compute(evaluator_);
    if (Failed()) return std::nullopt;
    return Finite(value);
}

std::optional<double> ExpressionReader::Variable() {
    const std::size_t start = position_;
    const std::size_t end = macro_text::DigitRunEnd(text_, start + 1);
    if (end == start + 1) return Fail(macro_errors::InvalidInstruction(text_));
    position_ = end;
    // The name handed over includes its sign, as in "#100".
    return evaluator_.ReadVariable(text_.substr(start, end - start));
}

std::optional<double> ExpressionReader::Number() {
    // Digits with an optional fraction (1, 1.5, 1., .5) and an optional
    // exponent (1E3, 1.5E-3).
    const std::size_t start = position_;
    std::size_t end = macro_text::DigitRunEnd(text_, start);
    const bool integerDigits = end > start;
    bool fractionDigits = false;
    if (end < text_.size() && text_[end] == L'.') {
        const std::size_t fractionEnd = macro_text::DigitRunEnd(text_, end + 1);
        fractionDigits = fractionEnd > end + 1;
        end = fractionEnd;
    }
    // A lone "." has digits on neither side and is refused.
    if (!integerDigits && !fractionDigits) return Fail(macro_errors::InvalidInstruction(text_));
    bool negativeExponent = false;
    if (end < text_.size() && text_[end] == L'E') {
        std::size_t digits = end + 1;
        if (digits < text_.size() && (text_[digits] == L'+' || text_[digits] == L'-')) {
            negativeExponent = text_[digits] == L'-';
            ++digits;
        }
        const std::size_t exponentEnd = macro_text::DigitRunEnd(text_, digits);
        // An "E" without digits behind it is not part of the number: "1E" ends after the 1, and
        // Read() then rejects the rest. In "1.5E-3" end goes from 1 to 3 and then to 6, which
        // takes in the whole text.
        if (exponentEnd > digits) end = exponentEnd;
    }
    position_ = end;

    // from_chars reads the same whatever the process locale says about the
    // decimal point.
    std::string narrow;
    narrow.reserve(end - start);
    for (std::size_t i = start; i < end; ++i) narrow.push_back(static_cast<char>(text_[i]));
    double value = 0.0;
    const auto [ptr, ec] = std::from_chars(narrow.data(), narrow.data() + narrow.size(), value);
    // 1E400 fails as an overflow, while 1E-400 becomes 0.
    if (ec == std::errc::result_out_of_range) {
        if (negativeExponent) return 0.0;  // too small to tell from zero
        return Fail(macro_errors::Text(macro_errors::kOverflow));
    }
    if (ec != std::errc() || ptr != narrow.data() + narrow.size()) {
        return Fail(macro_errors::InvalidInstruction(text_));
    }
    return value;
}

}  // namespace lomdrak
