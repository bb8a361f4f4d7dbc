#include "controller/tool_mag_create.h"

#include <platform/paths.h>

std::unique_ptr<CToolMag> CreateUserToolMag(const CSystemController& system, std::wstring_view fileName)
{
    std::wstring libraryFile;
    // A failed copy leaves an empty library whose first tool creates the file.
    system.CopyFromProgramFolderOnce(fileName, libraryFile);
    if (libraryFile.empty())
        return nullptr;
    return std::make_unique<CToolMag>(platform::nativePath(libraryFile),
                                      platform::nativePath(system.ProgramFolder() + L"\\ToolList.ini"),
                                      system.Language());
}
