/*
 * Loads a chosen file into the program that is open in the editor. The checks run first, so that a
 * missing program, a bare file name or an unreadable file leaves the editor as it was; only then
 * does the controller parse the file, the view take the new table and the result get saved.
 */
#include "plugin/import_program.h"

#include "system/vintrel_sys.h"

#include <controllor/con.h>
#include <platform/notifier.h>
#include <platform/paths.h>

#include <filesystem>
#include <fstream>
#include <string>

std::wstring ImportFolder(const std::wstring& path)
{
    const std::size_t separator = path.find_last_of(L"\\/");
    return separator == std::wstring::npos ? std::wstring() : path.substr(0, separator);
}

namespace {

// The controller makes an empty program of a file it cannot read; imported,
// that would replace the open program's text with nothing.
bool IsReadableFile(const std::wstring& folder, const wchar_t* name)
{
    const std::filesystem::path file = platform::nativePath(folder) / std::filesystem::path(name);
    // The error_code overload reports a bad path as false instead of throwing; opening the stream
    // then proves that the file can be read.
    std::error_code ec;
    return std::filesystem::is_regular_file(file, ec) && std::ifstream(file, std::ios::binary).is_open();
}

}  // namespace

void ImportCncToEditor(CVintrelSYS& window, const wchar_t* path, const wchar_t* name)
{
    if (path == nullptr || name == nullptr) return;
    std::wstring currentPath;
    std::wstring currentName;
    window.GetCurrentProgram(currentPath, currentName);
    int buffer = 0;
    auto* view = static_cast<CEditStatic*>(window.GetProgramView());
    if (conSysGetCode(&buffer) == nullptr || view == nullptr) {
        const wchar_t* warning = conSysLoadLanString2(L"APP_WARNING_SWITCH");
        platform::messageBox(warning != nullptr ? warning : L"");
        return;
    }
    // A bare file name names no folder: nothing to open.
    const std::wstring folder = ImportFolder(path);
    if (folder.empty() || !IsReadableFile(folder, name)) return;
    unsigned char isPath = 1;
    unsigned char keep = 0;
    // The text is read from folder and name but opened under currentName, which is also the name
    // it is saved under below.
    ProgramWordTable* table = conSysOpenFile(folder.c_str(), name, currentName.c_str(), &isPath, &keep);
    // Without a table the view keeps its old one and nothing is written.
    if (table == nullptr) return;
    view->ResetCursor();
    view->SetProgram(table);
    conResetCodeParam(nullptr);
    conSysWriteFile(currentName.c_str(), 0);
    view->repaint();
}
