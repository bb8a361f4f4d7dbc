// The exports that exchange the program open in the editor with files.
#include "plugin/plugin_state.h"
#include "system/ostrel_system.h"

#include <panelframe/sysplugin.h>

#include <controllor/con.h>
#include <platform/notifier.h>
#include <platform/paths.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

// The folder part of a path: up to its last separator, empty without one.
std::wstring FolderOf(const std::wstring& path)
{
    const std::size_t separator = path.find_last_of(L"\\/");
    return separator == std::wstring::npos ? std::wstring() : path.substr(0, separator);
}

// The controller makes an empty program of a file it cannot read; imported,
// that would replace the open program's text with nothing.
bool IsReadableFile(const std::wstring& folder, const wchar_t* fileName)
{
    const std::filesystem::path file = platform::nativePath(folder) / std::filesystem::path(fileName);
    std::error_code ec;
    return std::filesystem::is_regular_file(file, ec) && std::ifstream(file, std::ios::binary).is_open();
}

}  // namespace

extern "C" {

SYSPLUGIN_API void sysImportCnc(const wchar_t* fullPath, const wchar_t* fileName)
{
    auto* window = dynamic_cast<OstrelSystem*>(Plugin().systemWindow.get());
    if (window == nullptr || fullPath == nullptr || fileName == nullptr)
        return;
    std::wstring currentPath;
    std::wstring currentName;
    window->GetCurrentProgram(currentPath, currentName);
    int buffer = 0;
    if (conSysGetCode(&buffer) == nullptr || window->GetProgramView() == nullptr) {
        const wchar_t* warning = conSysLoadLanString2(L"APP_WARNING_SWITCH");
        platform::messageBox(warning != nullptr ? warning : L"");
        return;
    }
    const std::wstring folder = FolderOf(fullPath);
    if (!IsReadableFile(folder, fileName))
        return;
    unsigned char isPath = 1;
    unsigned char keepPath = 0;
    ProgramWordTable* table = conSysOpenFile(folder.c_str(), fileName, currentName.c_str(), &isPath, &keepPath);
    if (table == nullptr)
        return;
    window->LoadProgramTable(table);
    conResetCodeParam(nullptr);
    conSysWriteFile(currentName.c_str(), 0);
}

SYSPLUGIN_API void sysExprotCnc(const wchar_t* fullPath)
{
    if (fullPath != nullptr)
        conSysWriteFile(fullPath, 1);
}

}  // extern "C"
