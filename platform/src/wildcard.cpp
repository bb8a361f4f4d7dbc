#include "wildcard.h"

#include "case_fold.h"

namespace platform::detail {

namespace {

bool allStars(std::wstring_view pattern, std::size_t from)
{
    return pattern.find_first_not_of(L'*', from) == std::wstring_view::npos;
}

}  // namespace

// Windows wildcard match: '*' any run, '?' one character, case-insensitive.
// As on Windows, "*.*" also matches names without a dot, and "name." matches
// "name": a '.' that ends the pattern (before any '*') matches the end of a
// name without a dot.
bool matchesWildcard(std::wstring_view pattern, std::wstring_view name)
{
    std::size_t p = 0;
    std::size_t n = 0;
    std::size_t starP = std::wstring_view::npos;
    std::size_t starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == L'*') {
            starP = p++;
            starN = n;
        } else if (p < pattern.size() &&
                   (pattern[p] == L'?' || detail::foldCase(pattern[p]) == detail::foldCase(name[n]))) {
            ++p;
            ++n;
        } else if (starP != std::wstring_view::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    if (allStars(pattern, p))
        return true;
    return pattern[p] == L'.' && name.find(L'.') == std::wstring_view::npos && allStars(pattern, p + 1);
}

}  // namespace platform::detail
