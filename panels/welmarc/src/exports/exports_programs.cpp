// The exports that exchange the program open in the editor with files.
#include "plugin/welmarc_app.h"
#include "system/welmarc_system.h"

#include <panelframe/import_program.h>
#include <panelframe/sysplugin.h>

#include <controllor/con.h>

#include <string>

extern "C" {

SYSPLUGIN_API void sysImportCnc(const wchar_t* fullPath, const wchar_t* fileName)
{
    if (WelmarcSystem* window = CWelmarcApp::Instance().systemWindow.get())
        panelframe::ImportProgramIntoEditor(*window, fullPath, fileName);
}

SYSPLUGIN_API void sysExprotCnc(const wchar_t* fullPath)
{
    if (fullPath == nullptr) return;
    // At most 1023 characters of the path are used, as the buffer held.
    const std::wstring path = std::wstring(fullPath).substr(0, 1023);
    conSysWriteFile(path.c_str(), 1);
}

}  // extern "C"
