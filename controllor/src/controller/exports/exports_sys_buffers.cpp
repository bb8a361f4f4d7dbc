// The con exports of the interpreter's program buffers and their editing,
// the code tips, and the instant-analysis program.
#include "controller/program_edits.h"
#include "controller/system_controller.h"

#include <lomdrak/Lomdrak.h>

namespace {

// The buffer functions take no system object, so this test is what ties them to one: until a
// system exists the exports answer with null, 0 or an empty string and do not reach the
// interpreter.
bool HasSystem() { return conSysGetSysController() != nullptr; }

}  // namespace

extern "C" {

ProgramWordTable* conSysGetCode(int* buffer)
{
    return HasSystem() ? Code_GetFormatedStr(buffer) : nullptr;
}

void conSysClearKeys(int* buffer)
{
    if (HasSystem())
        Code_ClearBuffer(buffer);
}

void conBufferReset(int* buffer)
{
    if (HasSystem())
        Code_ResetBuffer(buffer);
}

int conBufferLineCount(int* buffer)
{
    return HasSystem() ? Code_BufferLineCount(buffer) : 0;
}

int conBufferColCount(int* buffer, int* line)
{
    return HasSystem() ? Code_BufferColCount(buffer, line) : 0;
}

const wchar_t* conBufferItemStr(int* buffer, int* line, int* column)
{
    return HasSystem() ? Code_BufferItemStr(buffer, line, column) : nullptr;
}

int conSysGetNNum(int* line, int* buffer)
{
    // The export takes the line first, but Code_GetNNum takes the buffer first. Both are int
    // pointers, so the compiler would not notice a swap.
    return HasSystem() ? Code_GetNNum(buffer, line) : 0;
}

ProgramWordTable* conSysInsertEdit(const wchar_t* word, int* line, int* column, int* buffer)
{
    // The three edits go through the notifying wrappers, not straight to the interpreter's buffer
    // functions. Here too the buffer moves from last place to first.
    return HasSystem() ? InsertEditNotifying(buffer, word, line, column) : nullptr;
}

ProgramWordTable* conSysReplaceEdit(const wchar_t* word, int* line, int* column, int* buffer)
{
    return HasSystem() ? ReplaceEditNotifying(buffer, word, line, column) : nullptr;
}

ProgramWordTable* conSysDelteEdit(int* line, int* column, int* buffer)
{
    return HasSystem() ? DeleteEditNotifying(buffer, line, column) : nullptr;
}

ProgramWordTable* conGetCodeArray(const wchar_t* text)
{
    // A null text is analysed as an empty one, while a missing system gives a null table.
    return HasSystem() ? Code_Analyze(text != nullptr ? text : L"") : nullptr;
}

const wchar_t* conGetCodeTip(const wchar_t* code)
{
    // Without a system the answer is an empty string, not null as in conBufferItemStr.
    return HasSystem() ? Code_GetCodeTip(code != nullptr ? code : L"") : L"";
}

const wchar_t* conGetCodeFmt(const wchar_t* code)
{
    return HasSystem() ? Code_GetCodeFmt(code != nullptr ? code : L"") : L"";
}

unsigned char conSysInstantTracedCncCode(const wchar_t* path, const wchar_t* name)
{
    // Needs the object and not just its existence, so the pointer is fetched once and tested here
    // instead of through HasSystem.
    CSystemController* system = conSysGetSysController();
    if (system == nullptr)
        return 0;
    // Null path and name become empty strings before the call, and the outcome is reduced to 1 or
    // 0.
    return system->InstantTracedCncCode(path != nullptr ? path : L"", name != nullptr ? name : L"") ? 1 : 0;
}

int conSysGetTools()
{
    return 0;
}

void conSysSaveTools() {}

}  // extern "C"
