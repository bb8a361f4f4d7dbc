/*
 * Joins a folder and a bare name and returns the path only when it lies strictly below a root. The
 * name is checked as text first; then root and target are canonicalized, which resolves symbolic
 * links and "..", and compared component by component. A filesystem error on either gives nullopt.
 */
#include <platform/paths.h>

#include <algorithm>
#include <iterator>

namespace platform {

bool isPlainName(std::wstring_view name)
{
    if (name.empty() || name == L"." || name == L"..")
        return false;
    return std::none_of(name.begin(), name.end(), [](wchar_t c) {
        return c == L'/' || c == L'\\' || c == L':' || c < 0x20 || c == 0x7F;
    });
}

std::optional<fs::path> pathInsideRoot(std::wstring_view root, std::wstring_view folder, std::wstring_view name)
{
    if (!isPlainName(name))
        return std::nullopt;
    // The folder is not taken relative to root: it must lead there by itself.
    const fs::path target = nativePath(std::wstring(folder) + L"\\" + std::wstring(name));
    std::error_code ec;
    // The weak form accepts a path whose last parts do not exist, so a file yet to be created can
    // be checked too.
    const fs::path canonicalRoot = fs::weakly_canonical(nativePath(root), ec);
    if (ec)
        return std::nullopt;
    const fs::path canonicalTarget = fs::weakly_canonical(target, ec);
    if (ec)
        return std::nullopt;
    // Strictly below the root: every component of the root, then at least
    // one more.
    auto rootPart = canonicalRoot.begin();
    auto targetPart = canonicalTarget.begin();
    // With root /data/a, the target /data/ab/x fails at "ab" against "a"; a plain string prefix
    // test would accept it.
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

}  // namespace platform
