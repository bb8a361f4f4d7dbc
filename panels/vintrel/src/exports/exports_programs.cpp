// The exports that exchange the program open in the editor with files.
#include "plugin/vintrel_app.h"
#include "system/vintrel_sys.h"

#include <panelframe/import_program.h>
#include <panelframe/sysplugin.h>

#include <controllor/con.h>

extern "C" {

SYSPLUGIN_API void sysImportCnc(const wchar_t* fullPath, const wchar_t* fileName)
{
    if (CVintrelSYS* window = CVintrelApp::Instance().systemWindow.get())
        panelframe::ImportProgramIntoEditor(*window, fullPath, fileName);
}

SYSPLUGIN_API void sysExprotCnc(const wchar_t* fullPath)
{
    if (fullPath != nullptr) conSysWriteFile(fullPath, 1);
}

}  // extern "C"
