#include "controller/program_edits.h"

#include "controller/host_links.h"
#include "controller/program_names.h"

#include <controllor/messages.h>

#include <cstdint>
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

}  // namespace

ProgramWordTable* InsertEditNotifying(int* buffer, const wchar_t* word, int* line, int* column)
{
    if (IsSequenceWord(word)) {
        const std::int32_t number = NumberAfterFirstCharacter(word);
        SendSequenceNumber(number, number);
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
    const std::wstring* word = Code_GetKey(buffer, line, column);
    if (word != nullptr && IsSequenceWord(word->c_str()))
        SendSequenceNumber(0, 0);
    return Code_EditDelete(buffer, line, column);
}
