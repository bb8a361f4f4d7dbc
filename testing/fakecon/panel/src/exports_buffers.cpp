// The two NC buffers (0 the program, 1 MDI) and their editing.
#include "fake_state.h"

#include <controllor/con.h>

#include <algorithm>
#include <string_view>

using namespace fakecon_panel;

namespace {

// Reads and edits the NC buffers that the panels address through a buffer pointer. Each export
// first logs its call, and those that touch shared data then take the state's lock and let this
// function turn the pointer into a table. BufferIndex answers a negative number for a buffer it
// does not accept, which becomes null here, so callers have to test the table before using it.
// Word edits check the cursor with Inside and go through EditLines, while conGetCodeArray splits
// free text into a separate table, state.analysed, and leaves both buffers alone.
ProgramWordTable* Buffer(State& state, const int* buffer)
{
    const int index = BufferIndex(buffer);
    return index < 0 ? nullptr : &state.buffers[static_cast<size_t>(index)];
}

// A word place inside the table, or false.
bool Inside(const ProgramWordTable& table, const int* line, const int* column)
{
    // The pointers are tested first because && stops at the first failure, so a null line or
    // column is not dereferenced. The editing exports rely on this check before they index the
    // copied lines directly.
    return line && column && table.Word(*line, *column) != nullptr;
}

// Applies edit to a copy of the lines and puts them back (the table gives
// its lines read-only).
template <typename Edit>
void EditLines(ProgramWordTable& table, Edit edit)
{
    // This has to be a full copy: the table is cleared below, and a reference to its lines would
    // be emptied with it.
    std::vector<ProgramWordTable::Line> lines = table.Lines();
    edit(lines);
    table.Clear();
    for (auto& each : lines) table.AppendLine(std::move(each));
}

// The words of one line: each letter begins a word, blanks only separate,
// and the line ends in ";" as the interpreter's lines do.
ProgramWordTable::Line AddressWords(std::wstring_view line)
{
    ProgramWordTable::Line words;
    for (wchar_t c : line) {
        if (c == L' ' || c == L'\t' || c == L'\r' || c == L';') continue;
        const bool letter = (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z');
        // A digit or sign before the first letter still needs a word to go into, hence the test
        // for an empty list. Blanks are dropped without ending a word, so "G01 X 5;" gives "G01",
        // "X5" and ";".
        if (letter || words.empty()) words.emplace_back();
        words.back() += c;
    }
    // Any ";" in the text was skipped above, so the line ends in exactly one, and an empty line
    // becomes the single word ";".
    words.emplace_back(L";");
    return words;
}

}  // namespace

extern "C" {

ProgramWordTable* conSysGetCode(int* buffer)
{
    Call(__func__, buffer);
    State& state = S();
    Lock lock(state.m);
    return Buffer(state, buffer);
}

// Logged without any effect on the buffers.
void conSysClearKeys(int* buffer) { Call(__func__, buffer); }

void conBufferReset(int* buffer)
{
    Call(__func__, buffer);
    State& state = S();
    Lock lock(state.m);
    if (ProgramWordTable* table = Buffer(state, buffer)) ResetBuffer(*table);
}

int conBufferLineCount(int* buffer)
{
    Call(__func__, buffer);
    State& state = S();
    Lock lock(state.m);
    const ProgramWordTable* table = Buffer(state, buffer);
    return table ? table->LineCount() : 0;
}

int conBufferColCount(int* buffer, int* line)
{
    Call(__func__, buffer, line);
    State& state = S();
    Lock lock(state.m);
    const ProgramWordTable* table = Buffer(state, buffer);
    return table && line ? table->WordCount(*line) : 0;
}

const wchar_t* conBufferItemStr(int* buffer, int* line, int* column)
{
    Call(__func__, buffer, line, column);
    State& state = S();
    Lock lock(state.m);
    const ProgramWordTable* table = Buffer(state, buffer);
    const std::wstring* word = table && line && column ? table->Word(*line, *column) : nullptr;
    // A null argument or a place outside the table hands on an empty text, not a null pointer.
    return KeepText(state, __func__, word ? *word : std::wstring());
}

int conSysGetNNum(int* line, int* buffer)
{
    Call(__func__, line, buffer);
    State& state = S();
    Lock lock(state.m);
    const ProgramWordTable* table = Buffer(state, buffer);
    if (!table || !line) return 0;
    for (int column = 0; column < table->WordCount(*line); ++column) {
        const std::wstring& word = *table->Word(*line, column);
        // The first word with N and at least one more character decides, and leading zeros do not
        // matter: "N0010" gives 10. A bare "N" is passed over, and 0 also stands for a line
        // without a number.
        if (word.size() > 1 && (word[0] == L'N' || word[0] == L'n')) return std::wcstol(word.c_str() + 1, nullptr, 10);
    }
    return 0;
}

// Inserts word after the cursor's word and moves the cursor onto it.
ProgramWordTable* conSysInsertEdit(const wchar_t* word, int* line, int* column, int* buffer)
{
    Call(__func__, word, line, column, buffer);
    State& state = S();
    Lock lock(state.m);
    ProgramWordTable* table = Buffer(state, buffer);
    if (!table || !word || !Inside(*table, line, column)) return table;
    // The upper limit keeps the new word in front of the closing ";". In "G01 X5 ;" (three words)
    // a cursor on column 0 inserts at 1, while a cursor on the ";" at column 2 gives min(3, 2) =
    // 2, so the ";" moves to column 3.
    const int at = std::min(*column + 1, table->WordCount(*line) - 1);
    EditLines(*table, [&](auto& lines) {
        auto& words = lines[static_cast<size_t>(*line)];
        words.insert(words.begin() + at, word);
    });
    *column = at;
    return table;
}

ProgramWordTable* conSysReplaceEdit(const wchar_t* word, int* line, int* column, int* buffer)
{
    Call(__func__, word, line, column, buffer);
    State& state = S();
    Lock lock(state.m);
    ProgramWordTable* table = Buffer(state, buffer);
    if (!table || !word || !Inside(*table, line, column)) return table;
    EditLines(*table, [&](auto& lines) { lines[static_cast<size_t>(*line)][static_cast<size_t>(*column)] = word; });
    return table;
}

// Deletes the cursor's word (never a line's ";").
ProgramWordTable* conSysDelteEdit(int* line, int* column, int* buffer)
{
    Call(__func__, line, column, buffer);
    State& state = S();
    Lock lock(state.m);
    ProgramWordTable* table = Buffer(state, buffer);
    if (!table || !Inside(*table, line, column)) return table;
    // The last place on the line is its ";", which this test spares. The column is left as it was,
    // so afterwards the cursor stands on the word that followed the deleted one.
    if (*column < table->WordCount(*line) - 1)
        EditLines(*table, [&](auto& lines) {
            auto& words = lines[static_cast<size_t>(*line)];
            words.erase(words.begin() + *column);
        });
    return table;
}

void conSysAnalysis(int* buffer, const wchar_t* name, const wchar_t* text)
{
    Call(__func__, buffer, name, text);
    State& state = S();
    Lock lock(state.m);
    // The name is logged and otherwise unused. A null text leaves the buffer as it was.
    if (ProgramWordTable* table = Buffer(state, buffer); table && text) FillBuffer(*table, text);
}

void conSysSetStartLine(int* line) { Call(__func__, line); }

// "tip of <code>" and "format of <code>", valid until the next call on the
// thread (the controller's texts live as long).
const wchar_t* conGetCodeTip(const wchar_t* code)
{
    Call(__func__, code);
    // One text for each thread means no lock is needed here, and a call on another thread cannot
    // overwrite the answer.
    static thread_local std::wstring text;
    text = L"tip of " + std::wstring(code ? code : L"");
    return text.c_str();
}

const wchar_t* conGetCodeFmt(const wchar_t* code)
{
    Call(__func__, code);
    static thread_local std::wstring text;
    text = L"format of " + std::wstring(code ? code : L"");
    return text.c_str();
}

// Lines of address words; null for an empty text.
ProgramWordTable* conGetCodeArray(const wchar_t* text)
{
    Call(__func__, text);
    State& state = S();
    Lock lock(state.m);
    if (!text || *text == L'\0') return nullptr;
    // The table is reused, so a new call replaces the lines that an earlier returned pointer
    // shows. A null or empty text has already returned and leaves them in place.
    state.analysed.Clear();
    std::wstring_view rest(text);
    for (;;) {
        const size_t end = rest.find(L'\n');
        // When no line break is left, end is npos and substr takes the whole rest. A text ending
        // in a line break therefore yields one more line that holds just ";".
        state.analysed.AppendLine(AddressWords(rest.substr(0, end)));
        if (end == std::wstring_view::npos) break;
        rest.remove_prefix(end + 1);
    }
    return &state.analysed;
}

}  // extern "C"
