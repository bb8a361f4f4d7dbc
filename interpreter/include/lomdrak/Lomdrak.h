#pragma once
// Lomdrak, the NC program interpreter: its flat Code_ interface.
//
// The machine controller is the only client. Every argument is passed by
// pointer; texts are wide. Texts and tables handed out stay the library's and
// are valid until the next call of the same function (or the next change of
// that buffer or table); arrays from Code_GetCurPZ are the caller's, released
// with Code_FreeIt. No exception crosses this interface, and a slot, line or
// column out of range gives an empty result.
#include <lomdrak/path_types.h>
#include <platform/wintypes.h>

#include <string>
#include <string_view>
#include <vector>

#define LOMDRAK_API __attribute__((visibility("default")))

// ---------------------------------------------------------------------------
// Callbacks the controller hands to Code_Initialize.

// One instruction of the replay: N number (0 outside any block), line index,
// InstructionType, twelve values (0.0 when the instruction supplies none) and
// the feed. Returning 0 asks the interpreter to stop after the current block.
typedef int (*MotionCallback)(int* nNumber, int* lineIndex, short* instructionType,
                              double* value1, double* value2, double* value3, double* value4,
                              double* value5, double* value6, double* value7, double* value8,
                              double* value9, double* value10, double* value11, double* value12,
                              double* feed);
// One error text of a block, reported while the tool path is built.
typedef void (*ErrorCallback)(const wchar_t* programName, int* lineIndex, int* nNumber,
                              const wchar_t* errorText);
// Kept by the interpreter; never called.
typedef void (*AxisPositionCallback)(int* axis, double* value);
// Fills x, y, z with the reference (tool-change) point for the tool, z reduced
// by the tool's length.
typedef void (*OffsetCallback)(unsigned char* toolNumber, double* x, double* y, double* z);
// One code rule entry listed by Code_ShowCodeRule; the texts are valid only
// during the call.
typedef void (*ShowCodeRuleCallback)(int* index, const wchar_t* codename, const wchar_t* codefunc,
                                     const wchar_t* group, const wchar_t* globalname,
                                     const wchar_t* address, const wchar_t* movable);

// ---------------------------------------------------------------------------
// Progress messages sent (or posted) to the window given by Code_SetHWnd.

constexpr UINT WM_CODE_PARSE_BEGIN = WM_USER + 3000;    // 4024, sent: wParam = lines to parse
constexpr UINT WM_CODE_PARSE_LINE = WM_USER + 3001;     // 4025, sent: wParam = line just parsed
constexpr UINT WM_CODE_PATH_BEGIN = WM_USER + 3002;     // 4026, sent
constexpr UINT WM_CODE_PARSE_REQUEST = WM_USER + 3003;  // 4027, sent
constexpr UINT WM_CODE_AUTORUN_BEGIN = WM_USER + 3004;  // 4028, posted

// ---------------------------------------------------------------------------
// Instruction kinds, as carried by instructions and reported through the
// MotionCallback. Kinds 19 to 33 are also the modal kinds of a program.
enum InstructionType : short {
    InstructionDefault = 0,
    InstructionRapidTraverse = 1,
    InstructionLineInterpolation = 2,
    InstructionCircleCW = 3,
    InstructionCircleCCW = 4,
    InstructionCannedCycle = 5,
    InstructionChangeWCS = 6,
    InstructionChangeG92 = 7,
    InstructionChangeTool = 8,
    InstructionEnableCoolant = 9,
    InstructionSpindleCW = 10,
    InstructionSpindleCCW = 11,
    InstructionSpindleStop = 12,
    InstructionOpenSub = 13,
    InstructionCloseSub = 14,
    InstructionStopAuto = 15,
    InstructionDwell = 16,
    InstructionToolReady = 17,
    InstructionParameterSetting = 18,
    InstructionLengthCompensation = 19,  // ComH
    InstructionAbsoluteIncremental = 20,
    InstructionRadiusCompensation = 21,  // ComD
    InstructionScale = 22,
    InstructionRotation = 23,
    InstructionMirror = 24,
    InstructionPartZero = 25,
    InstructionPlaneSelection = 26,
    InstructionPolar = 27,
    InstructionStartPoint = 28,
    InstructionReturnMode = 29,
    InstructionLocalCoordinates = 30,
    InstructionInputUnit = 31,
    InstructionFeedUnit = 32,
    InstructionCallMacro = 33,
};

// The interpreter's data tables by number.
enum DataTableKind : unsigned {
    DataToolOffsets = 0,
    DataWorkCoordinates = 1,
    DataParameter = 2,
    DataMacroVariables = 3,
};

// ---------------------------------------------------------------------------
// A tokenised program: lines of words. Every line the tokenizer makes ends
// with the end-of-block word ";" (an empty line is [";"]). Other libraries
// read it through the inline readers; the operations below them are the
// interpreter's own and are not exported.
class ProgramWordTable {
public:
    using Line = std::vector<std::wstring>;

    const std::vector<Line>& Lines() const { return lines_; }
    int LineCount() const { return static_cast<int>(lines_.size()); }
    // 0 for a line out of range.
    int WordCount(int line) const {
        return line >= 0 && line < LineCount() ? static_cast<int>(lines_[static_cast<size_t>(line)].size()) : 0;
    }
    // Null for a place out of range.
    const std::wstring* Word(int line, int column) const {
        if (column < 0 || column >= WordCount(line)) return nullptr;
        return &lines_[static_cast<size_t>(line)][static_cast<size_t>(column)];
    }

    // --- interpreter side ---

