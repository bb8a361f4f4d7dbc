#pragma once
// The functions of macro expressions. The macro rule table names them; an
// entry of group 201 selects its class by its globalname number:
//   0 SIN, 1 COS, 2 TAN (degrees), 3 ASIN, 4 ACOS (degrees), 5 ATAN
//   (ATAN[a] or ATAN[a]/[b], degrees), 6 ABS, 7 SQRT, 8 and 9 none (0.0),
//   10 FIX (floor), 11 FUP (ceiling), 12 ROUND (three decimals), 13 EXP.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lomdrak {

class MacroEvaluator;

// Rule-table group of the macro functions.
inline constexpr short kMacroFunctionGroup = 201;

class CFunction {
public:
    virtual ~CFunction() = default;

    // The function word as written, upper-cased.
    void SetName(std::wstring_view name);
    // One argument: a bracket group with its brackets ("[#1+30]").
    void AddArgument(std::wstring_view argument);
    const std::wstring& Name() const { return name_; }
    const std::vector<std::wstring>& Arguments() const { return arguments_; }
    // The length of the name and all arguments.
    std::size_t TextLength() const;

    // The function's value. Errors (an argument's, or an argument outside the
    // domain) go to the evaluator's list; the value is 0.0 then. An entry
    // with no function of its own is 0.0.
    virtual double Compute(MacroEvaluator& evaluator) const;

protected:
    // Argument index evaluated; nullopt after an error.
    std::optional<double> Argument(std::size_t index, MacroEvaluator& evaluator) const;
    // Records that an argument lies outside the function's domain; 0.0.
    double DomainError(MacroEvaluator& evaluator) const;

private:
    std::wstring name_;
    std::vector<std::wstring> arguments_;
};

// One class per function; each only computes.
class CFunctionSin final : public CFunction {
public:
    double Compute(MacroEvaluator& evaluator) const override;
};
class CFunctionCos final : public CFunction {
public:
    double Compute(MacroEvaluator& evaluator) const override;
};
class CFunctionTan final : public CFunction {
public:
    double Compute(MacroEvaluator& evaluator) const override;
};
class CFunctionAsin final : public CFunction {
public:
    double Compute(MacroEvaluator& evaluator) const override;
};
class CFunctionAcos final : public CFunction {
public:
    double Compute(MacroEvaluator& evaluator) const override;
};
class CFunctionAtan final : public CFunction {
public:
    double Compute(MacroEvaluator& evaluator) const override;
};
class CFunctionAbs final : public CFunction {
public:
    double Compute(MacroEvaluator& evaluator) const override;
};
class CFunctionSqrt final : public CFunction {
public:
    double Compute(MacroEvaluator& evaluator) const override;
};
class CFunctionFix final : public CFunction {
public:
    double Compute(MacroEvaluator& evaluator) const override;
};
class CFunctionFup final : public CFunction {
public:
    double Compute(MacroEvaluator& evaluator) const override;
};
class CFunctionRound final : public CFunction {
public:
    double Compute(MacroEvaluator& evaluator) const override;
};
class CFunctionExp final : public CFunction {
public:
    double Compute(MacroEvaluator& evaluator) const override;
};

// The function of a globalname number; null for a number no function has.
std::unique_ptr<CFunction> MakeMacroFunction(int globalname);

// ATAN's number: the one function with a second form, ATAN[a]/[b].
inline constexpr int kAtanGlobalname = 5;

}  // namespace lomdrak
