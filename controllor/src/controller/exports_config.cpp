// The con exports of the configuration file.
#include "controller/controller_config.h"
#include "controller/system_controller.h"

#include <platform/ini.h>
#include <platform/notifier.h>
#include <platform/paths.h>

#include <algorithm>
#include <cwctype>

namespace {

bool EqualsIgnoringCase(std::wstring_view a, std::wstring_view b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](wchar_t x, wchar_t y) { return std::towlower(x) == std::towlower(y); });
}

// A file named relative to the program folder ("\config.ini", "\com\com.ini").
platform::fs::path ProgramFolderFile(const wchar_t* file)
{
    const CSystemController* system = conSysGetSysController();
    const std::wstring folder = system != nullptr ? system->ProgramFolder() : platform::programFolder().wstring();
    return platform::nativePath(folder + (file != nullptr ? file : L""));
}

// Copies text to out, cut to capacity - 1 characters, terminated.
void CopyCut(const std::wstring& text, wchar_t* out, int capacity)
{
    if (out == nullptr || capacity <= 0)
        return;
    const std::size_t n = std::min(text.size(), static_cast<std::size_t>(capacity - 1));
    std::copy_n(text.data(), n, out);
    out[n] = L'\0';
}

}  // namespace

extern "C" {

int conIniReadInt(const wchar_t* section, const wchar_t* key)
{
    return Config().ReadInt(section != nullptr ? section : L"", key != nullptr ? key : L"");
}

void conIniWriteInt(const wchar_t* section, const wchar_t* key, int value)
{
    const std::wstring_view s = section != nullptr ? section : L"";
    const std::wstring_view k = key != nullptr ? key : L"";
    if (EqualsIgnoringCase(s, L"MODEL") && EqualsIgnoringCase(k, L"showbody"))
        Config().display.showbody = value != 0 ? 1 : 0;
    Config().WriteInt(s, k, value);
}

unsigned char conIniIsNeedShowBody()
{
    return Config().display.showbody;
}

MACHINEPARAMS* conGetMachineParams()
{
    return &Config().machine;
}

void conSysReadConfig(const wchar_t* file, const wchar_t* section, const wchar_t* key, wchar_t* out, int outSize)
{
    const std::wstring value = platform::getProfileString(ProgramFolderFile(file), section != nullptr ? section : L"",
                                                          key != nullptr ? key : L"");
    CopyCut(value, out, outSize);
}

int conSysWriteConfig(const wchar_t* file, const wchar_t* section, const wchar_t* key, const wchar_t* value)
{
    if (platform::writeProfileString(ProgramFolderFile(file), section != nullptr ? section : L"",
                                     key != nullptr ? key : L"", value != nullptr ? value : L""))
        return 1;
    platform::messageBox(L"写文件失败!");
    return 0;
}

int conSysReadContact(wchar_t* update, wchar_t* host, wchar_t* email1, wchar_t* email2, wchar_t* support)
{
    constexpr int kContactCapacity = 256;
    const struct {
        const wchar_t* key;
        wchar_t* out;
    } fields[] = {{L"update", update}, {L"host", host}, {L"email1", email1}, {L"email2", email2}, {L"support", support}};
    const platform::IniFile ini(platform::nativePath(Config().Path()));
    for (const auto& field : fields)
        CopyCut(ini.string(L"CONTACT", field.key), field.out, kContactCapacity);
    return 1;
}

}  // extern "C"
