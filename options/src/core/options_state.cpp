/*
 * Keeps the language byte and the program folder in one mutex-guarded object and builds file paths
 * and language texts from them. SetState() writes both under one lock; the two getters lock only
 * while they copy, so file access runs unlocked. GetLanText() picks a file by Language(), finds it
 * through ProgramFile() and then replaces the escapes.
 */
#include "core/options_state.h"

#include <platform/ini.h>
#include <platform/paths.h>

#include <mutex>

namespace options {
namespace {

struct State {
    std::mutex m;
    unsigned char language = 0;
    std::wstring folder;
};

State& state()
{
    static State s;
    return s;
}

}  // namespace

void SetState(unsigned char language, std::wstring_view programFolder)
{
    State& s = state();
    const std::lock_guard lock(s.m);
    s.language = language;
    s.folder.assign(programFolder);
}

unsigned char Language()
{
    State& s = state();
    const std::lock_guard lock(s.m);
    return s.language;
}

std::wstring ProgramFolderText()
{
    State& s = state();
    const std::lock_guard lock(s.m);
    return s.folder;
}

std::filesystem::path ProgramFile(std::wstring_view relative)
{
    const std::wstring folder = ProgramFolderText();
    const std::filesystem::path base = folder.empty() ? platform::programFolder() : platform::nativePath(folder);
    return platform::nativePath(relative, base);
}

std::wstring GetLanText(std::wstring_view key)
{
    constexpr std::size_t kMaxText = 511;
    const std::filesystem::path file = ProgramFile(Language() != 0 ? L"language\\enu.ini" : L"language\\chs.ini");
    std::wstring text = platform::getProfileString(file, L"String", key);
    // The cut counts characters as stored, before the escapes shrink.
    if (text.size() > kMaxText)
        text.resize(kMaxText);
    std::wstring out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The four characters A\nB become three; a backslash at the very end, even one left by the
        // cut, stays.
        if (text[i] == L'\\' && i + 1 < text.size() && text[i + 1] == L'n') {
            out += L'\n';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace options
