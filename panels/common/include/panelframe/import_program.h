#pragma once
// sysImportCnc behind a system window whose program view is a CEditStatic:
// the file's text replaces the program open in the editor, under that
// program's name, and is saved at once. A warning box when no program or no
// view is open; nothing when the file cannot be read. GUI thread only.
class CSystemBase;

namespace panelframe {

void ImportProgramIntoEditor(CSystemBase& window, const wchar_t* path, const wchar_t* name);

}  // namespace panelframe
