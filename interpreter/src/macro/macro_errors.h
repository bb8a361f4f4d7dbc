#pragma once
// The error texts of the macro language, composed from language texts and
// the words of the program as the user reads them in the error message.
#include <string>
#include <string_view>

namespace lomdrak::macro_errors {

// The language text of one key.
std::wstring Text(const wchar_t* key);
// The language text of key followed directly by a word of the program.
std::wstring WithWord(const wchar_t* key, std::wstring_view word);
// "Error: " + text + " is not a valid instruction."
std::wstring InvalidInstruction(std::wstring_view text);
// "Syntax error: " + word + " : unknown statement keyword."
std::wstring SyntaxError(std::wstring_view word);
// A GOTO or GO without a usable target: the word, a blank and the text.
std::wstring MissingTarget(std::wstring_view action);

inline constexpr const wchar_t* kMissingLeftBracket = L"DLL_ALARM_ERROR_MACRO_MISSING_LBRACKET";
inline constexpr const wchar_t* kMissingRightBracket = L"DLL_ALARM_ERROR_MACRO_MISSING_RBRACKET";
inline constexpr const wchar_t* kInvalidKey = L"DLL_ALARM_ERROR_MACRO_INVALIDKEY";
inline constexpr const wchar_t* kMissingArguments = L"DLL_ALARM_ERROR_MACRO_FUNCMISSARGLST";
inline constexpr const wchar_t* kIfError = L"DLL_ALARM_ERROR_MACRO_IFERR";
inline constexpr const wchar_t* kWhileError = L"DLL_ALARM_ERROR_MACRO_WHILEERR";
inline constexpr const wchar_t* kEndError = L"DLL_ALARM_ERROR_MACRO_ENDERR";
inline constexpr const wchar_t* kDivisionByZero = L"DLL_ALARM_ERROR_MACRO_DIVBYZERO";
inline constexpr const wchar_t* kDomain = L"DLL_ALARM_ERROR_MACRO_DOMAIN";
inline constexpr const wchar_t* kOverflow = L"DLL_ALARM_ERROR_MACRO_OVERFLOW";
inline constexpr const wchar_t* kNoVariable = L"DLL_ALARM_ERROR_MACRO_NOVARIABLE";
inline constexpr const wchar_t* kTooDeep = L"DLL_ALARM_ERROR_MACRO_TOODEEP";

}  // namespace lomdrak::macro_errors
