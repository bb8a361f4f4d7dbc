/*
 * Moves program text between files and the program page's editor through the controller's file
 * calls. An import checks the window and the folder before it touches the editor, then fills the
 * editor and writes the same text under the open program's name. An export writes the editor's
 * text to the path given.
 */
#include "plugin/import_program.h"

#include "system/tarvisk_sys.h"

#include <controllor/con.h>
#include <platform/log.h>
#include <platform/notifier.h>

namespace {

// The caller's buffers hold 1024 characters with the terminator.
std::wstring CutToBuffer(std::wstring text)
{
    // 1023 characters and the terminator fill the 1024; longer text loses its end.
    if (text.size() > 1023) text.resize(1023);
    return text;
}

}  // namespace

std::wstring ImportFolder(const std::wstring& path)
{
    // Either separator counts and is itself dropped: "a\b/c.nc" gives "a\b". A separator only at
    // the very start gives an empty folder too.
    const std::size_t separator = path.find_last_of(L"\\/");
    return separator == std::wstring::npos ? std::wstring() : path.substr(0, separator);
}

void ImportCncToEditor(CTarviskSys& window, const wchar_t* path, const wchar_t* name)
{
    if (path == nullptr || name == nullptr) return;
    if (window.GetProgramView() == nullptr) {
        const wchar_t* warning = conSysLoadLanString2(L"APP_WARNING_SWITCH");
        platform::messageBox(warning != nullptr ? warning : L"");
        return;
    }
    std::wstring currentPath;
    std::wstring currentName;
    window.GetCurrentProgram(currentPath, currentName);
    // A bare file name names no folder: nothing is opened.
    const std::wstring folder = CutToBuffer(ImportFolder(path));
    if (folder.empty()) {
        platform::debugLog(L"import: no folder in the path of " + std::wstring(name));
        return;
    }
    const wchar_t* text = conSysOpenFileForChar(folder.c_str(), name, currentName.c_str());
    // Nothing was read, so the editor and the open program stay as they were.
    if (text == nullptr) return;
    const QString program = QString::fromWCharArray(text);
    CPrgEdit& editor = window.ProgramPage().programEditor;
    editor.Clear();
    editor.SetText(program);
    conResetCodeParam(nullptr);
    const std::wstring wide = program.toStdWString();
    conSysWriteFileForChar(currentName.c_str(), wide.c_str(), 0);
}

void ExportEditorToFile(CTarviskSys& window, const wchar_t* path)
{
    if (window.GetProgramView() == nullptr || path == nullptr) return;
    const std::wstring target = CutToBuffer(path);
    const std::wstring text = window.ProgramPage().programEditor.WideText();
    conSysWriteFileForChar(target.c_str(), text.c_str(), 1);
}
