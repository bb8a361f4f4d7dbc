/*
 * Matches the prefix first and then reads the rest as digits, giving up with nullopt at the first
 * character that does not fit.
 */
#include "controller/numbered_name.h"

#include <cwctype>
#include <limits>

std::optional<int> NumberAfterPrefix(std::wstring_view name, std::wstring_view prefix)
{
    if (name.size() <= prefix.size())
        return std::nullopt;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::towupper(name[i]) != std::towupper(prefix[i]))
            return std::nullopt;
    }
    const std::wstring_view digits = name.substr(prefix.size());
    // The size check above guarantees at least one digit here.
    if (digits.front() == L'0')
        return std::nullopt;
    long long number = 0;
    for (const wchar_t c : digits) {
        if (c < L'0' || c > L'9')
            return std::nullopt;
        number = number * 10 + (c - L'0');
        // Checking after each digit keeps number far below the long long limit, however long the
        // name.
        if (number > std::numeric_limits<int>::max())
            return std::nullopt;
    }
    return static_cast<int>(number);
}
