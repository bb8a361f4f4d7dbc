// The conSys exports of NC program files: creating, writing, reading and
// loading them into the interpreter's program buffer.
#include "controller/exports/controller_instance.h"
#include "controller/machine_controllor.h"
#include "controller/program_names.h"
#include "controller/system_controller.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

namespace {

const wchar_t* OrEmpty(const wchar_t* text) { return text != nullptr ? text : L""; }

// Loading a program replaces the buffer an automatic run reads.
bool IsRunMovingOrHeld()
{
    // A held run counts as well as a moving one, because it has not finished with the program in
    // the buffer. Without a controller there is no run, and the answer is false.
    const CMachineControllor* controller = ControllerInstance();
    return controller != nullptr && (controller->IsProgramRunning() || controller->IsFeedHold());
}

// Buffer 0 from folder\name (isPath) or the program file of name, with the
// header; the program text then goes to the system window.
ProgramWordTable* LoadIntoProgramBuffer(std::wstring_view folder, std::wstring_view name, std::wstring_view header,
                                        bool isPath, bool keep)
{
    // Loading goes through the controller, so a null result can mean a missing controller as well
    // as a failed load.
    CMachineControllor* controller = ControllerInstance();
    return controller != nullptr ? controller->LoadProgram(folder, name, header, isPath, keep) : nullptr;
}

}  // namespace

extern "C" {

unsigned char conSysIsValidPrgName(const wchar_t* name)
{
    // The null test must come first, since IsValidPrgName is given the name directly.
    return name != nullptr && IsValidPrgName(name) ? 1 : 0;
}

// The length is limited while still 64 bits wide and only then cast: 3000000000 is returned as
// 2147483647 instead of wrapping to a negative number.
int conSysGetCncCharLength(int* number)
{
    const CSystemController* system = conSysGetSysController();
    if (system == nullptr || number == nullptr)
        return 0;
    // A file too large for the result is reported at the largest size.
    return static_cast<int>(std::min<std::int64_t>(system->GetCncCharLength(*number), INT32_MAX));
}

int conSysDeleteCNCFile(const wchar_t* name)
{
    const CSystemController* system = conSysGetSysController();
    // A null name is passed on as an empty one; the result is 1 only when the system reports the
    // deletion as done.
    return system != nullptr && system->DeleteCNCFile(OrEmpty(name)) ? 1 : 0;
}

ProgramWordTable* conSysCreatCode(const wchar_t* name, int* buffer)
{
    CSystemController* system = conSysGetSysController();
    // The buffer pointer is handed on untested, while a null name becomes an empty one. A missing
    // system gives null.
    return system != nullptr ? system->CreatCode(OrEmpty(name), buffer) : nullptr;
}

const wchar_t* conSysCreatCodeForChar(const wchar_t* name)
{
    CSystemController* system = conSysGetSysController();
    return system != nullptr ? system->CreatCodeForChar(OrEmpty(name)) : nullptr;
}

void conSysWriteFile(const wchar_t* pathOrName, unsigned char isPath)
{
    // Any non-zero isPath makes the first argument a path; with 0 it is a program name. No result
    // is returned, so the caller is not told whether the write worked.
    if (CSystemController* system = conSysGetSysController())
        system->WriteFile(OrEmpty(pathOrName), isPath != 0);
}

void conSysWriteFileForChar(const wchar_t* pathOrName, const wchar_t* text, unsigned char isPath)
{
    // A null text is passed on as an empty one.
    if (CSystemController* system = conSysGetSysController())
        system->WriteFileForChar(OrEmpty(pathOrName), OrEmpty(text), isPath != 0);
}

ProgramWordTable* conSysOpenNCForFormattedStr(const wchar_t* name, int number, unsigned char isPath)
{
    CSystemController* system = conSysGetSysController();
    // The order matters: the run is checked before SelectListedProgram, so a request refused
    // during a run does not reach the program list. Loading starts only after the selection
    // succeeds.
    if (system == nullptr || IsRunMovingOrHeld() || !system->SelectListedProgram(OrEmpty(name), number))
        return nullptr;
    // The buffer keeps the file it came from: edits are saved back to it.
    return LoadIntoProgramBuffer(L"", OrEmpty(name), OrEmpty(name), isPath != 0, true);
}

ProgramWordTable* conSysDirectOpenNCForFormattedStr(const wchar_t* folder, const wchar_t* name, unsigned char isPath)
{
    const CSystemController* system = conSysGetSysController();
    // The file is tested before loading, so one that cannot be read leaves the present program in
    // the buffer. Unlike the export above, this one takes a folder and does not go through the
    // program list.
    if (system == nullptr || IsRunMovingOrHeld() ||
        !system->ReadableProgramFile(OrEmpty(folder), OrEmpty(name), isPath != 0))
        return nullptr;
    // The name serves as the header too, and the final true keeps the link to the file, as in
    // conSysOpenNCForFormattedStr.
    return LoadIntoProgramBuffer(OrEmpty(folder), OrEmpty(name), OrEmpty(name), isPath != 0, true);
}

ProgramWordTable* conSysOpenFile(const wchar_t* folder, const wchar_t* file, const wchar_t* header,
                                 unsigned char* isPath, unsigned char* keep)
{
    CSystemController* system = conSysGetSysController();
    if (system == nullptr)
        return nullptr;
    // Recorded before the load, so the last opened number changes even if the load then returns
    // null. It is taken from the header, not from the file name.
    system->Programs().SetLastOpened(NumberAfterFirstCharacter(OrEmpty(header)));
    // Both flags arrive as pointers, and a null one counts as 0: file is then taken as a program
    // name, and the buffer does not keep its source.
    return LoadIntoProgramBuffer(OrEmpty(folder), OrEmpty(file), OrEmpty(header), isPath != nullptr && *isPath != 0,
                                 keep != nullptr && *keep != 0);
}

const wchar_t* conSysOpenNCForChar(const wchar_t* name, int number)
{
    CSystemController* system = conSysGetSysController();
    // The text variant also refuses while a run is moving or held, and answers null just as it
    // does without a system.
    if (system == nullptr || IsRunMovingOrHeld())
        return nullptr;
    return system->OpenNCForChar(OrEmpty(name), number);
}

const wchar_t* conSysOpenFileForChar(const wchar_t* folder, const wchar_t* file, const wchar_t* name)
{
    CSystemController* system = conSysGetSysController();
    // Null strings become empty ones, so a null result comes either from a missing system or from
    // OpenFileForChar itself.
    return system != nullptr ? system->OpenFileForChar(OrEmpty(folder), OrEmpty(file), OrEmpty(name)) : nullptr;
}

void conSysAnalysis(int* buffer, const wchar_t* name, const wchar_t* text)
{
    // The name is made non-null, but the text goes on exactly as given, so a null text reaches
    // Analysis as null and not as an empty string.
    if (CSystemController* system = conSysGetSysController())
        system->Analysis(buffer, OrEmpty(name), text);
}

}  // extern "C"
