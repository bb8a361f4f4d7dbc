#pragma once
// User-visible texts by key, from section [String] of the language files
// "language\chs.ini" (Chinese) and "language\enu.ini" (English) under a base
// folder; and wide printf-style formatting.
#include <string>
#include <string_view>

namespace lomdrak {

// language: its low byte is kept; 0 Chinese, anything else English.
void SetLanStringSource(int language, std::wstring_view folder);
// The text of key with each backslash-n pair turned into a line feed; empty
// when the file or the key is missing.
std::wstring LoadLanString(std::wstring_view key);

// printf-style formatting into a string of any length. The format follows the
// wide printf convention the texts were written for: %s and %c take wide
// arguments (wchar_t*, wchar_t), %hs and %hc narrow ones. Empty when format
// is null or formatting fails.
std::wstring FormatWide(const wchar_t* format, ...);

}  // namespace lomdrak
