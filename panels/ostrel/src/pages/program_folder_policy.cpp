#include "pages/program_folder_policy.h"

#include <platform/paths.h>

#include <algorithm>

namespace ostrel::program {

namespace fs = std::filesystem;

bool IsPlainName(std::wstring_view name)
{
    if (name.empty() || name == L"." || name == L"..")
        return false;
    return std::none_of(name.begin(), name.end(), [](wchar_t c) {
        return c == L'/' || c == L'\\' || c == L':' || c < 0x20 || c == 0x7F;
    });
}

std::optional<fs::path> PathInsideRoot(std::wstring_view root, std::wstring_view folder, std::wstring_view name)
{
    if (!IsPlainName(name))
        return std::nullopt;
    const fs::path target = platform::nativePath(std::wstring(folder) + L"\\" + std::wstring(name));
    std::error_code ec;
    const fs::path canonicalRoot = fs::weakly_canonical(platform::nativePath(root), ec);
    if (ec)
        return std::nullopt;
    const fs::path canonicalTarget = fs::weakly_canonical(target, ec);
    if (ec)
        return std::nullopt;
    // Strictly below the root: every component of the root, then at least
    // one more.
    auto rootPart = canonicalRoot.begin();
    auto targetPart = canonicalTarget.begin();
    for (; rootPart != canonicalRoot.end(); ++rootPart, ++targetPart) {
        if (rootPart->empty() && std::next(rootPart) == canonicalRoot.end())
            break;  // a trailing separator
        if (targetPart == canonicalTarget.end() || *rootPart != *targetPart)
            return std::nullopt;
    }
    if (targetPart == canonicalTarget.end() || targetPart->empty())
        return std::nullopt;
    return target;
}

std::wstring CheckedRelativeFolder(std::wstring_view folder)
{
    if (folder.empty() || folder.front() != L'\\')
        return {};
    std::wstring_view rest = folder.substr(1);
    for (;;) {
        const std::size_t end = rest.find(L'\\');
        if (!IsPlainName(rest.substr(0, end)))
            return {};
        if (end == std::wstring_view::npos)
            return std::wstring(folder);
        rest.remove_prefix(end + 1);
    }
}

}  // namespace ostrel::program