    // Cuts text into lines and each line into words (end-of-block word on).
    // A null or empty text returns null and leaves the table alone; otherwise
    // the table is replaced and returned (null when it has no lines).
    ProgramWordTable* Tokenize(const wchar_t* text);
    // Appends the words of one line; with addEndOfBlock a final ";".
    static void ScanWords(std::wstring_view line, std::vector<std::wstring>& words, bool addEndOfBlock);

    // The word at a place; a shared empty word for a place out of range.
    const std::wstring& WordAt(int line, int column) const;
    // Puts the line [header, ";"] in front of line 0.
    void InsertHeaderLine(const std::wstring& header);
    void Clear() { lines_.clear(); }
    void AppendLine(Line line) { lines_.push_back(std::move(line)); }

    // Editing at a cursor (line, column). A cursor outside the table leaves
    // it unchanged.
    void InsertAtCursor(std::wstring_view text, int& line, int& column);
    void ReplaceAtCursor(std::wstring_view text, int line, int column);
    void DeleteAtCursor(int& line, int& column);

private:
    void InsertBlocks(std::wstring_view text, bool joining, int& line, int& column);
    void InsertBlockList(std::wstring_view text, int& line, int& column);
    bool IsLastWordOfLine(int line, int column) const { return column == WordCount(line) - 1; }

    std::vector<Line> lines_;
};

// ---------------------------------------------------------------------------
// The exports.

extern "C" {

// Lifecycle and run control.
LOMDRAK_API void Code_Initialize(short* flag, MotionCallback motion, ErrorCallback error,
                                 AxisPositionCallback axis, OffsetCallback offset, int* language);
LOMDRAK_API void Code_Uninitialize();
LOMDRAK_API void Code_Skip(bool* on);
LOMDRAK_API void Code_SetHWnd(HWND* window);
LOMDRAK_API void Code_StopRunning();

// Code tips.
LOMDRAK_API const wchar_t* Code_GetCodeTip(const wchar_t* code);
LOMDRAK_API const wchar_t* Code_GetCodeFmt(const wchar_t* code);

// Data tables.
LOMDRAK_API void Code_SwitchData(const wchar_t* dataFolder, const wchar_t* systemName);
LOMDRAK_API const wchar_t* Code_GetCurSysName();
LOMDRAK_API const wchar_t* Code_GetDataType(unsigned* table, int* row, int* column);
LOMDRAK_API double Code_AddDataValue(unsigned* table, int* row, int* column, double* delta);
LOMDRAK_API void Code_SetDataValue(unsigned* table, int* row, int* column, double* value);
LOMDRAK_API double* Code_GetCurPZ();
LOMDRAK_API double Code_GetDataValue(unsigned* table, int* row, int* column);
LOMDRAK_API const wchar_t* Code_GetDataStr(unsigned* table, int* row, int* column);
LOMDRAK_API void Code_SetData(unsigned* table, int* row, int* column, double* value);
LOMDRAK_API void Code_GetDataCount(unsigned* table, int* rows, int* columns);

// Code rules.
LOMDRAK_API void Code_SwitchRule(const wchar_t* ruleFile, const wchar_t* macroRuleFile);
LOMDRAK_API void Code_ShowCodeRule(ShowCodeRuleCallback callback);

// Parse, tool path and replay.
LOMDRAK_API void Code_Parsing(const wchar_t* programFile, double* x, double* y, double* z);
LOMDRAK_API void Code_ParsingFromBuffer(int* startLine, const wchar_t* programText, const wchar_t* folder,
                                        const wchar_t* programName, double* x, double* y, double* z);
LOMDRAK_API ToolPathList* Code_CutterPath();
LOMDRAK_API ToolPathList* Code_CutterPath_Commonded();
LOMDRAK_API void Code_AutoRun();
LOMDRAK_API short Code_GetCurH();
LOMDRAK_API short Code_GetCurD();
LOMDRAK_API ToolPathList* Code_SelBlock(int* block);
LOMDRAK_API void Code_FreeIt(void* array);
LOMDRAK_API void Code_ResetProg();

// Program buffers (slot 0 the program, slot 1 MDI) and editing.
LOMDRAK_API ProgramWordTable* Code_Analyze(const wchar_t* text);
LOMDRAK_API void Code_ClearBuffer(int* slot);
LOMDRAK_API void Code_CreateBuffer(int* slot, const wchar_t* programPath, const wchar_t* header, bool* keepPath);
LOMDRAK_API void Code_CreateBufferFromString(int* slot, const wchar_t* programPath, const wchar_t* text);
LOMDRAK_API const wchar_t* Code_GetCodeStr(int* slot);
LOMDRAK_API const wchar_t* Code_GetNCName(int* slot);
LOMDRAK_API const wchar_t* Code_GetFolder(int* slot);
LOMDRAK_API void Code_SetFolder(int* slot, const wchar_t* programPath);
LOMDRAK_API ProgramWordTable* Code_EditInsert(int* slot, const wchar_t* text, int* line, int* column);
LOMDRAK_API ProgramWordTable* Code_EditReplace(int* slot, const wchar_t* text, int* line, int* column);
LOMDRAK_API ProgramWordTable* Code_EditDelete(int* slot, int* line, int* column);
LOMDRAK_API ProgramWordTable* Code_GetFormatedStr(int* slot);
LOMDRAK_API int Code_BufferLineCount(int* slot);
LOMDRAK_API int Code_BufferColCount(int* slot, int* line);
LOMDRAK_API const wchar_t* Code_BufferItemStr(int* slot, int* line, int* column);
LOMDRAK_API int Code_WriteBuffer(int* slot, const wchar_t* path);
LOMDRAK_API void Code_ResetBuffer(int* slot);
LOMDRAK_API const std::wstring* Code_GetKey(int* slot, int* line, int* column);
LOMDRAK_API int Code_GetNNum(int* slot, int* line);

}  // extern "C"
