/*
 * Checks program and folder names and converts between a program name and its number. The
 * functions work on the text or number passed in and keep no state between calls. The two
 * conversions are not exact inverses, because formatting pads to four digits: "O12" reads as 12,
 * which formats as "O0012".
 */
#include "controller/program_names.h"

#include <platform/paths.h>

#include <algorithm>
#include <cwchar>
#include <limits>

bool IsValidPrgName(std::wstring_view name)
{
    return name.size() >= 2 && name.front() == L'O' &&
           std::all_of(name.begin() + 1, name.end(), [](wchar_t c) { return c >= L'0' && c <= L'9'; });
}

bool IsFolderBelow(std::wstring_view folder)
{
    if (!folder.empty() && folder.front() == L'\\')
        folder.remove_prefix(1);
    for (;;) {
        const std::size_t end = folder.find(L'\\');
        // An empty folder also gets here once, so isPlainName decides about the empty name.
        if (!platform::isPlainName(folder.substr(0, end)))
            return false;
        if (end == std::wstring_view::npos)
            return true;
        folder.remove_prefix(end + 1);
    }
}

std::int32_t NumberAfterFirstCharacter(std::wstring_view name)
{
    if (name.size() < 2)
        return 0;
    std::wstring_view digits = name.substr(1);
    while (!digits.empty() && (digits.front() == L' ' || digits.front() == L'\t'))
        digits.remove_prefix(1);
    bool negative = false;
    if (!digits.empty() && (digits.front() == L'+' || digits.front() == L'-')) {
        negative = digits.front() == L'-';
        digits.remove_prefix(1);
    }
    std::int64_t value = 0;
    for (wchar_t c : digits) {
        if (c < L'0' || c > L'9')
            break;
        value = value * 10 + (c - L'0');
        // Tested after each digit, so the 64-bit value cannot overflow however long the name is:
        // 2147483648 already gives 0.
        if (value > std::numeric_limits<std::int32_t>::max())
            return 0;
    }
    return static_cast<std::int32_t>(negative ? -value : value);
}

std::wstring FormatProgramName(std::int32_t number)
{
    // The longest result, "O-2147483648", takes 12 characters and the terminator.
    wchar_t text[16] = {};
    std::swprintf(text, 16, L"O%04d", number);
    return text;
}
