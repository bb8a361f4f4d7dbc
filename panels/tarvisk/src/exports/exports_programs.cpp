// The exports that exchange the program open in the editor with files.
#include "plugin/import_program.h"
#include "plugin/tarvisk_app.h"
#include "system/tarvisk_sys.h"

#include <panelframe/sysplugin.h>

extern "C" {

SYSPLUGIN_API void sysImportCnc(const wchar_t* fullPath, const wchar_t* fileName)
{
    if (CTarviskSys* window = CTarviskApp::Instance().systemWindow.get())
        ImportCncToEditor(*window, fullPath, fileName);
}

SYSPLUGIN_API void sysExprotCnc(const wchar_t* fullPath)
{
    if (CTarviskSys* window = CTarviskApp::Instance().systemWindow.get())
        ExportEditorToFile(*window, fullPath);
}

}  // extern "C"
