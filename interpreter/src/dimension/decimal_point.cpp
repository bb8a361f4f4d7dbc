#include "dimension/decimal_point.h"

#include <charconv>
#include <cmath>
#include <cwctype>
#include <string>

double ToNumber(std::wstring_view text)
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
    std::size_t first = 0;
    if (!narrow.empty() && narrow[0] == '+') {
        if (narrow.size() > 1 && (narrow[1] == '+' || narrow[1] == '-')) return 0.0;
        first = 1;
    }
    double value = 0.0;
    const char* begin = narrow.data() + first;
    const auto [end, error] = std::from_chars(begin, narrow.data() + narrow.size(), value, std::chars_format::general);
    if (error != std::errc() || end == begin || !std::isfinite(value)) return 0.0;
    return value;
}

double CGCDecimalPoint::Convert(std::wstring_view text) const
{
    if (text.find(L'.') != std::wstring_view::npos) return ToNumber(text);
    return ToNumber(text) * factor_;
}

double CGCDecimalPointPocket::Convert(std::wstring_view text) const { return ToNumber(text); }
