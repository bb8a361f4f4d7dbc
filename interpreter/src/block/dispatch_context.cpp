/*
 * Gives the code handlers their shared text work: it builds the error for an unsupported code and
 * cuts numbers out of code names and out of the block's line, which it leaves unchanged.
 */
#include "block/dispatch_context.h"

#include "block/block.h"
#include "lan_text.h"

namespace lomdrak {

void AddNotSupportedError(DispatchContext& context) {
    context.block.AddError(LoadLanString(L"DLL_ALARM_ERROR_MACRO_SYNTXERR") + context.word +
                           LoadLanString(L"DLL_ALARM_ERROR_MACRO_NOTSUPPORT"));
}

std::wstring CodeNumberText(const std::wstring& codename) {
    // The empty case is separate because substr(1) throws on an empty string; "G01" gives "01",
    // leading zero included.
    return codename.empty() ? std::wstring{} : codename.substr(1);
}

std::wstring SearchLetterValue(const std::wstring& line, wchar_t letter, bool* expression) {
    if (expression != nullptr) *expression = false;
    // A comment does not hold values of the block.
    const std::size_t commentStart = line.find(L'(');
    const std::wstring_view code = std::wstring_view(line).substr(0, commentStart);
    const std::size_t at = code.find(letter);
    if (at == std::wstring_view::npos) return {};
    std::wstring value;
    int depth = 0;
    // In "G43H12Z5." the letter H is found at index 3, "12" is collected and Z ends the loop.
    // Inside brackets letters are collected too, so a function name does not end the value.
    for (std::size_t i = at + 1; i < code.size(); ++i) {
        const wchar_t c = code[i];
        if (c == L'[') {
            ++depth;
            if (expression != nullptr) *expression = true;
            continue;
        }
        if (c == L']') {
            if (depth == 0) break;
            --depth;
            continue;
        }
        if (depth > 0 || (c >= L'0' && c <= L'9') || c == L'.') {
            value.push_back(c);
        } else if (c == L'#' || c == L'+' || c == L'-' || c == L'*' || c == L'/') {
            value.push_back(c);
            if (expression != nullptr) *expression = true;
        } else {
            break;
        }
    }
    return value;
}

}  // namespace lomdrak
