// Loading a program file into the interpreter's program buffer.
#include "controller/engine_lock.h"
#include "controller/host_links.h"
#include "controller/machine_controllor.h"
#include "controller/program_names.h"
#include "controller/system_controller.h"

#include <controllor/messages.h>
#include <lomdrak/Lomdrak.h>
#include <platform/paths.h>

#include <filesystem>
#include <string>

ProgramWordTable* CMachineControllor::LoadProgram(std::wstring_view folder, std::wstring_view name,
                                                  std::wstring_view header, bool isPath, bool keep)
{
    std::filesystem::path file;
    if (isPath) {
        // The caller names the file itself: it is opened as given.
        file = platform::nativePath(folder) / std::filesystem::path(std::wstring(name));
    } else {
        CSystemController* system = conSysGetSysController();
        if (!system)
            return nullptr;
        if (!IsValidPrgName(name)) {
            system->ShowNotExist(name);
            return nullptr;
        }
        file = system->ProgramFile(name);
    }
    const std::wstring path = file.wstring();
    const std::wstring headerText(header);
    int slot = 0;
    bool keepPath = keep;
    ProgramWordTable* table = nullptr;
    {
        EngineLock lock;
        Code_CreateBuffer(&slot, path.c_str(), headerText.empty() ? nullptr : headerText.c_str(), &keepPath);
        table = Code_GetFormatedStr(&slot);
    }
    // Sent after the lock is released: the system window's thread may be
    // waiting for it.
    HostLinks().SendToSystem(WM_CON_PROGRAM_TEXT, reinterpret_cast<WPARAM>(table), 0);
    return table;
}
