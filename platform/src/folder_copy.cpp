/*
 * Copies the folders that match a wildcard, with their contents, into a target folder and counts
 * what failed. CopyFolder picks the matching folders, lets CopyFiles copy the files directly
 * inside each, then calls itself with "\*" for the next level down. A file name already taken in
 * the target is left as it is and does not count as a failure.
 */
#include <platform/folder_util.h>
#include <platform/paths.h>

#include "wildcard.h"

#include <algorithm>

namespace {

namespace fs = std::filesystem;

bool isSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

std::wstring join(std::wstring_view folder, std::wstring_view name)
{
    std::wstring joined(folder);
    if (!joined.empty() && !isSeparator(joined.back()))
        joined += L'\\';
    joined += name;
    return joined;
}

// A copy into its own source would grow without end.
bool isWithin(const fs::path& inner, const fs::path& outer)
{
    std::error_code ec;
    const fs::path a = fs::weakly_canonical(inner, ec);
    const fs::path b = ec ? fs::path() : fs::weakly_canonical(outer, ec);
    if (ec)
        return false;
    // Compares whole path components: "/a/bc" is not within "/a/b", but a folder is within itself.
    const auto [end, unused] = std::mismatch(b.begin(), b.end(), a.begin(), a.end());
    return end == b.end();
}

}  // namespace

// Keeps the trailing separator: "data\sub" with length 8 gives "data\". Without a separator in the
// first length characters the result is empty.
std::wstring CFolderUtil::DirectoryPart(std::wstring_view source, int length)
{
    const std::size_t limit = length <= 0 ? 0 : std::min<std::size_t>(std::size_t(length), source.size());
    for (std::size_t i = limit; i > 0; --i)
        if (isSeparator(source[i - 1]))
            return std::wstring(source.substr(0, i));
    return {};
}

int CFolderUtil::CopyFiles(std::wstring_view targetFolder, std::wstring_view sourceFolder)
{
    int failures = 0;
    for (const fs::path& file : platform::listFolder(platform::nativePath(sourceFolder), L"*")) {
        const fs::path target = platform::nativePath(join(targetFolder, file.filename().wstring()));
        if (!platform::copyNoOverwrite(file, target))
            ++failures;
    }
    return failures;
}

int CFolderUtil::CopyFolder(std::wstring_view sourcePattern, std::wstring_view targetFolder)
{
    // "data\" names the folder "data", as "data" does.
    std::wstring_view pattern = sourcePattern;
    while (!pattern.empty() && isSeparator(pattern.back()))
        pattern.remove_suffix(1);
    const std::wstring directory = DirectoryPart(pattern, int(pattern.size()));
    const std::wstring_view namePattern = pattern.substr(directory.size());
    if (namePattern.empty())
        return 0;

    const fs::path sourceDirectory = platform::nativePath(directory);
    // Names are collected before anything is copied, so folders created in this same directory
    // cannot turn up in the running iteration.
    std::vector<std::wstring> folders;
    std::error_code ec;
    for (fs::directory_iterator it(sourceDirectory, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        // Linked folders are skipped, as a link to a parent would make the recursion loop.
        if (!it->is_directory(typeError) || it->is_symlink(typeError))
            continue;
        const std::wstring name = it->path().filename().wstring();
        if (name != L"." && name != L".." && platform::detail::matchesWildcard(namePattern, name))
            folders.push_back(name);
    }
    std::sort(folders.begin(), folders.end());

    int failures = 0;
    for (const std::wstring& name : folders) {
        const std::wstring targetSub = join(targetFolder, name);
        // No join is needed, since directory is empty or ends in a separator.
        const std::wstring sourceSub = directory + name;
        const fs::path nativeTarget = platform::nativePath(targetSub);
        // A folder refused here adds one failure, however much it contains.
        if (isWithin(nativeTarget, platform::nativePath(sourceSub)) || !platform::createFolders(nativeTarget)) {
            ++failures;
            continue;
        }
        failures += CopyFiles(targetSub, sourceSub);
        failures += CopyFolder(sourceSub + L"\\*", targetSub);
    }
    return failures;
}
