// The conSys exports of the program-number list ("dir.txt") and the current
// program folder.
#include "controller/system_controller.h"

extern "C" {

// A null folder is passed on as an empty string, so SetCurFolder never gets null from here.
void conSysSetCurFolder(const wchar_t* folder)
{
    if (CSystemController* system = conSysGetSysController())
        system->SetCurFolder(folder != nullptr ? folder : L"");
}

// Without a system controller the answer is 0, the same as a 0 that ReadPrgNameFile itself would
// return.
int conSysReadPrgNameFile()
{
    CSystemController* system = conSysGetSysController();
    return system != nullptr ? system->ReadPrgNameFile() : 0;
}

void conSysWritePrgNameFile()
{
    if (const CSystemController* system = conSysGetSysController())
        system->WritePrgNameFile();
}

int conSysGetCncSize()
{
    CSystemController* system = conSysGetSysController();
    return system != nullptr ? system->Programs().Size() : 0;
}

// The index comes by pointer; a null pointer or a missing controller gives 0 before anything is
// dereferenced.
int conSysGetCncNum(int* index)
{
    CSystemController* system = conSysGetSysController();
    if (system == nullptr || index == nullptr)
        return 0;
    return system->GetCncNum(*index);
}

int conSysGetNextPrgName()
{
    CSystemController* system = conSysGetSysController();
    return system != nullptr ? system->Programs().Next() : 0;
}

int conSysGetPrevPrgName()
{
    CSystemController* system = conSysGetSysController();
    return system != nullptr ? system->Programs().Prev() : 0;
}

// Null input and a missing controller both give 0, which looks the same as a 0 from FindIndex.
int conSysFindCncIndex(int* number)
{
    CSystemController* system = conSysGetSysController();
    if (system == nullptr || number == nullptr)
        return 0;
    return system->Programs().FindIndex(*number);
}

// Fixes FindCNC2's second argument to true; conSysFindPrgNo does the same through this function,
// while conSysFindCNC2 leaves the choice to the caller.
unsigned char conSysFindCNC(int number)
{
    CSystemController* system = conSysGetSysController();
    return system != nullptr && system->FindCNC2(number, true) ? 1 : 0;
}

unsigned char conSysFindPrgNo(int* number)
{
    return number != nullptr ? conSysFindCNC(*number) : 0;
}

// A null inList counts as false, so leaving it out does not give the same search as conSysFindCNC,
// which passes true.
unsigned char conSysFindCNC2(int* number, unsigned char* inList)
{
    CSystemController* system = conSysGetSysController();
    if (system == nullptr || number == nullptr)
        return 0;
    return system->FindCNC2(*number, inList != nullptr && *inList != 0) ? 1 : 0;
}

void conSysPushBackCncNum(int* number)
{
    CSystemController* system = conSysGetSysController();
    if (system != nullptr && number != nullptr)
        system->PushBackCncNum(*number);
}

// Sorts the list object directly, whereas adding and deleting go through the system controller's
// own methods. An index fetched before the sort may name another program after it.
void conSysSortCncNum()
{
    if (CSystemController* system = conSysGetSysController())
        system->Programs().Sort();
}

// Takes a program number and reduces the result to 1 or 0; conSysDelCncNumInArrayByIndex takes a
// position and returns the controller's int unchanged.
unsigned char conSysDelCncNumInArray(int* number)
{
    CSystemController* system = conSysGetSysController();
    if (system == nullptr || number == nullptr)
        return 0;
    return system->DelCncNumInArray(*number) ? 1 : 0;
}

int conSysDelCncNumInArrayByIndex(int* index)
{
    CSystemController* system = conSysGetSysController();
    if (system == nullptr || index == nullptr)
        return 0;
    return system->DelCncNumInArrayByIndex(*index);
}

int conSysGetLastOpenedCNC()
{
    CSystemController* system = conSysGetSysController();
    return system != nullptr ? system->Programs().LastOpened() : 0;
}

void conSysSetLastOpenedCNC(int number)
{
    if (CSystemController* system = conSysGetSysController())
        system->Programs().SetLastOpened(number);
}

void conSysSetStartLine(int* line)
{
    CSystemController* system = conSysGetSysController();
    if (system != nullptr && line != nullptr)
        system->Programs().SetStartLine(*line);
}

}  // extern "C"
