/*
 * Runs a parse, a path build or a replay on the one current parse result, which the library object
 * holds between calls. A parse first makes a new result current and then fills it; the path,
 * replay and number functions look it up again on each call and have an answer ready when there is
 * none. The two Abandon functions and ReplaceFailedParse turn a failure into a program error on a
 * current result.
 */
#include "program/parse_run.h"

#include "data/data_tables.h"
#include "lan_text.h"
#include "library.h"
#include "program/program.h"
#include "rules/rule_tables.h"

namespace lomdrak {

namespace {

// Counterpart of the new in MakeParseResult, handed over as the deleter of the owning pointer.
void DestroyParseResult(CGCProgramPath* result) {
    delete result;
}

// Handed out while there is no parse result: always empty.
ToolPathList& EmptyPathList() {
    // One list shared by all callers without a result; it lives until the program ends, so its
    // address stays valid, but nobody may add to it.
    static ToolPathList list;
    return list;
}

// The text of a local variable of the current parse result, for the data
// table exports.
std::wstring LocalVariableTextOfParse(int number) {
    // The result is looked up at each call, so the registered function follows a replaced result
    // and gives empty text while there is none.
    const CGCProgramPath* result = Library().parseResult();
    return result != nullptr ? result->LocalVariableText(number) : std::wstring{};
}

std::wstring FailureText(ExportFailure failure) {
    return LoadLanString(failure == ExportFailure::OutOfMemory ? L"DLL_ALARM_ERROR_OUT_OF_MEMORY"
                                                               : L"DLL_ALARM_ERROR_INTERNAL");
}

CGCProgramPath& MakeParseResult(const wchar_t* folder, const wchar_t* name) {
    SetLocalVariableTextSource(&LocalVariableTextOfParse);
    auto* result = new CGCProgramPath(CurrentRuleTables(), folder != nullptr ? folder : L"",
                                      name != nullptr ? name : L"");
    result->SetDataTables(dataTables().Current());
    // Ownership passes to the library before any parsing starts, so after a failed parse
    // ReplaceFailedParse can still ask the partial result for its line. The reference returned is
    // good only until the result is replaced or deleted.
    Library().setParseResult(ParseResultPtr(result, ParseResultDeleter{&DestroyParseResult}));
    return *result;
}

}  // namespace

void RunParsingFromBuffer(int startLine, const wchar_t* text, const wchar_t* folder, const wchar_t* name,
                          const VECTOR3D& start) {
    MakeParseResult(folder, name).ParseText(startLine, text, start);
    // Offsets and variables the program wrote reach their files.
    dataTables().SaveChanged();
}

void RunParsingFile(const wchar_t* file, const VECTOR3D& start) {
    CGCProgramPath& result = MakeParseResult(L"", L"");
    // A null file name still leaves a new, unparsed result current.
    if (file != nullptr) result.ParseFile(file, start);
    dataTables().SaveChanged();
}

void ReplaceFailedParse(ExportFailure failure, const wchar_t* folder, const wchar_t* name) {
    const CGCProgramPath* failed = Library().parseResult();
    // The line must be read before the delete below, after which failed points to nothing valid.
    const int line = failed != nullptr ? failed->LineReached() : 0;
    Library().deleteParseResult();
    MakeParseResult(folder, name).AddErrorBlock(line, FailureText(failure));
}

ToolPathList* AbandonFailedPath(ExportFailure failure) {
    CGCProgramPath* result = Library().parseResult();
    if (result == nullptr) return &EmptyPathList();
    result->AbandonPath(FailureText(failure));
    return &result->PathList();
}

ToolPathList* AbandonFailedPathCommanded(ExportFailure failure) {
    // The list returned here is ignored, because the caller wants the second one; the result is
    // then looked up again, as it may be null.
    AbandonFailedPath(failure);
    CGCProgramPath* result = Library().parseResult();
    return result != nullptr ? &result->SecondPathList() : &EmptyPathList();
}

ToolPathList* RunCutterPath() {
    CGCProgramPath* result = Library().parseResult();
    if (result == nullptr) return &EmptyPathList();
    result->BuildPath();
    return &result->PathList();
}

ToolPathList* RunCutterPathCommanded() {
    CGCProgramPath* result = Library().parseResult();
    if (result == nullptr) return &EmptyPathList();
    // The build works on the result as a whole, so it runs here as well although another list is
    // returned.
    result->BuildPath();
    return &result->SecondPathList();
}

void RunReplay() {
    if (CGCProgramPath* result = Library().parseResult()) {
        result->Replay();
    } else {
        // With nothing to replay, the begin message is still posted from here.
        PostProgressMessage(WM_CODE_AUTORUN_BEGIN);
    }
}

short CurrentHNumber() {
    const CGCProgramPath* result = Library().parseResult();
    return result != nullptr ? result->HNumber() : 0;
}

short CurrentDNumber() {
    const CGCProgramPath* result = Library().parseResult();
    return result != nullptr ? result->DNumber() : 0;
}

ToolPathList* RunSelectBlock(int block) {
    CGCProgramPath* result = Library().parseResult();
    if (result == nullptr) return &EmptyPathList();
    return result->SelectBlock(block);
}

}  // namespace lomdrak
