// The exports that exchange the program open in the editor with files.
#include "plugin/plugin_state.h"
#include "system/ostrel_system.h"

#include <panelframe/sysplugin.h>

#include <controllor/con.h>
#include <platform/notifier.h>

#include <string>

namespace {

// The folder part of a path: up to its last separator, empty without one.
std::wstring FolderOf(const std::wstring& path)
{
    const std::size_t separator = path.find_last_of(L"\\/");
    return separator == std::wstring::npos ? std::wstring() : path.substr(0, separator);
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
