#pragma once
// The program run behind the parse, path and replay exports: making the
// parse result, building its tool path, replaying it, and its current values.
#include "export_guard.h"
#include "lomdrak/path_types.h"

namespace lomdrak {

// Makes a new parse result (rules, data tables, folder and name) current and
// parses the text from startLine with the start position. The caller has
// taken the previous result away.
void RunParsingFromBuffer(int startLine, const wchar_t* text, const wchar_t* folder, const wchar_t* name,
                          const VECTOR3D& start);
// The same for a program file, from line 0, with no folder and name.
void RunParsingFile(const wchar_t* file, const VECTOR3D& start);
// After a parse that failed: the partial result is dropped, which gives its
// memory back, and replaced by one holding only the failure as a program
// error at the line the parse had reached, so that the path build reports it.
void ReplaceFailedParse(ExportFailure failure, const wchar_t* folder, const wchar_t* name);
// Builds the path of the current parse result; its list (empty without one).
ToolPathList* RunCutterPath();
// Builds the path too, but answers the second list, which nothing fills.
ToolPathList* RunCutterPathCommanded();
// After a path build that failed: the path is dropped, the failure reported
// as a program error, and nothing will be replayed; the (empty) list.
ToolPathList* AbandonFailedPath(ExportFailure failure);
// The same, answering the second list.
ToolPathList* AbandonFailedPathCommanded(ExportFailure failure);
// Replays the current parse result block by block (nothing without one).
void RunReplay();
// The H and D numbers of the current parse result after parsing (0 without).
short CurrentHNumber();
short CurrentDNumber();
// Highlights one block's path entry; the path list.
ToolPathList* RunSelectBlock(int block);

}  // namespace lomdrak
