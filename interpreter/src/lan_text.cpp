#include "lan_text.h"

#include <platform/ini.h>
#include <platform/paths.h>

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace lomdrak {

namespace {

// The language file is read once and read again only when it changes:
// every error text of a program is looked up here, and reading the file for
// each of them made long faulty programs parse slowly.
struct LoadedFile {
    std::wstring name;  // as the language source gives it
    std::filesystem::path path;
    std::optional<std::filesystem::file_time_type> modified;
    std::uintmax_t size = 0;
    platform::IniFile ini;
    // Lookups already made, by the key as asked.
    std::map<std::wstring, std::wstring, std::less<>> texts;
};

struct LanguageSource {
    std::mutex mutex;
    unsigned char language = 0;
    std::wstring folder;
    LoadedFile file;
};

// The time and size that tell whether a file changed; nullopt for a file
// that cannot be read.
std::optional<std::pair<std::filesystem::file_time_type, std::uintmax_t>> FileStamp(
    const std::filesystem::path& path) {
    std::error_code ec;
    const auto modified = std::filesystem::last_write_time(path, ec);
    if (ec) return std::nullopt;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) return std::nullopt;
    return std::make_pair(modified, size);
}

LanguageSource& Source() {
    static LanguageSource source;
    return source;
}

// Rewrites a Windows-convention wide format for the C library here, where a
// plain %s/%c in a wide format means a narrow argument.
std::wstring ToLibraryFormat(const wchar_t* format) {
    std::wstring out;
    for (const wchar_t* p = format; *p != L'\0'; ++p) {
        out += *p;
        if (*p != L'%') continue;
        ++p;
        if (*p == L'%') { out += L'%'; continue; }
        // flags, width, precision
        while (*p != L'\0' && std::wstring_view(L"-+ #0123456789.*").find(*p) != std::wstring_view::npos) {
            out += *p++;
        }
        if (*p == L'\0') break;
        if (*p == L'h' && (p[1] == L's' || p[1] == L'c')) {
            out += p[1];  // narrow argument: plain %s/%c here
            ++p;
        } else if (*p == L's' || *p == L'c') {
            out += L'l';
            out += *p;
        } else {
            out += *p;  // length modifiers and other conversions stay
        }
    }
    return out;
}

}  // namespace

void SetLanStringSource(int language, std::wstring_view folder) {
    auto& source = Source();
    std::lock_guard lock(source.mutex);
    source.language = static_cast<unsigned char>(language & 0xFF);
    source.folder.assign(folder);
}

std::wstring LoadLanString(std::wstring_view key) {
    auto& source = Source();
    std::lock_guard lock(source.mutex);
    LoadedFile& file = source.file;
    std::wstring name = source.folder + (source.language != 0 ? L"\\language\\enu.ini" : L"\\language\\chs.ini");
    // Finding the native path looks through folders: only for a new name,
    // or while the file is missing.
    std::filesystem::path path = file.path;
    if (name != file.name || !file.modified) path = platform::nativePath(name);
    const auto stamp = FileStamp(path);
    const bool same = name == file.name && path == file.path && stamp.has_value() == file.modified.has_value() &&
                      (!stamp || (stamp->first == *file.modified && stamp->second == file.size));
    if (!same) {
        file.name = std::move(name);
        file.path = path;
        file.modified = stamp ? std::optional(stamp->first) : std::nullopt;
        file.size = stamp ? stamp->second : 0;
        file.ini = platform::IniFile(path);
        file.texts.clear();
    }
    if (const auto known = file.texts.find(key); known != file.texts.end()) return known->second;

    std::wstring text = file.ini.string(L"String", key);
    for (size_t at = text.find(L"\\n"); at != std::wstring::npos; at = text.find(L"\\n", at + 1)) {
        text.replace(at, 2, 1, L'\n');
    }
    file.texts.emplace(std::wstring(key), text);
    return text;
}

std::wstring FormatWide(const wchar_t* format, ...) {
    if (format == nullptr) return {};
    const std::wstring libraryFormat = ToLibraryFormat(format);
    // The wide printf family does not report the length it needs: grow until
    // the text fits.
    std::vector<wchar_t> buffer(256);
    for (;;) {
        va_list args;
        va_start(args, format);
        const int written = std::vswprintf(buffer.data(), buffer.size(), libraryFormat.c_str(), args);
        va_end(args);
        if (written >= 0 && static_cast<size_t>(written) < buffer.size()) {
            return std::wstring(buffer.data(), static_cast<size_t>(written));
        }
        if (buffer.size() >= (size_t{1} << 20)) return {};  // a failing format, not a short buffer
        buffer.resize(buffer.size() * 4);
    }
}

}  // namespace lomdrak
