#pragma once
// Texts of the language files "language\chs.ini" (flag 0, Chinese) and
// "language\enu.ini" (flag 1, English) below the program folder.
#include <platform/ini.h>

#include <array>
#include <string>
#include <string_view>

// Longest text a lookup returns.
constexpr std::size_t kMaxLanguageText = 511;

// The [String] text of key, each backslash-n pair turned into a line break,
// cut to kMaxLanguageText; empty when the file or key is missing.
std::wstring ReadLanguageText(std::wstring_view programFolder, unsigned char language, std::wstring_view key);
// Any text of a section, as written (the alarm list).
std::wstring ReadLanguageEntry(std::wstring_view programFolder, unsigned char language, std::wstring_view section,
                               std::wstring_view key);

// The language file, read once for many lookups (the alarm list).
platform::IniFile ReadLanguageFile(std::wstring_view programFolder, unsigned char language);

// Copies text (at most kMaxLanguageText characters) into a fixed result
// buffer, so that a pointer handed out earlier sees the new text.
const wchar_t* StoreLanguageText(const std::wstring& text, std::array<wchar_t, kMaxLanguageText + 1>& buffer);

// The text of key in the system controller's language; empty without one.
std::wstring LanguageText(std::wstring_view key);

// The controller's own lookup for the messages of its worker threads: the
// language and program folder are handed over once the language is chosen;
// any thread may look up afterwards.
void InitLanguageText(unsigned char language, std::wstring_view programFolder);
std::wstring LoadLanString(std::wstring_view key);
