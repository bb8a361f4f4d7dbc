/*
 * Converts between text and numbers with from_chars and to_chars, which use a decimal point
 * whatever the locale, and reports failure by value: 0.0, an empty string or nullopt.
 */
#include "platform/text_number.h"

#include <array>
#include <charconv>
#include <cwctype>

namespace platform {

double textToDouble(std::wstring_view text)
{
    std::size_t at = 0;
    while (at < text.size() && std::iswspace(text[at]))
        ++at;
    // from_chars does not accept a leading plus sign.
    if (at < text.size() && text[at] == L'+')
        ++at;
    std::string narrow;
    // from_chars ignores what follows the number, so "12.5mm" gives 12.5.
    for (; at < text.size() && text[at] < 0x80; ++at)
        narrow += static_cast<char>(text[at]);
    double value = 0.0;
    const auto [end, ec] = std::from_chars(narrow.data(), narrow.data() + narrow.size(), value);
    return ec == std::errc() ? value : 0.0;
}

std::wstring fixedText(double value, int decimals)
{
    // The largest double has 309 digits before the point; with sign and point, 400 characters
    // leave room for 89 decimals.
    std::array<char, 400> buffer{};
    const auto [end, ec] =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed, decimals);
    if (ec != std::errc())
        return {};
    return std::wstring(buffer.data(), end);
}

std::optional<unsigned> hexDigitValue(wchar_t c)
{
    if (c >= L'0' && c <= L'9')
        return static_cast<unsigned>(c - L'0');
    if (c >= L'a' && c <= L'f')
        return static_cast<unsigned>(c - L'a' + 10);
    if (c >= L'A' && c <= L'F')
        return static_cast<unsigned>(c - L'A' + 10);
    return std::nullopt;
}

}  // namespace platform
