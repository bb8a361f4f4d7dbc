#pragma once
// The file's text replaces the program open in the window's editor, under
// that program's name, and is saved at once. A warning box when no program
// is open; nothing when the file cannot be read.
#include <string>

class CVintrelSYS;

// The folder part of a path: up to its last separator, empty without one.
std::wstring ImportFolder(const std::wstring& path);

void ImportCncToEditor(CVintrelSYS& window, const wchar_t* path, const wchar_t* name);
