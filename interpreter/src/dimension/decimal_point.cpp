#include "dimension/decimal_point.h"

#include <charconv>
#include <cmath>
#include <cwctype>
#include <string>

namespace {

// The characters of the leading number of text, as ToNumber reads them;
// first skips a lone leading "+". Empty when a doubled sign makes it no
// number.
std::string LeadingNumberText(std::wstring_view text, std::size_t& first)
{
    std::size_t i = 0;
    while (i < text.size() && std::iswspace(static_cast<wint_t>(text[i]))) ++i;
    // Only the characters a number can be made of matter; the rest ends it.
    std::string narrow;
    for (; i < text.size(); ++i) {
        const wchar_t c = text[i];
        const bool numberChar = (c >= L'0' && c <= L'9') || c == L'.' || c == L'+' || c == L'-' || c == L'e' ||
                                c == L'E';
        if (!numberChar) break;
        narrow.push_back(static_cast<char>(c));
    }
    first = 0;
    if (!narrow.empty() && narrow[0] == '+') {
        if (narrow.size() > 1 && (narrow[1] == '+' || narrow[1] == '-')) return {};
        first = 1;
    }
    return narrow;
}

// The leading number of text read as a double: its characters, where the
// number begins among them, the value and how the reading went.
struct LeadingNumber {
    std::string text;
    std::size_t first = 0;
    double value = 0.0;
    std::errc error = std::errc();
    bool empty = true;
};

LeadingNumber ReadLeadingNumber(std::wstring_view text)
{
    LeadingNumber number;
    number.text = LeadingNumberText(text, number.first);
    const char* begin = number.text.data() + number.first;
    const auto [end, error] =
        std::from_chars(begin, number.text.data() + number.text.size(), number.value, std::chars_format::general);
    number.error = error;
    number.empty = end == begin;
    return number;
}

}  // namespace

double ToNumber(std::wstring_view text)
{
    const LeadingNumber number = ReadLeadingNumber(text);
    if (number.error != std::errc() || number.empty || !std::isfinite(number.value)) return 0.0;
    return number.value;
}

bool IsTooLargeNumber(std::wstring_view text)
{
    const LeadingNumber number = ReadLeadingNumber(text);
    if (number.error != std::errc::result_out_of_range) return false;
    // Out of range is also a number too small to tell from 0 (0.000...1,
    // 1E-400); too large means its magnitude is at least 1.
    const std::string& narrow = number.text;
    const std::size_t digits = narrow.find_first_of("123456789", number.first);
    const std::size_t point = narrow.find_first_of(".eE", number.first);
    if (digits != std::string::npos && digits < point) return true;
    const std::size_t exponent = narrow.find_first_of("eE", number.first);
    return exponent != std::string::npos && exponent + 1 < narrow.size() && narrow[exponent + 1] != '-';
}

double CGCDecimalPoint::Convert(std::wstring_view text) const
{
    if (text.find(L'.') != std::wstring_view::npos) return ToNumber(text);
    return ToNumber(text) * factor_;
}

double CGCDecimalPointPocket::Convert(std::wstring_view text) const { return ToNumber(text); }
