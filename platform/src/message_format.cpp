/*
 * Fills a printf-like format from typed arguments without handing the format itself to the C
 * formatter. Fill walks it once, copies plain text, checks each directive against its argument's
 * type and passes number directives on to FormatNumber. A directive it does not accept ends the
 * filling, and FormatMessageText then returns the format as it stands, cut to maxLength like any
 * result.
 */
#include "platform/message_format.h"

#include <cmath>
#include <cstdio>
#include <cwchar>
#include <optional>
#include <vector>

namespace platform {
namespace {

bool IsFlag(wchar_t c)
{
    return c == L'-' || c == L'+' || c == L' ' || c == L'#' || c == L'0';
}

bool IsDigit(wchar_t c)
{
    return c >= L'0' && c <= L'9';
}

// Skips at most two digits; false when a third follows (no field that wide).
bool SkipSmallNumber(std::wstring_view format, std::size_t& i)
{
    std::size_t digits = 0;
    while (i < format.size() && IsDigit(format[i])) {
        ++i;
        ++digits;
    }
    // No digits at all is fine too, as width and precision are optional.
    return digits <= 2;
}

// One number through a checked conversion directive; the directive's width and
// precision are below 100, so the buffer cannot overrun.
std::wstring FormatNumber(const std::wstring& directive, wchar_t conversion, double value)
{
    // A value near 1e308 with "%.99f" needs 309 digits, a point, 99 decimals and perhaps a sign:
    // 410 characters.
    std::vector<wchar_t> buffer(512);
    int written = -1;
    if (conversion == L'd' || conversion == L'i' || conversion == L'u') {
        long long whole = 0;
        // The cast drops the fraction, so -2.7 prints as -2. NaN, infinity and values too large
        // for long long print as 0, because casting them would be undefined.
        if (std::isfinite(value) && std::fabs(value) < 9.0e18)
            whole = static_cast<long long>(value);
        const std::wstring intDirective = directive + L"ll" + (conversion == L'u' ? L'u' : L'd');
        written = std::swprintf(buffer.data(), buffer.size(), intDirective.c_str(), whole);
    } else {
        const std::wstring realDirective = directive + conversion;
        written = std::swprintf(buffer.data(), buffer.size(), realDirective.c_str(), value);
    }
    return written < 0 ? std::wstring() : std::wstring(buffer.data(), static_cast<std::size_t>(written));
}

std::optional<std::wstring> Fill(std::wstring_view format, std::initializer_list<MessageArgument> args)
{
    std::wstring out;
    auto next = args.begin();
    std::size_t i = 0;
    while (i < format.size()) {
        if (format[i] != L'%') {
            out += format[i++];
            continue;
        }
        const std::size_t start = i++;
        if (i < format.size() && format[i] == L'%') {
            out += L'%';
            ++i;
            continue;
        }
        // "%2$s": a translation may take the arguments in another order.
        std::size_t digitsEnd = i;
        while (digitsEnd < format.size() && IsDigit(format[digitsEnd]))
            ++digitsEnd;
        // Stays null for a directive without a position, which then takes the next argument in
        // order. Positioned ones do not advance next.
        const MessageArgument* argument = nullptr;
        // Without the '$' the digits are a flag or width, as in "%05d"; i has not moved, so they
        // are read again below.
        if (digitsEnd > i && digitsEnd < format.size() && format[digitsEnd] == L'$') {
            std::size_t position = 0;
            // Stops once position exceeds the argument count, so a long run of digits cannot
            // overflow. With 3 arguments, "%12$s" reaches 12 and is refused.
            for (std::size_t d = i; d < digitsEnd && position <= args.size(); ++d)
                position = position * 10 + static_cast<std::size_t>(format[d] - L'0');
            if (position == 0 || position > args.size())
                return std::nullopt;
            argument = args.begin() + (position - 1);
            i = digitsEnd + 1;
        }
        while (i < format.size() && IsFlag(format[i]))
            ++i;
        if (!SkipSmallNumber(format, i))
            return std::nullopt;
        if (i < format.size() && format[i] == L'.') {
            ++i;
            if (!SkipSmallNumber(format, i))
                return std::nullopt;
        }
        // The directive handed to the C formatter, without the position.
        std::wstring directive = L"%" + std::wstring(format.substr(start + 1, i - start - 1));
        // "%2$5.1f" becomes "%5.1" here; FormatNumber adds the conversion letter.
        if (argument != nullptr)
            directive = L"%" + std::wstring(format.substr(digitsEnd + 1, i - digitsEnd - 1));
        // One 'l' is accepted and dropped, since FormatNumber adds the length its own argument
        // needs.
        if (i < format.size() && format[i] == L'l')
            ++i;
        if (i >= format.size())
            return std::nullopt;
        if (argument == nullptr) {
            if (next == args.end())
                return std::nullopt;
            argument = next++;
        }
        const wchar_t conversion = format[i++];
        if (conversion == L's' || conversion == L'S') {
            const auto* text = std::get_if<std::wstring_view>(argument);
            // Text takes no flags, width or precision, so "%5s" is refused. It is appended
            // directly, and a '%' inside it is not interpreted.
            if (text == nullptr || directive != L"%")
                return std::nullopt;
            out += *text;
        } else if (std::wstring_view(L"diufeEgG").find(conversion) != std::wstring_view::npos) {
            const auto* value = std::get_if<double>(argument);
            if (value == nullptr)
                return std::nullopt;
            out += FormatNumber(directive, conversion, *value);
        } else {
            return std::nullopt;
        }
    }
    // Arguments left over are ignored.
    return out;
}

}  // namespace

std::wstring FormatMessageText(std::wstring_view format, std::initializer_list<MessageArgument> args,
                               std::size_t maxLength)
{
    std::wstring text = Fill(format, args).value_or(std::wstring(format));
    if (text.size() > maxLength)
        text.resize(maxLength);
    return text;
}

}  // namespace platform
