/*
 * Finds display texts in the ini file of the chosen language and prepares them for the screen. A
 * text lookup turns the language flag and program folder into a file name, reads the raw entry,
 * converts its line breaks and then cuts its length. LanguageText takes flag and folder from the
 * system controller, while LoadLanString takes them from a mutex-guarded copy that
 * InitLanguageText must fill first.
 */
#include "controller/language_text.h"

#include "controller/system_controller.h"

#include <platform/ini.h>
#include <platform/paths.h>

#include <algorithm>
#include <mutex>

namespace {

struct LanguageSource {
    std::mutex mutex;
    unsigned char language = 1;
    std::wstring programFolder;
};

LanguageSource& Source()
{
    static LanguageSource source;
    return source;
}

std::wstring LanguageFile(std::wstring_view programFolder, unsigned char language)
{
    // Any nonzero flag selects the English file, not just 1.
    return std::wstring(programFolder) + (language != 0 ? L"\\language\\enu.ini" : L"\\language\\chs.ini");
}

}  // namespace

std::wstring ReadLanguageEntry(std::wstring_view programFolder, unsigned char language, std::wstring_view section,
                               std::wstring_view key)
{
    return platform::getProfileString(platform::nativePath(LanguageFile(programFolder, language)), section, key);
}

platform::IniFile ReadLanguageFile(std::wstring_view programFolder, unsigned char language)
{
    return platform::IniFile(platform::nativePath(LanguageFile(programFolder, language)));
}

std::wstring ReadLanguageText(std::wstring_view programFolder, unsigned char language, std::wstring_view key)
{
    const std::wstring raw = ReadLanguageEntry(programFolder, language, L"String", key);
    std::wstring text;
    text.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i) {
        // A backslash at the very end has no partner and is kept; the four-character entry a\nb
        // becomes three characters.
        if (raw[i] == L'\\' && i + 1 < raw.size() && raw[i + 1] == L'n') {
            text += L'\n';
            ++i;
        } else {
            text += raw[i];
        }
    }
    // The cut follows the conversion, so a pair counts as one character towards the limit.
    if (text.size() > kMaxLanguageText)
        text.resize(kMaxLanguageText);
    return text;
}

const wchar_t* StoreLanguageText(const std::wstring& text, std::array<wchar_t, kMaxLanguageText + 1>& buffer)
{
    const std::size_t n = std::min(text.size(), kMaxLanguageText);
    std::copy_n(text.data(), n, buffer.data());
    buffer[n] = L'\0';
    return buffer.data();
}

std::wstring LanguageText(std::wstring_view key)
{
    const CSystemController* system = conSysGetSysController();
    if (system == nullptr)
        return {};
    return ReadLanguageText(system->ProgramFolder(), system->Language(), key);
}

void InitLanguageText(unsigned char language, std::wstring_view programFolder)
{
    LanguageSource& source = Source();
    std::lock_guard lock(source.mutex);
    source.language = language;
    source.programFolder.assign(programFolder);
}

std::wstring LoadLanString(std::wstring_view key)
{
    LanguageSource& source = Source();
    unsigned char language = 0;
    std::wstring folder;
    {
        // Both values are copied under one lock so they belong together, and the file is read
        // after its release.
        std::lock_guard lock(source.mutex);
        language = source.language;
        folder = source.programFolder;
    }
    if (folder.empty())
        return {};
    return ReadLanguageText(folder, language, key);
}
