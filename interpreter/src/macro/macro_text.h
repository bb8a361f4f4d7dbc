#pragma once
// Character-level helpers shared by the macro expression reader and the macro
// statements: blanks, letters, bracket groups, comments, plain numbers.
#include <cstddef>
#include <optional>
#include <string_view>

namespace lomdrak::macro_text {

inline constexpr std::size_t npos = std::wstring_view::npos;

// Space, tab, CR, LF, vertical tab and form feed.
bool IsBlank(wchar_t c);
bool IsDigit(wchar_t c);
bool IsUpperLetter(wchar_t c);
bool IsLetter(wchar_t c);  // ASCII letters only

std::wstring_view Trim(std::wstring_view text);
// Index of the first character at or after position that is not a blank.
std::size_t SkipBlanks(std::wstring_view text, std::size_t position);
// Index one past the run of ASCII letters starting at position.
std::size_t LetterRunEnd(std::wstring_view text, std::size_t position);
std::size_t DigitRunEnd(std::wstring_view text, std::size_t position);

// Index of the "]" closing the "[" at open (nesting counted); npos when the
// group is never closed.
std::size_t MatchingBracket(std::wstring_view text, std::size_t open);

// The text before a comment: a line's comment starts at "(" or ";".
std::wstring_view WithoutComment(std::wstring_view text);

// The value of a run of decimal digits; nullopt when it is empty or does not
// fit an int.
std::optional<int> DigitsValue(std::wstring_view digits);

// Exactly the texts that "^[-+]?(([0-9]+)([.]([0-9]+))?|([.]([0-9]+))?)$"
// accepts: an optional sign, then digits with an optional fraction, or a
// fraction alone, or nothing.
bool IsPlainNumber(std::wstring_view text);

}  // namespace lomdrak::macro_text
