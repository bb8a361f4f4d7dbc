// The conSys exports of configuration files in the program folder and of the
// current control system's folder information.
#include "controller/controller_config.h"
#include "controller/system_controller.h"

#include <platform/ini.h>
#include <platform/notifier.h>
#include <platform/paths.h>

#include <algorithm>

namespace {

// Returns the caller's own pointer or a literal, not a copy, so the result is valid only as long
// as the argument is.
const wchar_t* OrEmpty(const wchar_t* text) { return text != nullptr ? text : L""; }

// A file named relative to the program folder ("\config.ini", "\com\com.ini").
platform::fs::path ProgramFolderFile(const CSystemController& system, const wchar_t* file)
{
    // The two parts are joined without a separator, so the name has to bring its leading
    // backslash: C:\cnc and \config.ini give C:\cnc\config.ini. A null name leaves the folder path
    // itself.
    return platform::nativePath(system.ProgramFolder() + OrEmpty(file));
}

// Copies text to out, cut to capacity - 1 characters, terminated.
void CopyCut(const std::wstring& text, wchar_t* out, int capacity)
{
    // Besides guarding the buffer, this keeps capacity - 1 from going negative, which would become
    // a huge count when cast to size_t.
    if (out == nullptr || capacity <= 0)
        return;
    // With capacity 4, "config" is cut to "con" and the terminator takes the fourth place.
    // Capacity 1 leaves room for the terminator alone.
    const std::size_t n = std::min(text.size(), static_cast<std::size_t>(capacity - 1));
    std::copy_n(text.data(), n, out);
    out[n] = L'\0';
}

}  // namespace

extern "C" {

void conSysReadConfig(const wchar_t* file, const wchar_t* section, const wchar_t* key, wchar_t* out, int outSize)
{
    const CSystemController* system = conSysGetSysController();
    // The out buffer is not written in this case, so the caller's earlier contents remain.
    if (system == nullptr)
        return;
    CopyCut(platform::getProfileString(ProgramFolderFile(*system, file), OrEmpty(section), OrEmpty(key)), out,
            outSize);
}

int conSysWriteConfig(const wchar_t* file, const wchar_t* section, const wchar_t* key, const wchar_t* value)
{
    const CSystemController* system = conSysGetSysController();
    if (system == nullptr)
        return 0;
    // Both failures return 0, but only a failed write shows the message; a missing system is
    // reported by the result alone.
    if (platform::writeProfileString(ProgramFolderFile(*system, file), OrEmpty(section), OrEmpty(key),
                                     OrEmpty(value)))
        return 1;
    platform::messageBox(L"写文件失败!");
    return 0;
}

int conSysReadContact(wchar_t* update, wchar_t* host, wchar_t* email1, wchar_t* email2, wchar_t* support)
{
    if (conSysGetSysController() == nullptr)
        return 0;
    // The export receives no sizes, so each buffer that is not null must have room for 256
    // characters, terminator included.
    constexpr int kContactCapacity = 256;
    // Pairs each key with its buffer so that one loop fills them. A null buffer is skipped by
    // CopyCut, which lets a caller ask for only some of the entries.
    const struct {
        const wchar_t* key;
        wchar_t* out;
    } fields[] = {{L"update", update},
                  {L"host", host},
                  {L"email1", email1},
                  {L"email2", email2},
                  {L"support", support}};
    // Opened once for all the keys. These values come from the controller's own configuration
    // file; the system is only required to exist.
    const platform::IniFile ini(platform::nativePath(Config().Path()));
    for (const auto& field : fields)
        CopyCut(ini.string(L"CONTACT", field.key), field.out, kContactCapacity);
    // Tells that a system was there, not that the entries were found.
    return 1;
}

int conSysWriteFolderInfo(const wchar_t* section, const wchar_t* key, const wchar_t* value)
{
    const CSystemController* system = conSysGetSysController();
    // The result is 1 only when a system exists and its write succeeds. No message is shown on
    // failure, unlike in conSysWriteConfig.
    return system != nullptr && system->WriteFolderInfo(OrEmpty(section), OrEmpty(key), OrEmpty(value)) ? 1 : 0;
}

int conSysReadFolderInfo(const wchar_t* section, const wchar_t* key, wchar_t* out, int capacity)
{
    const CSystemController* system = conSysGetSysController();
    // The buffer and its capacity go straight to the system, without CopyCut, and the result is
    // whatever ReadFolderInfo returns.
    return system != nullptr ? system->ReadFolderInfo(OrEmpty(section), OrEmpty(key), out, capacity) : 0;
}

}  // extern "C"
