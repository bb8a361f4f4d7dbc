#pragma once
// The library's process-wide state: the language and the program folder that
// the host passed last, and the text lookup every dialog uses.
#include <filesystem>
#include <string>
#include <string_view>

namespace options {

// Called by SetLanguage (host's GUI thread).
void SetState(unsigned char language, std::wstring_view programFolder);
unsigned char Language();
// The program folder exactly as the host passed it (Windows or native form).
std::wstring ProgramFolderText();
// A file of the program folder, e.g. ProgramFile(L"config.ini") or
// ProgramFile(L"res\\vise.x"); names are matched without regard to case.
std::filesystem::path ProgramFile(std::wstring_view relative);

// The text of key in section "String" of the language file: cut to 511
// characters, "\n" written in the file becomes a line break. A missing key or
// file gives an empty text, never the key.
std::wstring GetLanText(std::wstring_view key);

}  // namespace options
