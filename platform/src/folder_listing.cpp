#include <platform/codec.h>
#include <platform/paths.h>

#include "case_fold.h"

#include <algorithm>

namespace platform {

namespace {

bool allStars(std::wstring_view pattern, std::size_t from)
{
    return pattern.find_first_not_of(L'*', from) == std::wstring_view::npos;
}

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

}  // namespace

std::vector<fs::path> listFolder(const fs::path& dir, std::wstring_view wildcard)
{
    struct Found {
        std::wstring folded;
        fs::path path;
    };
    std::vector<Found> found;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        if (!it->is_regular_file(typeError))
            continue;
        const std::wstring name = utf8ToWide(it->path().filename().native());
        if (matchesWildcard(wildcard, name))
            found.push_back({detail::foldCase(name), it->path()});
    }
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        return a.folded != b.folded ? a.folded < b.folded : a.path < b.path;
    });
    std::vector<fs::path> paths;
    paths.reserve(found.size());
    for (auto& f : found)
        paths.push_back(std::move(f.path));
    return paths;
}

}  // namespace platform
