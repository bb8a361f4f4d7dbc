#include "lan_text.h"

#include <platform/ini.h>
#include <platform/paths.h>

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <vector>

namespace lomdrak {

namespace {

struct LanguageSource {
    std::mutex mutex;
    unsigned char language = 0;
    std::wstring folder;
};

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
    std::wstring file;
    {
        auto& source = Source();
        std::lock_guard lock(source.mutex);
        file = source.folder + (source.language != 0 ? L"\\language\\enu.ini" : L"\\language\\chs.ini");
    }
    std::wstring text = platform::getProfileString(platform::nativePath(file), L"String", key);
    for (size_t at = text.find(L"\\n"); at != std::wstring::npos; at = text.find(L"\\n", at + 1)) {
        text.replace(at, 2, 1, L'\n');
    }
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
