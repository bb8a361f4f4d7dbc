#pragma once
// Regular expressions as the reference that the hand-written scanners are
// checked against.
// GCC 12 reports a false "may be used uninitialized" inside <regex> when
// optimising with the sanitizers on.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <regex>
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
#include <string>
#include <string_view>
#include <vector>

// Capture groups 1..n of the last of the successive matches of pattern in
// text (nothing when it never matches).
inline void LastMatchGroups(std::wstring_view text, const std::wregex& pattern, std::vector<std::wstring>& groups) {
    using Iterator = std::regex_iterator<std::wstring_view::const_iterator>;
    std::match_results<std::wstring_view::const_iterator> last;
    for (Iterator it(text.begin(), text.end(), pattern), end; it != end; ++it) last = *it;
    if (last.empty()) return;
    for (size_t i = 1; i < last.size(); ++i) groups.push_back(last.str(i));
}
