/*
 * Checks a stored folder level by level: it must start with a backslash, and one level that is not
 * a plain name makes the whole result empty.
 */
#include "pages/program_folder_policy.h"

namespace ostrel::program {

std::wstring CheckedRelativeFolder(std::wstring_view folder)
{
    if (folder.empty() || folder.front() != L'\\')
        return {};
    std::wstring_view rest = folder.substr(1);
    for (;;) {
        const std::size_t end = rest.find(L'\\');
        if (!platform::isPlainName(rest.substr(0, end)))
            return {};
        if (end == std::wstring_view::npos)
            return std::wstring(folder);
        rest.remove_prefix(end + 1);
    }
}

}  // namespace ostrel::program
