/*
 * Splits the text of a subprogram call in place: the repeat count is returned, and the text keeps
 * the program number, padded with zeros to four digits.
 */
#include "instructions/program_number.h"

#include "block/word_value_text.h"
#include "dimension/decimal_point.h"

#include <cstdio>

namespace lomdrak {

namespace {

int IntegerValue(std::wstring_view text) {
    return TruncateToInt(ToNumber(text));
}

}  // namespace

int FormatProgramNumber(std::wstring& text) {
    int repeatCount = 1;
    if (const std::size_t l = text.find(L'L'); l != std::wstring::npos) {
        repeatCount = IntegerValue(std::wstring_view(text).substr(l + 1));
        text.erase(l);
    } else {
        if (text.size() > 1 && text[0] >= L'A' && text[0] <= L'Z') text.erase(0, 1);
        // Without an L, whatever precedes the last four characters is the count: "120005" gives 12
        // and leaves "0005".
        if (text.size() > 4) {
            repeatCount = IntegerValue(std::wstring_view(text).substr(0, text.size() - 4));
            text.erase(0, text.size() - 4);
        }
    }
    wchar_t number[32];
    std::swprintf(number, sizeof number / sizeof number[0], L"%04d", IntegerValue(text));
    text = number;
    return repeatCount;
}

}  // namespace lomdrak
