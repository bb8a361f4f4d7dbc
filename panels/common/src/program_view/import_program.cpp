#include <panelframe/import_program.h>

#include <panelframe/edit_static.h>
#include <panelframe/system_base.h>

#include <controllor/con.h>
#include <platform/notifier.h>
#include <platform/paths.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace panelframe {
namespace {

// The controller makes an empty program of a file it cannot read; imported,
// that would replace the open program's text with nothing.
bool IsReadableFile(const std::wstring& folder, const wchar_t* name)
{
    const std::filesystem::path file = platform::nativePath(folder) / std::filesystem::path(name);
    std::error_code ec;
    return std::filesystem::is_regular_file(file, ec) && std::ifstream(file, std::ios::binary).is_open();
}

}  // namespace

void ImportProgramIntoEditor(CSystemBase& window, const wchar_t* path, const wchar_t* name)
{
    if (path == nullptr || name == nullptr) return;
    std::wstring currentPath;
    std::wstring currentName;
    window.GetCurrentProgram(currentPath, currentName);
    int buffer = 0;
    auto* view = dynamic_cast<CEditStatic*>(window.GetProgramView());
    if (conSysGetCode(&buffer) == nullptr || view == nullptr) {
        const wchar_t* warning = conSysLoadLanString2(L"APP_WARNING_SWITCH");
        platform::messageBox(warning != nullptr ? warning : L"");
        return;
    }
    // The folder is the path up to its last separator; a bare file name
    // names none.
    const std::wstring pathText(path);
    const std::size_t separator = pathText.find_last_of(L"\\/");
    if (separator == std::wstring::npos) return;
    const std::wstring folder = pathText.substr(0, separator);
    if (!IsReadableFile(folder, name)) return;
    unsigned char isPath = 1;
    unsigned char keep = 0;
    ProgramWordTable* table = conSysOpenFile(folder.c_str(), name, currentName.c_str(), &isPath, &keep);
    if (table == nullptr) return;
    view->ResetCursor();
    view->SetProgram(table);
    conResetCodeParam(nullptr);
    conSysWriteFile(currentName.c_str(), 0);
    view->repaint();
}

}  // namespace panelframe
