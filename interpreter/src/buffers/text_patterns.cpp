#include "text_patterns.h"

#include <algorithm>
#include <climits>
#include <cstddef>

namespace lomdrak {

namespace {

// The character classes of the program's patterns as the regular
// expressions read them in the classic locale: \w is ASCII letters, digits
// and "_"; \s is space, tab, LF, VT, FF and CR.
bool IsWordCharacter(wchar_t c) {
    return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9') || c == L'_';
}

bool IsSpaceCharacter(wchar_t c) { return c == L' ' || (c >= L'\t' && c <= L'\r'); }

bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

bool IsAsciiLetter(wchar_t c) { return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z'); }

// The characters a jump target may be written with.
bool IsOperandCharacter(wchar_t c) {
    if (IsAsciiLetter(c) || IsDigit(c)) return true;
    switch (c) {
        case L'[': case L']': case L'*': case L'#': case L'+': case L'-': case L'/': case L'.': case L'=':
            return true;
        default:
            return false;
    }
}

}  // namespace

// The first match of \b[N|n]([0-9]{1,5})(\s*), scanned by hand: the same
// texts, without the cost and the recursion of a regular expression. The
// class [N|n] also matches a "|": kept as the labels have always been read.
int FindNWord(std::wstring_view text, int& position) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        if (c != L'N' && c != L'n' && c != L'|') continue;
        // A word boundary before the letter: the word-ness of the characters
        // on either side differs (nothing before the text is no word).
        const bool wordBefore = i > 0 && IsWordCharacter(text[i - 1]);
        if (wordBefore == IsWordCharacter(c)) continue;
        std::size_t end = i + 1;
        int number = 0;
        while (end < text.size() && end - i <= 5 && IsDigit(text[end])) {
            number = number * 10 + (text[end] - L'0');
            ++end;
        }
        if (end == i + 1) continue;
        while (end < text.size() && IsSpaceCharacter(text[end])) ++end;
        position += static_cast<int>(end - i) - 1;
        return number;
    }
    return 0;
}

std::optional<KeywordOperand> LastKeywordOperand(std::wstring_view text) {
    std::optional<KeywordOperand> last;
    std::size_t i = 0;
    while (i < text.size()) {
        if (!IsAsciiLetter(text[i])) {
            ++i;
            continue;
        }
        const std::size_t keyword = i;
        while (i < text.size() && IsAsciiLetter(text[i])) ++i;
        const std::size_t blanks = i;
        while (i < text.size() && IsSpaceCharacter(text[i])) ++i;
        const std::size_t operand = i;
        while (i < text.size() && IsOperandCharacter(text[i])) ++i;
        last = KeywordOperand{std::wstring(text.substr(keyword, blanks - keyword)),
                              std::wstring(text.substr(blanks, operand - blanks)),
                              std::wstring(text.substr(operand, i - operand))};
    }
    return last;
}

int BracketBalance(std::wstring_view text) {
    return static_cast<int>(std::count(text.begin(), text.end(), L'['))
           - static_cast<int>(std::count(text.begin(), text.end(), L']'));
}

void SplitLetterRuns(std::wstring_view text, std::vector<std::wstring>& runs) {
    const auto isLetter = [](wchar_t c) { return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z'); };
    for (size_t i = 0; i < text.size();) {
        if (!isLetter(text[i])) {
            ++i;
            continue;
        }
        const size_t start = i;
        while (i < text.size() && isLetter(text[i])) ++i;
        runs.emplace_back(text.substr(start, i - start));
    }
}

}  // namespace lomdrak
