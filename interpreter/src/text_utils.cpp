/*
 * Converts between narrow and wide text, writes numbers as display text and strips spaces. The
 * trimming helpers edit in place, and the functions that give a trimmed copy are built on them.
 * Number output first decides whether a value counts as whole, then formats it with no decimals or
 * with three.
 */
#include "text_utils.h"

#include <platform/codec.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cwctype>

namespace lomdrak {

std::wstring ToWide(std::string_view text) { return platform::decodeAnsiText(text); }

std::string ToNarrow(std::wstring_view text) { return platform::encodeAnsiText(text); }

std::wstring IntToText(int value) { return std::to_wstring(value); }

namespace {

// Whole numbers may exceed the int range: format the truncated double.
std::wstring WholeNumberText(double whole) {
    // The largest double has 309 digits before the point, so 400 characters hold it with a sign
    // and the end mark.
    wchar_t buffer[400];
    std::swprintf(buffer, sizeof buffer / sizeof buffer[0], L"%.0f", whole);
    std::wstring text = buffer;
    // A value such as -0.00000001 truncates to negative zero, which prints with its sign.
    if (text == L"-0") text = L"0";
    return text;
}

}  // namespace

std::wstring NumberToText(double value) {
    constexpr double kEpsilon = FLT_EPSILON;
    const double whole = std::trunc(value);
    const double fraction = value - whole;
    // 2.99999999 has whole 2 and fraction 0.99999999; their value plus fraction, 3.99999998,
    // truncates to 3.
    if (std::fabs(std::fabs(fraction) - 1.0) < kEpsilon) {
        // Just below a whole number in magnitude: the next one away from zero.
        return WholeNumberText(std::trunc(value + fraction));
    }
    // The test is negated because a NaN fraction fails every ordered comparison; infinity minus
    // infinity is NaN too.
    if (!(std::fabs(fraction) >= kEpsilon)) {  // also NaN and infinities
        return WholeNumberText(whole);
    }
    wchar_t buffer[400];
    std::swprintf(buffer, sizeof buffer / sizeof buffer[0], L"%.3f", value);
    std::wstring text = buffer;
    if (text == L"-0.000") text = L"0.000";
    return text;
}

void RemoveBlanks(std::wstring& text) { std::erase(text, L' '); }

void TrimLeadingBlanks(std::wstring& text) {
    const auto first = text.find_first_not_of(L' ');
    text.erase(0, first == std::wstring::npos ? text.size() : first);
}

void TrimTrailingBlanks(std::wstring& text) {
    const auto last = text.find_last_not_of(L' ');
    text.erase(last == std::wstring::npos ? 0 : last + 1);
}

bool TrimBlanksCopy(std::wstring_view text, std::wstring& out) {
    if (text.empty() || (text.front() != L' ' && text.back() != L' ')) return false;
    std::wstring copy(text);
    TrimLeadingBlanks(copy);
    TrimTrailingBlanks(copy);
    // Assigned last, from a separate copy, so text may be a view into out itself.
    out = std::move(copy);
    return true;
}

std::wstring SubTextTrimmed(std::wstring_view text, int from, int to) {
    const int size = static_cast<int>(text.size());
    if (from < 0) from = 0;
    if (to > size) to = size;
    if (from >= to) return {};
    std::wstring part(text.substr(static_cast<size_t>(from), static_cast<size_t>(to - from)));
    TrimLeadingBlanks(part);
    TrimTrailingBlanks(part);
    return part;
}

void UpperCaseChar(wchar_t& c) { c = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c))); }

}  // namespace lomdrak
