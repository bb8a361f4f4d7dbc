#pragma once
// File-system services: the program and application-data folders, Windows-form
// paths, folder listing, copying and atomic replacement of files.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace platform {

namespace fs = std::filesystem;

// Folder of the running executable (/proc/self/exe), unless overridden.
fs::path programFolder();
// Tests and tools point the program folder elsewhere; an empty path restores
// the executable's folder.
void setProgramFolderOverride(const fs::path& folder);

// $XDG_DATA_HOME, or ~/.local/share when it is unset or empty.
fs::path appDataFolder();

// Turns a Windows-form path (backslashes or slashes) into a native path.
// A relative path is joined to base. A leading drive ("C:") or a leading
// backslash makes the rest absolute from the root. Each component that does
// not exist as written is matched case-insensitively against the folder's
// entries, so "CodeRule\\G81.txt" finds "coderule/g81.txt"; components that do
// not exist at all are kept as written.
fs::path nativePath(std::wstring_view windowsPath, const fs::path& base = programFolder());

// Case-insensitive resolution of an already native path, component by
// component, as nativePath does.
fs::path resolveCaseInsensitive(const fs::path& path);

// Creates every missing folder of dir. True when dir exists afterwards.
bool createFolders(const fs::path& dir);

// Regular files of dir whose names match a Windows wildcard ('*' and '?',
// case-insensitive), sorted by name. A missing folder gives an empty list.
std::vector<fs::path> listFolder(const fs::path& dir, std::wstring_view wildcard = L"*");

// Copies a file, or a folder tree, without overwriting anything that exists at
// the target. True when nothing failed.
bool copyNoOverwrite(const fs::path& from, const fs::path& to);

// One component of a path: not empty, not "." or "..", without "/", "\\",
// ":" or control characters.
bool isPlainName(std::wstring_view name);

// The native path of folder\name when name is plain and that path, with its
// links resolved, lies strictly inside root; nullopt otherwise. folder and
// root are Windows-form paths. Keeps what a user names (a program, a folder)
// inside the folder it belongs to, even through a link made in that folder.
std::optional<fs::path> pathInsideRoot(std::wstring_view root, std::wstring_view folder, std::wstring_view name);

// Whole file as bytes; nullopt when it cannot be read.
std::optional<std::string> readFileBytes(const fs::path& path);
// The same for a file of at most maxBytes: a longer one is refused before
// anything is allocated (nullopt, tooLarge set), also one that grows while
// it is read.
std::optional<std::string> readFileBytes(const fs::path& path, std::uintmax_t maxBytes, bool& tooLarge);
// The first bytes of a file, at most count (fewer when it is shorter), for a
// reader that bounds the rest by its header; nullopt when it cannot be read.
std::optional<std::string> readFileHead(const fs::path& path, std::size_t count);

// Writes bytes to a temporary file beside target, flushes it to disk and
// renames it over target, so that readers see the old or the new file whole.
// Missing parent folders are created. On failure the old file is untouched and
// the temporary file is removed; the error is returned through ec.
bool replaceFileAtomically(const fs::path& target, std::string_view bytes, std::error_code& ec);
bool replaceFileAtomically(const fs::path& target, std::string_view bytes);

// Flushes a folder's entries (renames, removals) to disk; file systems that
// refuse it are left as they are.
void syncFolder(const fs::path& folder);

}  // namespace platform
