// The program buffer exports: slot 0 the stored program, slot 1 MDI. A slot,
// line or column out of range gives the empty answer.
#include "export_guard.h"
#include "buffers/program_buffer.h"
#include "buffers/program_file.h"
#include "library.h"

using lomdrak::Library;
using lomdrak::ProgramBuffer;

namespace {

// A null slot pointer gives null just as a missing buffer does, so the exports test one pointer
// for both cases.
ProgramBuffer* BufferAt(const int* slot) { return slot != nullptr ? Library().buffer(*slot) : nullptr; }

// The callers pass -1 as fallback, so a null line or column pointer is handled as an index out of
// range.
int ValueOr(const int* value, int fallback) { return value != nullptr ? *value : fallback; }

// A buffer without lines is answered with null, so the caller cannot tell an empty program from a
// missing slot. Otherwise the answer is the buffer's own table, not a copy: the caller must not
// free it, and later edits of the slot change it.
ProgramWordTable* TableOrNull(ProgramBuffer* buffer) {
    return buffer != nullptr && buffer->Table().LineCount() > 0 ? &buffer->Table() : nullptr;
}

}  // namespace

extern "C" {

LOMDRAK_API ProgramWordTable* Code_Analyze(const wchar_t* text) {
    return lomdrak::GuardExport(
        [&]() -> ProgramWordTable* {
            ProgramWordTable& table = Library().analyzeTable();
            // Null or empty text returns before Tokenize is called, so null here means that there
            // was nothing to analyse.
            if (text == nullptr || *text == L'\0') return nullptr;
            return table.Tokenize(text);
        },
        lomdrak::Answer<ProgramWordTable*>(nullptr));
}

LOMDRAK_API void Code_ClearBuffer(int* slot) {
    lomdrak::GuardExport(
        [&] {
            if (auto* buffer = BufferAt(slot)) buffer->Clear();
        },
        &lomdrak::NothingToRepair);
}

LOMDRAK_API void Code_CreateBuffer(int* slot, const wchar_t* programPath, const wchar_t* header, bool* keepPath) {
    lomdrak::GuardExport(
        [&] {
            auto* buffer = BufferAt(slot);
            if (buffer == nullptr || programPath == nullptr) return;
            // A null header stays nullopt, while an empty one becomes an optional that holds an
            // empty text, so CreateFromFile can tell the two apart. A null keepPath counts as
            // false.
            std::optional<std::wstring> headerText;
            if (header != nullptr) headerText = header;
            buffer->CreateFromFile(programPath, headerText, keepPath != nullptr && *keepPath);
        },
        &lomdrak::NothingToRepair);
}

LOMDRAK_API void Code_CreateBufferFromString(int* slot, const wchar_t* programPath, const wchar_t* text) {
    lomdrak::GuardExport(
        [&] {
            auto* buffer = BufferAt(slot);
            if (buffer == nullptr) return;
            // The text is stored before the path: when SetText throws, SetPath is not reached. A
            // null programPath still stores the text.
            buffer->SetText(text, L"");
            if (programPath != nullptr) buffer->SetPath(programPath);
        },
        &lomdrak::NothingToRepair);
}

// Runs without GuardExport because it only passes on what the buffer holds. A missing slot gives
// null here, but an empty text in Code_GetNCName and Code_GetFolder.
LOMDRAK_API const wchar_t* Code_GetCodeStr(int* slot) {
    auto* buffer = BufferAt(slot);
    return buffer != nullptr ? buffer->GetText() : nullptr;
}

LOMDRAK_API const wchar_t* Code_GetNCName(int* slot) {
    auto* buffer = BufferAt(slot);
    return buffer != nullptr ? buffer->Name().c_str() : L"";
}

LOMDRAK_API const wchar_t* Code_GetFolder(int* slot) {
    auto* buffer = BufferAt(slot);
    return buffer != nullptr ? buffer->Folder().c_str() : L"";
}

// Expects a program path and hands it whole to SetPath, the same call that
// Code_CreateBufferFromString uses.
LOMDRAK_API void Code_SetFolder(int* slot, const wchar_t* programPath) {
    lomdrak::GuardExport(
        [&] {
            auto* buffer = BufferAt(slot);
            if (buffer != nullptr && programPath != nullptr) buffer->SetPath(programPath);
        },
        &lomdrak::NothingToRepair);
}

LOMDRAK_API ProgramWordTable* Code_EditInsert(int* slot, const wchar_t* text, int* line, int* column) {
    return lomdrak::GuardExport(
        [&] {
            auto* buffer = BufferAt(slot);
            // A missing argument skips the edit but still answers with the current table, so a
            // non-null result does not prove that the text was inserted.
            if (buffer == nullptr || text == nullptr || line == nullptr || column == nullptr) {
                return TableOrNull(buffer);
            }
            buffer->InsertText(text, *line, *column);
            return TableOrNull(buffer);
        },
        lomdrak::Answer<ProgramWordTable*>(nullptr));
}

LOMDRAK_API ProgramWordTable* Code_EditReplace(int* slot, const wchar_t* text, int* line, int* column) {
    return lomdrak::GuardExport(
        [&] {
            auto* buffer = BufferAt(slot);
            if (buffer == nullptr || text == nullptr || line == nullptr || column == nullptr) {
                return TableOrNull(buffer);
            }
            // Addresses a word by line and column as the insert does, and shares its answers: the
            // current table, or null for an empty table or an exception.
            buffer->ReplaceWord(text, *line, *column);
            return TableOrNull(buffer);
        },
        lomdrak::Answer<ProgramWordTable*>(nullptr));
}

LOMDRAK_API ProgramWordTable* Code_EditDelete(int* slot, int* line, int* column) {
    return lomdrak::GuardExport(
        [&] {
            auto* buffer = BufferAt(slot);
            if (buffer == nullptr || line == nullptr || column == nullptr) return TableOrNull(buffer);
            buffer->DeleteWord(*line, *column);
            // A deletion that leaves the table without lines makes this answer null, although the
            // slot itself still exists.
            return TableOrNull(buffer);
        },
        lomdrak::Answer<ProgramWordTable*>(nullptr));
}

LOMDRAK_API ProgramWordTable* Code_GetFormatedStr(int* slot) { return TableOrNull(BufferAt(slot)); }

// A missing slot counts as zero lines, so a caller's loop over the lines simply does not run.
LOMDRAK_API int Code_BufferLineCount(int* slot) {
    auto* buffer = BufferAt(slot);
    return buffer != nullptr ? buffer->Table().LineCount() : 0;
}

LOMDRAK_API int Code_BufferColCount(int* slot, int* line) {
    auto* buffer = BufferAt(slot);
    return buffer != nullptr ? buffer->Table().WordCount(ValueOr(line, -1)) : 0;
}

LOMDRAK_API const wchar_t* Code_BufferItemStr(int* slot, int* line, int* column) {
    return lomdrak::GuardExport(
        [&]() -> const wchar_t* {
            auto* buffer = BufferAt(slot);
            if (buffer == nullptr) return nullptr;
            // The answer points into the string that Word returned and nothing is copied, so the
            // caller should read it before the slot is edited again.
            const std::wstring* word = buffer->Table().Word(ValueOr(line, -1), ValueOr(column, -1));
            return word != nullptr ? word->c_str() : nullptr;
        },
        lomdrak::Answer<const wchar_t*>(nullptr));
}

// A missing slot, a null path and an exception all give 1; any other outcome is the result of
// WriteProgramFile passed through.
LOMDRAK_API int Code_WriteBuffer(int* slot, const wchar_t* path) {
    return lomdrak::GuardExport(
        [&] {
            auto* buffer = BufferAt(slot);
            if (buffer == nullptr || path == nullptr) return 1;
            return lomdrak::WriteProgramFile(path, buffer->Table());
        },
        lomdrak::Answer(1));
}

LOMDRAK_API void Code_ResetBuffer(int* slot) {
    lomdrak::GuardExport(
        [&] {
            // The slot is left with a one-word program instead of being emptied as in
            // Code_ClearBuffer. Code_Initialize gives slot 1 the same text.
            if (auto* buffer = BufferAt(slot)) buffer->SetText(L"O0000", L"");
        },
        &lomdrak::NothingToRepair);
}

LOMDRAK_API const std::wstring* Code_GetKey(int* slot, int* line, int* column) {
    // Static storage keeps the address valid after the return, so the caller gets a string object
    // and never null, even for a missing slot.
    static const std::wstring empty;
    auto* buffer = BufferAt(slot);
    if (buffer == nullptr) return &empty;
    return &buffer->Table().WordAt(ValueOr(line, -1), ValueOr(column, -1));
}

// A missing slot gives 0, and a null line is looked up as line -1.
LOMDRAK_API int Code_GetNNum(int* slot, int* line) {
    auto* buffer = BufferAt(slot);
    return buffer != nullptr ? buffer->GetNNumber(ValueOr(line, -1)) : 0;
}

}  // extern "C"
