/*
 * Lists the regular files directly inside a folder whose names match a wildcard, in an order
 * independent of the one the file system returns.
 */
#include <platform/codec.h>
#include <platform/paths.h>

#include "case_fold.h"
#include "wildcard.h"

#include <algorithm>

namespace platform {

std::vector<fs::path> listFolder(const fs::path& dir, std::wstring_view wildcard)
{
    struct Found {
        std::wstring folded;
        fs::path path;
    };
    std::vector<Found> found;
    std::error_code ec;
    // A folder that cannot be opened gives an empty list.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        if (!it->is_regular_file(typeError))
            continue;
        const std::wstring name = utf8ToWide(it->path().filename().native());
        if (detail::matchesWildcard(wildcard, name))
            found.push_back({detail::foldCase(name), it->path()});
    }
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        // Names that fold alike, such as "A.txt" and "a.txt", are ordered by path to keep the
        // result repeatable.
        return a.folded != b.folded ? a.folded < b.folded : a.path < b.path;
    });
    std::vector<fs::path> paths;
    paths.reserve(found.size());
    for (auto& f : found)
        paths.push_back(std::move(f.path));
    return paths;
}

}  // namespace platform
