#pragma once
// The file's text replaces the program open in the program page's editor,
// under that program's name, and is saved at once; and the editor's text
// written to a file. GUI thread only.
#include <string>

class CTarviskSys;

// The folder part of a path: up to its last separator, empty without one.
std::wstring ImportFolder(const std::wstring& path);

void ImportCncToEditor(CTarviskSys& window, const wchar_t* path, const wchar_t* name);
void ExportEditorToFile(CTarviskSys& window, const wchar_t* path);
