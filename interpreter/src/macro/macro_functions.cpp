/*
 * Computes the functions of macro expressions, with angles in degrees. MakeMacroFunction picks the
 * class for a rule-table number; the new object has no name or arguments until SetName and
 * AddArgument supply them. Arguments are kept as text and evaluated only when Compute asks for
 * them through Argument, which goes back into the evaluator. A failure yields 0.0 and an entry in
 * the evaluator's error list, so only that list tells it from a true zero.
 */
#include "macro/macro_functions.h"

#include "macro/macro_errors.h"
#include "macro/macro_evaluator.h"

#include <cmath>

namespace lomdrak {

namespace {

constexpr double kRadiansPerDegree = 3.141592653589793 / 180.0;
constexpr double kDegreesPerRadian = 57.29577951308232;

}  // namespace

void CFunction::SetName(std::wstring_view name) { name_.assign(name); }

void CFunction::AddArgument(std::wstring_view argument) { arguments_.emplace_back(argument); }

// Counts only the stored texts: SIN with [#1+30] gives 3 + 7 = 10. A separator between arguments
// is not included.
std::size_t CFunction::TextLength() const {
    std::size_t length = name_.size();
    for (const std::wstring& argument : arguments_) length += argument.size();
    return length;
}

// The arguments are not evaluated here, so an error inside them is not reported.
double CFunction::Compute(MacroEvaluator&) const { return 0.0; }

// Every call evaluates the text anew, one nesting level deeper.
std::optional<double> CFunction::Argument(std::size_t index, MacroEvaluator& evaluator) const {
    if (index >= arguments_.size()) {
        evaluator.AddError(macro_errors::Text(macro_errors::kMissingArguments));
        return std::nullopt;
    }
    return evaluator.EvaluateNested(arguments_[index]);
}

double CFunction::DomainError(MacroEvaluator& evaluator) const {
    evaluator.AddError(macro_errors::WithWord(macro_errors::kDomain, name_));
    return 0.0;
}

double CFunctionSin::Compute(MacroEvaluator& evaluator) const {
    const std::optional<double> a = Argument(0, evaluator);
    return a ? std::sin(*a * kRadiansPerDegree) : 0.0;
}

double CFunctionCos::Compute(MacroEvaluator& evaluator) const {
    const std::optional<double> a = Argument(0, evaluator);
    return a ? std::cos(*a * kRadiansPerDegree) : 0.0;
}

// The check is made in degrees, where fmod is exact: -270 becomes 270, remainder 90. In radians a
// right angle is only approximated, and std::tan would return a huge finite number instead.
double CFunctionTan::Compute(MacroEvaluator& evaluator) const {
    const std::optional<double> a = Argument(0, evaluator);
    if (!a) return 0.0;
    // Odd multiples of 90 degrees have no tangent.
    if (std::fmod(std::fabs(*a), 180.0) == 90.0) return DomainError(evaluator);
    return std::tan(*a * kRadiansPerDegree);
}

double CFunctionAsin::Compute(MacroEvaluator& evaluator) const {
    const std::optional<double> a = Argument(0, evaluator);
    if (!a) return 0.0;
    if (*a < -1.0 || *a > 1.0) return DomainError(evaluator);
    return std::asin(*a) * kDegreesPerRadian;
}

double CFunctionAcos::Compute(MacroEvaluator& evaluator) const {
    const std::optional<double> a = Argument(0, evaluator);
    if (!a) return 0.0;
    if (*a < -1.0 || *a > 1.0) return DomainError(evaluator);
    return std::acos(*a) * kDegreesPerRadian;
}

double CFunctionAtan::Compute(MacroEvaluator& evaluator) const {
    const std::optional<double> a = Argument(0, evaluator);
    if (!a) return 0.0;
    if (Arguments().size() < 2) return std::atan(*a) * kDegreesPerRadian;
    // Two arguments keep their signs, so the quadrant survives: ATAN[1]/[-1] is 135, where the
    // quotient -1 alone would give -45. A zero second argument is allowed: ATAN[1]/[0] is 90.
    const std::optional<double> b = Argument(1, evaluator);
    return b ? std::atan2(*a, *b) * kDegreesPerRadian : 0.0;
}

double CFunctionAbs::Compute(MacroEvaluator& evaluator) const {
    const std::optional<double> a = Argument(0, evaluator);
    return a ? std::fabs(*a) : 0.0;
}

double CFunctionSqrt::Compute(MacroEvaluator& evaluator) const {
    const std::optional<double> a = Argument(0, evaluator);
    if (!a) return 0.0;
    if (*a < 0.0) return DomainError(evaluator);
    return std::sqrt(*a);
}

// Rounds towards minus infinity, not towards zero: -1.5 becomes -2.
double CFunctionFix::Compute(MacroEvaluator& evaluator) const {
    const std::optional<double> a = Argument(0, evaluator);
    return a ? std::floor(*a) : 0.0;
}

double CFunctionFup::Compute(MacroEvaluator& evaluator) const {
    const std::optional<double> a = Argument(0, evaluator);
    return a ? std::ceil(*a) : 0.0;
}

double CFunctionRound::Compute(MacroEvaluator& evaluator) const {
    const std::optional<double> a = Argument(0, evaluator);
    if (!a) return 0.0;
    // Three decimals, halves away from zero. Beyond 2^52 thousandths a
    // double has no fraction left to round (and the product may overflow).
    const double thousandths = *a * 1000.0;
    // The negated comparison also catches NaN, which is returned unchanged like the large values.
    if (!(std::fabs(thousandths) < 4503599627370496.0)) return *a;
    // 0.0625 becomes 62.5, then 63, then 0.063; -0.0625 gives -0.063.
    return std::round(thousandths) / 1000.0;
}

double CFunctionExp::Compute(MacroEvaluator& evaluator) const {
    const std::optional<double> a = Argument(0, evaluator);
    if (!a) return 0.0;
    const double value = std::exp(*a);
    // Arguments above about 709.78 overflow to infinity; very negative ones just approach 0 and
    // pass.
    if (!std::isfinite(value)) return DomainError(evaluator);
    return value;
}

std::unique_ptr<CFunction> MakeMacroFunction(int globalname) {
    switch (globalname) {
        case 0: return std::make_unique<CFunctionSin>();
        case 1: return std::make_unique<CFunctionCos>();
        case 2: return std::make_unique<CFunctionTan>();
        case 3: return std::make_unique<CFunctionAsin>();
        case 4: return std::make_unique<CFunctionAcos>();
        case 5: return std::make_unique<CFunctionAtan>();
        case 6: return std::make_unique<CFunctionAbs>();
        case 7: return std::make_unique<CFunctionSqrt>();
        // These numbers get the base class, whose value is 0.0, rather than the null of an unknown
        // number.
        case 8:
        case 9: return std::make_unique<CFunction>();
        case 10: return std::make_unique<CFunctionFix>();
        case 11: return std::make_unique<CFunctionFup>();
        case 12: return std::make_unique<CFunctionRound>();
        case 13: return std::make_unique<CFunctionExp>();
        default: return nullptr;
    }
}

}  // namespace lomdrak
