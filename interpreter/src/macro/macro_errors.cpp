/*
 * Composes the macro error messages from language texts and words of the program, and returns them
 * as strings. Adding them to an error list is left to the caller.
 */
#include "macro/macro_errors.h"

#include "lan_text.h"

namespace lomdrak::macro_errors {

std::wstring Text(const wchar_t* key) { return LoadLanString(key); }

// No blank is put in between, unlike in MissingTarget, so any spacing must come from the language
// text.
std::wstring WithWord(const wchar_t* key, std::wstring_view word) { return LoadLanString(key) + std::wstring(word); }

std::wstring InvalidInstruction(std::wstring_view text) {
    return LoadLanString(L"DLL_ALARM_ERROR") + std::wstring(text) + LoadLanString(L"DLL_ALARM_ERROR_INVALIDINS");
}

std::wstring SyntaxError(std::wstring_view word) {
    return LoadLanString(L"DLL_ALARM_ERROR_MACRO_SYNTXERR") + std::wstring(word) +
           LoadLanString(L"DLL_ALARM_ERROR_MACRO_IDRNOTFOUND");
}

std::wstring MissingTarget(std::wstring_view action) {
    return std::wstring(action) + L" " + LoadLanString(L"DLL_ALARM_ERROR_MACRO_SQNNOTFOUND");
}

}  // namespace lomdrak::macro_errors
