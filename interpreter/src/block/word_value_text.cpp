/*
 * Converts computed doubles to exact decimal text or to clamped integers, giving a defined result
 * for NaN, infinity and out-of-range values.
 */
#include "block/word_value_text.h"

#include <charconv>
#include <climits>
#include <cmath>

namespace lomdrak {

std::wstring ExactNumberText(double value, bool keepPoint) {
    // Infinity and NaN give "0" without a point, even with keepPoint.
    if (!std::isfinite(value)) return L"0";
    if (value == 0.0) value = 0.0;  // no "-0"
    // Large enough for any double in fixed notation, which can need more than 300 characters.
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    std::wstring text(buffer, result.ptr);
    if (keepPoint && text.find(L'.') == std::wstring::npos) text.push_back(L'.');
    return text;
}

int TruncateToInt(double value) {
    if (std::isnan(value)) return 0;
    const double whole = std::trunc(value);
    // Clamping comes before the cast because casting an out-of-range double is undefined: 3e9
    // gives INT_MAX, while -2.7 becomes -2.
    if (whole >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (whole <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(whole);
}

short TruncateToShort(double value) {
    const int whole = TruncateToInt(value);
    if (whole > SHRT_MAX) return SHRT_MAX;
    if (whole < SHRT_MIN) return SHRT_MIN;
    return static_cast<short>(whole);
}

}  // namespace lomdrak
