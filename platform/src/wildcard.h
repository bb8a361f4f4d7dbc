#pragma once
// Windows wildcard match of a file name: '*' any run, '?' one character,
// case-insensitive. As on Windows, "*.*" also matches names without a dot,
// and "name." matches "name".
#include <string_view>

namespace platform::detail {

bool matchesWildcard(std::wstring_view pattern, std::wstring_view name);

}  // namespace platform::detail
