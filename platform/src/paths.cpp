/*
 * Finds the program, home and data folders and turns Windows-style paths into native ones,
 * matching names whatever their case. nativePath rewrites separators and drive letters as text,
 * then resolveCaseInsensitive walks the result from the root down and looks on disk for each
 * component. programFolder prefers the override, which a mutex guards, to the folder of the
 * executable.
 */
#include <platform/codec.h>
#include <platform/paths.h>

#include "case_fold.h"

#include <cstdlib>
#include <mutex>
#include <pwd.h>
#include <unistd.h>

namespace platform {

namespace {

struct ProgramFolderOverride {
    std::mutex mutex;
    fs::path folder;
};

ProgramFolderOverride& programFolderOverride()
{
    static ProgramFolderOverride instance;
    return instance;
}

// Worked out on the first call and kept for the life of the process. If the link cannot be read,
// the working directory at that moment is used.
const fs::path& executableFolder()
{
    static const fs::path folder = [] {
        std::error_code ec;
        const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
        if (!ec)
            return exe.parent_path();
        return fs::current_path(ec);
    }();
    return folder;
}

fs::path homeFolder()
{
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
        return home;
    // Services started without HOME still have a passwd entry.
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::string buffer(size > 0 ? static_cast<std::size_t>(size) : 16384, '\0');
    passwd entry{};
    passwd* found = nullptr;
    // getpwuid_r returns 0 with a null result when the user has no entry, so both are checked.
    // pw_dir points into buffer, which must live until the path has been built from it.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
        found->pw_dir != nullptr)
        return found->pw_dir;
    return "/";
}

// The entry of dir whose name equals name ignoring case; the smallest such
// name when several do, so that the answer does not depend on listing order.
std::optional<fs::path> findIgnoringCase(const fs::path& dir, const fs::path& name)
{
    const std::wstring wanted = detail::foldCase(utf8ToWide(name.native()));
    std::optional<fs::path> best;
    std::error_code ec;
    // With the error_code overloads a missing or unreadable directory ends the loop instead of
    // throwing. An empty dir is where the walk of a relative path starts, and means the working
    // directory.
    for (fs::directory_iterator it(dir.empty() ? fs::path(".") : dir, ec), end; !ec && it != end; it.increment(ec)) {
        fs::path entryName = it->path().filename();
        if (detail::foldCase(utf8ToWide(entryName.native())) == wanted && (!best || entryName < *best))
            best = std::move(entryName);
    }
    return best;
}

}  // namespace

fs::path programFolder()
{
    {
        auto& override = programFolderOverride();
        std::lock_guard lock(override.mutex);
        if (!override.folder.empty())
            return override.folder;
    }
    return executableFolder();
}

// An empty path removes the override, since programFolder takes empty as unset.
void setProgramFolderOverride(const fs::path& folder)
{
    auto& override = programFolderOverride();
    std::lock_guard lock(override.mutex);
    override.folder = folder;
}

fs::path appDataFolder()
{
    // A relative XDG_DATA_HOME is invalid by the XDG rules and ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0' && fs::path(xdg).is_absolute())
        return xdg;
    return homeFolder() / ".local" / "share";
}

// The drive letter is dropped: "C:\Tools\a.ini" becomes /Tools/a.ini, and "C:a.ini" counts as
// absolute too and becomes /a.ini. A path with neither a drive nor a leading separator is joined
// to base.
fs::path nativePath(std::wstring_view windowsPath, const fs::path& base)
{
    std::string text = wideToUtf8(windowsPath);
    for (char& c : text)
        if (c == '\\')
            c = '/';
    bool absolute = false;
    if (text.size() >= 2 && text[1] == ':' &&
        ((text[0] >= 'A' && text[0] <= 'Z') || (text[0] >= 'a' && text[0] <= 'z'))) {
        text.erase(0, 2);
        absolute = true;
    }
    if (!text.empty() && text.front() == '/')
        absolute = true;
    const fs::path relative = fs::path(text).relative_path();
    return resolveCaseInsensitive(absolute ? fs::path("/") / relative : base / relative);
}

// An exact name wins over one that differs only in case. After the first component without a match
// the disk is no longer searched, since nothing can exist below a missing folder, and the rest is
// appended as given. A path about to be created thus keeps the caller's spelling in its new part.
fs::path resolveCaseInsensitive(const fs::path& path)
{
    fs::path result = path.root_path();
    bool parentExists = true;
    for (const fs::path& component : path.relative_path()) {
        if (component.empty())
            continue;  // from a trailing separator
        if (parentExists) {
            std::error_code ec;
            // symlink_status does not follow links, so a dangling symbolic link still counts as an
            // existing entry.
            if (fs::exists(fs::symlink_status(result / component, ec))) {
                result /= component;
                continue;
            }
            if (auto match = findIgnoringCase(result, component)) {
                result /= *match;
                continue;
            }
            parentExists = false;
        }
        result /= component;
    }
    return result;
}

// The answer comes from is_directory and not from the creation error: a folder that was already
// there is a success, a plain file of that name is not.
bool createFolders(const fs::path& dir)
{
    std::error_code ec;
    fs::create_directories(dir, ec);
    return fs::is_directory(dir, ec);
}

}  // namespace platform
