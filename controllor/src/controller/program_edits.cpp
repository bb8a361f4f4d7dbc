#include "controller/program_edits.h"

#include "controller/host_links.h"
#include "controller/program_names.h"

#include <controllor/messages.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace {

bool IsSequenceWord(const wchar_t* word)
{
    return word != nullptr && word[0] == L'N';
}

// Message parameters carry signed values widened to the parameter's size.
void SendSequenceNumber(std::int32_t wParam, std::int32_t lParam)
{
    HostLinks().SendToSystem(WM_CON_SEQUENCE_NUMBER, static_cast<WPARAM>(static_cast<std::intptr_t>(wParam)),
                             static_cast<LPARAM>(lParam));
}

bool IsEndOfTape(const std::wstring* word)
{
    return word != nullptr && *word == L"%";
}

// The "%" that ends a program stays the program's last word: nothing goes
// after it, and the end of block before it is not deleted (that would pull
// the mark into the block).
bool OnEndOfTape(int* buffer, int* line, int* column)
{
    return line != nullptr && column != nullptr && IsEndOfTape(Code_GetKey(buffer, line, column));
}

bool BeforeEndOfTape(int* buffer, int* line, int* column)
{
    if (line == nullptr || column == nullptr || *column != Code_BufferColCount(buffer, line) - 1)
        return false;
    int next = *line + 1;
    int first = 0;
    return Code_BufferColCount(buffer, &next) > 0 && IsEndOfTape(Code_GetKey(buffer, &next, &first));
}

}  // namespace

ProgramWordTable* InsertEditNotifying(int* buffer, const wchar_t* word, int* line, int* column)
{
    if (OnEndOfTape(buffer, line, column))
        return Code_GetFormatedStr(buffer);
    if (IsSequenceWord(word)) {
        const std::int32_t number = NumberAfterFirstCharacter(word);
        SendSequenceNumber(number, number);
    }
    if (word != nullptr && BeforeEndOfTape(buffer, line, column)) {
        // Words typed at the end of the last block form new blocks before
        // the "%" line, as after a program's last line; they would otherwise
        // go in front of the "%".
        const std::wstring_view text(word);
        if (text.empty() || text.back() == L';')
            return Code_EditInsert(buffer, word, line, column);
        const std::wstring closed = std::wstring(text) + L";";
        ProgramWordTable* table = Code_EditInsert(buffer, closed.c_str(), line, column);
        if (text.find(L';') == std::wstring_view::npos)
            *column = 0;
        return table;
    }
    return Code_EditInsert(buffer, word, line, column);
}

ProgramWordTable* ReplaceEditNotifying(int* buffer, const wchar_t* word, int* line, int* column)
{
    if (IsSequenceWord(word))
        SendSequenceNumber(NumberAfterFirstCharacter(word), 0);
    return Code_EditReplace(buffer, word, line, column);
}

ProgramWordTable* DeleteEditNotifying(int* buffer, int* line, int* column)
{
    if (BeforeEndOfTape(buffer, line, column))
        return Code_GetFormatedStr(buffer);
    const std::wstring* word = Code_GetKey(buffer, line, column);
    if (word != nullptr && IsSequenceWord(word->c_str()))
        SendSequenceNumber(0, 0);
    return Code_EditDelete(buffer, line, column);
}
