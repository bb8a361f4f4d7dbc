// The program-folder operations of CFolderUtil on std::filesystem: listing,
// renaming, deleting and creating folder chains, all without dialogs.
#include <platform/codec.h>
#include <platform/folder_util.h>
#include <platform/paths.h>

#include "case_fold.h"

#include <algorithm>
#include <cstdint>
#include <cwctype>
#include <limits>

namespace fs = std::filesystem;

namespace {

// The value after the name's first character as the C runtime reads a
// signed decimal: leading blanks and one sign allowed, stopping at the first
// other character; 0 without digits or when it does not fit.
std::int32_t NumberAfterFirstCharacter(std::wstring_view name)
{
    if (name.size() < 2)
        return 0;
    std::wstring_view rest = name.substr(1);
    while (!rest.empty() && std::iswspace(static_cast<wint_t>(rest.front())))
        rest.remove_prefix(1);
    bool negative = false;
    if (!rest.empty() && (rest.front() == L'+' || rest.front() == L'-')) {
        negative = rest.front() == L'-';
        rest.remove_prefix(1);
    }
    std::int64_t value = 0;
    for (wchar_t c : rest) {
        if (c < L'0' || c > L'9')
            break;
        value = value * 10 + (c - L'0');
        if (value > std::numeric_limits<std::int32_t>::max())
            return 0;
    }
    return static_cast<std::int32_t>(negative ? -value : value);
}

// A program file: a capital "O" first, and ".cnc" (any case) from the first
// "." to the end. The name without that extension, or nothing.
bool IsProgramFile(std::wstring_view fileName, std::wstring& name)
{
    if (fileName.empty() || fileName.front() != L'O')
        return false;
    const std::size_t dot = fileName.find(L'.');
    if (dot == std::wstring_view::npos || !platform::detail::equalsIgnoringCase(fileName.substr(dot), L".cnc"))
        return false;
    name.assign(fileName.substr(0, dot));
    return true;
}

struct Found {
    std::wstring name;
    fs::file_time_type written;
    bool folder = false;
};

// The order in which a search finds the entries: oldest written first, then
// by name, so that a listing does not change from one run to the next.
bool FoundEarlier(const Found& a, const Found& b)
{
    if (a.written != b.written)
        return a.written < b.written;
    return platform::detail::foldCase(a.name) < platform::detail::foldCase(b.name);
}

bool Exists(const fs::path& path)
{
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

}  // namespace

void CFolderUtil::ListProgramFolder(std::wstring_view folder, std::vector<FolderEntry>& listing,
                                    unsigned int& folderCount)
{
    listing.clear();
    listing.reserve(50);
    std::vector<Found> found;
    std::error_code ec;
    for (fs::directory_iterator it(platform::nativePath(folder), ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code entryError;
        Found entry;
        entry.name = platform::utf8ToWide(it->path().filename().native());
        entry.folder = it->is_directory(entryError);
        entry.written = it->last_write_time(entryError);
        found.push_back(std::move(entry));
    }
    std::sort(found.begin(), found.end(), FoundEarlier);

    std::vector<FolderEntry> folders;
    for (const Found& entry : found) {
        if (entry.folder) {
            folders.push_back({entry.name, 0, 1});
            ++folderCount;
            continue;
        }
        std::wstring name;
        if (IsProgramFile(entry.name, name))
            listing.push_back({name, NumberAfterFirstCharacter(name), 0});
    }
    // The folders come first, the one found last at the front.
    listing.insert(listing.begin(), folders.rbegin(), folders.rend());
}

bool CFolderUtil::RenamePath(std::wstring_view from, std::wstring_view to)
{
    const fs::path source = platform::nativePath(from);
    const fs::path target = platform::nativePath(to);
    if (!Exists(source) || Exists(target))
        return false;
    std::error_code ec;
    fs::rename(source, target, ec);
    return !ec;
}

bool CFolderUtil::DeletePath(std::wstring_view path)
{
    const fs::path target = platform::nativePath(path);
    if (!Exists(target) || target == target.root_path())
        return false;
    std::error_code ec;
    fs::remove_all(target, ec);
    return !ec && !Exists(target);
}

bool CFolderUtil::IsFolder(std::wstring_view path)
{
    const fs::path target = platform::nativePath(path);
    std::error_code ec;
    return target == target.root_path() || fs::is_directory(target, ec);
}

bool CFolderUtil::IsFixedDrivePath(std::wstring_view drive)
{
    if (!drive.empty() && (drive.back() == L'\\' || drive.back() == L'/'))
        drive.remove_suffix(1);
    return drive.size() == 2 && drive[1] == L':' && std::iswalpha(static_cast<wint_t>(drive[0]));
}

bool CFolderUtil::CreateFolderPath(std::wstring_view path)
{
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find_first_of(L"\\/", start);
        if (end == std::wstring_view::npos)
            end = path.size();
        const std::wstring_view component = path.substr(start, end - start);
        if (component.find(L':') != std::wstring_view::npos && !IsFixedDrivePath(component))
            return false;
        start = end + 1;
    }
    // A last component with an extension names a file, which is not made.
    std::wstring_view folders = path;
    if (HasExtension(std::wstring(path).c_str())) {
        const std::size_t last = folders.find_last_of(L"\\/");
        folders = last == std::wstring_view::npos ? std::wstring_view() : folders.substr(0, last);
    }
    if (!folders.empty())
        platform::createFolders(platform::nativePath(folders));
    return true;
}
