/*
 * Scans macro text by position without copying it: the views returned are parts of the caller's
 * text and last only as long as that does. The run helpers return the position where a run ends,
 * which lets callers chain them and cut out the piece between two positions. They hold no state,
 * so they can be called in any order.
 */
#include "macro/macro_text.h"

#include <climits>

namespace lomdrak::macro_text {

bool IsBlank(wchar_t c) {
    return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n' || c == L'\v' || c == L'\f';
}

bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

bool IsUpperLetter(wchar_t c) { return c >= L'A' && c <= L'Z'; }

bool IsLetter(wchar_t c) { return IsUpperLetter(c) || (c >= L'a' && c <= L'z'); }

std::wstring_view Trim(std::wstring_view text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsBlank(text[begin])) ++begin;
    while (end > begin && IsBlank(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

// Returns position unchanged when no blank stands there, and the text size when only blanks
// follow.
std::size_t SkipBlanks(std::wstring_view text, std::size_t position) {
    while (position < text.size() && IsBlank(text[position])) ++position;
    return position;
}

std::size_t LetterRunEnd(std::wstring_view text, std::size_t position) {
    while (position < text.size() && IsLetter(text[position])) ++position;
    return position;
}

std::size_t DigitRunEnd(std::wstring_view text, std::size_t position) {
    while (position < text.size() && IsDigit(text[position])) ++position;
    return position;
}

// Expects open to be the index of a "[". In "[#[1]+2]" with open 0 the depth goes 1, 2, 1, 0, so
// the result is 7, the last bracket, and not the inner one at 4.
std::size_t MatchingBracket(std::wstring_view text, std::size_t open) {
    std::size_t depth = 0;
    for (std::size_t i = open; i < text.size(); ++i) {
        if (text[i] == L'[') {
            ++depth;
        } else if (text[i] == L']') {
            if (depth == 0) return npos;
            if (--depth == 0) return i;
        }
    }
    return npos;
}

std::wstring_view WithoutComment(std::wstring_view text) {
    // The cut is made at whichever mark comes first, so brackets and words inside a comment are
    // not seen by the statement readers.
    const std::size_t comment = text.find_first_of(L"(;");
    return comment == npos ? text : text.substr(0, comment);
}

std::optional<int> DigitsValue(std::wstring_view digits) {
    if (digits.empty()) return std::nullopt;
    long long value = 0;
    for (const wchar_t c : digits) {
        if (!IsDigit(c)) return std::nullopt;
        value = value * 10 + (c - L'0');
        // Testing after each digit keeps value small enough that the next multiplication cannot
        // overflow long long, however long the run: 2147483647 is accepted, 2147483648 is not.
        if (value > INT_MAX) return std::nullopt;
    }
    return static_cast<int>(value);
}

bool IsPlainNumber(std::wstring_view text) {
    std::size_t i = 0;
    if (i < text.size() && (text[i] == L'+' || text[i] == L'-')) ++i;
    i = DigitRunEnd(text, i);
    if (i == text.size()) return true;  // digits, or the sign alone, or nothing
    if (text[i] != L'.') return false;
    // A point needs digits behind it, with or without digits before it.
    const std::size_t fractionEnd = DigitRunEnd(text, i + 1);
    // So ".5" and "-1.25" pass, while "5." has no digits behind the point and "1.2.3" leaves text
    // over.
    return fractionEnd > i + 1 && fractionEnd == text.size();
}

}  // namespace lomdrak::macro_text
