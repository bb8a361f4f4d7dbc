// Parse, tool path and replay exports: the frame (progress messages, the
// abort flag, the disposal of the old parse result, the final StopAuto
// instruction) around the program run.
#include "export_guard.h"
#include "library.h"
#include "program/parse_run.h"

using lomdrak::ExportFailure;
using lomdrak::GuardExport;
using lomdrak::Library;

namespace {

VECTOR3D StartPosition(const double* x, const double* y, const double* z) {
    return VECTOR3D(x != nullptr ? *x : 0.0, y != nullptr ? *y : 0.0, z != nullptr ? *z : 0.0);
}

}  // namespace

extern "C" {

LOMDRAK_API void Code_Parsing(const wchar_t* programFile, double* x, double* y, double* z) {
    GuardExport(
        [&] {
            Library().deleteParseResult();
            lomdrak::RunParsingFile(programFile, StartPosition(x, y, z));
        },
        [](ExportFailure failure) { lomdrak::ReplaceFailedParse(failure, L"", L""); });
}

LOMDRAK_API void Code_ParsingFromBuffer(int* startLine, const wchar_t* programText, const wchar_t* folder,
                                        const wchar_t* programName, double* x, double* y, double* z) {
    GuardExport(
        [&] {
            auto& library = Library();
            lomdrak::SendProgressMessage(WM_CODE_PARSE_REQUEST);
            library.disposeParseResult();
            library.abort = false;
            lomdrak::RunParsingFromBuffer(startLine != nullptr ? *startLine : 0, programText, folder, programName,
                                          StartPosition(x, y, z));
        },
        [&](ExportFailure failure) { lomdrak::ReplaceFailedParse(failure, folder, programName); });
}

LOMDRAK_API ToolPathList* Code_CutterPath() {
    return GuardExport(
        [] {
            lomdrak::SendProgressMessage(WM_CODE_PATH_BEGIN);
            return lomdrak::RunCutterPath();
        },
        &lomdrak::AbandonFailedPath);
}

LOMDRAK_API ToolPathList* Code_CutterPath_Commonded() {
    return GuardExport(&lomdrak::RunCutterPathCommanded, &lomdrak::AbandonFailedPathCommanded);
}

LOMDRAK_API void Code_AutoRun() {
    // The replay posts WM_CODE_AUTORUN_BEGIN before its first block; the run
    // ends with StopAuto however the replay ended.
    GuardExport(&lomdrak::RunReplay, &lomdrak::NothingToRepair);
    lomdrak::SendStopAutoInstruction();
}

LOMDRAK_API short Code_GetCurH() {
    return lomdrak::CurrentHNumber();
}

LOMDRAK_API short Code_GetCurD() {
    return lomdrak::CurrentDNumber();
}

LOMDRAK_API ToolPathList* Code_SelBlock(int* block) {
    return GuardExport([&] { return lomdrak::RunSelectBlock(block != nullptr ? *block : -1); },
                       [](ExportFailure) { return lomdrak::RunSelectBlock(-1); });
}

LOMDRAK_API void Code_FreeIt(void* array) {
    // The only arrays handed out are the double triples of Code_GetCurPZ.
    delete[] static_cast<double*>(array);
}

LOMDRAK_API void Code_ResetProg() {}

}  // extern "C"
