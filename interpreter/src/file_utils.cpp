/*
 * Turns Windows-form paths into native ones and does whole-file input and output on them. The
 * readers and writers pass their path through NativeFilePath, and both writers replace the file
 * atomically. Text is held with bare LF in memory and gets CR LF on disk, while table files are
 * copied as raw bytes after CreateFolders has prepared their folder.
 */
#include "file_utils.h"

#include <platform/codec.h>
#include <platform/folder_util.h>
#include <platform/log.h>
#include <platform/paths.h>

#include <algorithm>
#include <cwctype>
#include <cstring>
#include <system_error>

namespace lomdrak {

namespace fs = std::filesystem;

fs::path NativeFilePath(std::wstring_view path) {
    // The error code keeps current_path from throwing, for instance when the current folder was
    // deleted; relative paths then start at the root.
    std::error_code ec;
    fs::path base = fs::current_path(ec);
    if (ec) base = fs::path("/");
    return platform::nativePath(path, base);
}

std::optional<std::string> ReadWholeFile(std::wstring_view path) {
    auto bytes = platform::readFileBytes(NativeFilePath(path));
    if (!bytes) return std::nullopt;
    std::string text;
    text.reserve(bytes->size());
    for (size_t i = 0; i < bytes->size(); ++i) {
        // Only a CR directly before an LF is dropped: "A\r\nB\rC" becomes "A\nB\rC". The bound
        // check keeps a CR at the very end of the file.
        if ((*bytes)[i] == '\r' && i + 1 < bytes->size() && (*bytes)[i + 1] == '\n') continue;
        text += (*bytes)[i];
    }
    return text;
}

bool WriteTextFile(std::string_view path, std::string_view text) {
    std::string bytes;
    bytes.reserve(text.size() + text.size() / 16);
    for (char c : text) {
        // Each LF gets a CR even if one stands before it, so text must come with bare LF, as
        // ReadWholeFile returns it.
        if (c == '\n') bytes += '\r';
        bytes += c;
    }
    return platform::replaceFileAtomically(NativeFilePath(platform::utf8ToWide(path)), bytes);
}

bool ReadTableFile(std::wstring_view path, void* buffer, int size) {
    CreateFolders(path);
    if (buffer == nullptr || size <= 0) return false;
    const auto bytes = platform::readFileBytes(NativeFilePath(path));
    if (!bytes) return false;
    // The smaller size limits the copy. A 40-byte file read into 100 bytes leaves the last 60 as
    // the caller set them, and the answer is still true.
    std::memcpy(buffer, bytes->data(), std::min(bytes->size(), static_cast<size_t>(size)));
    return true;
}

bool WriteTableFile(std::wstring_view path, const void* data, int size) {
    if (data == nullptr || size <= 0 || path.empty()) return false;
    CreateFolders(path);
    return platform::replaceFileAtomically(
        NativeFilePath(path), std::string_view(static_cast<const char*>(data), static_cast<size_t>(size)));
}

bool IsNonRemovableDrive(std::wstring_view drive) {
    if (drive.size() < 2 || drive.size() > 3) return false;
    // The 0x7F limit shuts out letters beyond ASCII that iswalpha may accept in some locales.
    if (!std::iswalpha(static_cast<wint_t>(drive[0])) || drive[0] > 0x7F || drive[1] != L':') return false;
    return drive.size() == 2 || drive[2] == L'\\' || drive[2] == L'/';
}

bool CreateFolders(std::wstring_view path) {
    // Every component holding a colon must be a drive.
    size_t start = 0;
    // For "C:\a" the components are "C:" and "a"; start then becomes 5, past the size of 4, and
    // the loop ends.
    while (start <= path.size()) {
        size_t end = path.find_first_of(L"\\/", start);
        if (end == std::wstring_view::npos) end = path.size();
        const std::wstring_view component = path.substr(start, end - start);
        if (component.find(L':') != std::wstring_view::npos && !IsNonRemovableDrive(component)) {
            platform::debugLog("The target disk is either removable or not existing");
            return false;
        }
        start = end + 1;
    }
    const std::wstring text(path);
    fs::path folder = NativeFilePath(path);
    if (CFolderUtil::HasExtension(text.c_str())) folder = folder.parent_path();
    // A failed creation is only logged and the answer stays true; the caller notices it when its
    // own read or write fails.
    if (!folder.empty() && !platform::createFolders(folder)) {
        platform::debugLog("CreateFolder Failed " + folder.string());
    }
    return true;
}

std::wstring GetProgramFolder() {
    // The size test in the loop keeps a lone "/" from being stripped to nothing.
    std::string folder = platform::programFolder().string();
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return platform::utf8ToWide(folder);
}

std::wstring MakeProgramPath(std::wstring_view relative) {
    std::wstring path = GetProgramFolder();
    path += L'\\';
    path += relative;
    return path;
}

}  // namespace lomdrak
