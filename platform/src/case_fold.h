#pragma once
// Case folding for names that Windows compares case-insensitively (file
// names, profile sections and keys). Independent of the process locale.
#include <string>
#include <string_view>

namespace platform::detail {

wchar_t foldCase(wchar_t c);
std::wstring foldCase(std::wstring_view text);
bool equalsIgnoringCase(std::wstring_view a, std::wstring_view b);

}  // namespace platform::detail
