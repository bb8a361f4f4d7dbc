// The program page's program files: creating, registering, opening by name
// and deleting programs, and the directory list that shows the program list.
#include "pages/program_messages.h"
#include "pages/program_names.h"
#include "pages/program_page.h"
#include "system/ostrel_system.h"

using namespace ostrel::program;

// Shows the box itself when the number is listed, so a caller only has to stop. The key-in is
// cleared in that case and kept when the number is free.
bool CPagePrg::ProgramExists(int* number)
{
    if (conSysFindCNC(*number) == 0)
        return false;
    ClearKeyInLine();
    ShowProgramBox(L"APP_WARNING_EXIST", ProgramName(*number));
    return true;
}

// The folder is set before the controller creates the program. If no table comes back, the screen,
// title and key-in stay as they were. On success the view and the check screen share the new
// table, and the program is written to its file.
bool CPagePrg::CreateProgram(const QString& name)
{
    m_view.ResetCursor();
    const std::wstring folder = m_currentFolder.toStdWString();
    conSysSetCurFolder(folder.c_str());
    const std::wstring wide = name.toStdWString();
    int buffer = 0;
    ProgramWordTable* table = conSysCreatCode(wide.c_str(), &buffer);
    if (table == nullptr)
        return false;
    m_view.SetProgram(table);
    if (m_check)
        m_check->ShowProgram(table);
    m_programOpen = true;
    m_state.screen = kProgramScreen;
    UpdateSoftKeys();
    m_view.show();
    m_tipLine.show();
    m_list.hide();
    m_header.hide();
    ShowProgramName(name);
    conSysWriteFile(wide.c_str(), 0);
    ClearKeyInLine();
    ShowMessage(QString());
    m_view.repaint();
    return true;
}

// Expects m_currentNumber to be the new program already. With 7 programs the list needs 7 / 6 + 1
// = 2 rows, so a list of one row gets another before the names are written.
void CPagePrg::RegisterNewProgram()
{
    int number = m_currentNumber;
    conSysPushBackCncNum(&number);
    UpdateDirectoryHeader();
    if (m_list.GetItemCount() < conSysGetCncSize() / kProgramsPerRow + 1)
        AppendDirectoryRow();
    RefreshDirectory();
}

// Rewrites cells in rows that exist and adds none, so missing rows must be appended first. Index 7
// lands in row 1, column 1.
void CPagePrg::RefreshDirectory()
{
    const int count = conSysGetCncSize();
    for (int index = 0; index < count; ++index) {
        int entry = index;
        m_list.SetCellText(index / kProgramsPerRow, index % kProgramsPerRow, ProgramName(conSysGetCncNum(&entry)));
    }
    m_list.viewport()->update();
}

void CPagePrg::AppendDirectoryRow()
{
    const int row = m_list.GetItemCount();
    m_list.InsertRow(row, QString(), row);
    ClearKeyInLine();
}

// The title comes from m_currentProgram through OnProgramOpened, and the name passed here is not
// stored. On failure the page keeps its state.
bool CPagePrg::OpenProgramByName(const QString& name)
{
    const std::wstring folder = m_currentFolder.toStdWString();
    conSysSetCurFolder(folder.c_str());
    const std::wstring wide = name.toStdWString();
    unsigned char isPath = 0;
    unsigned char keepPath = 1;
    if (conSysOpenFile(nullptr, wide.c_str(), wide.c_str(), &isPath, &keepPath) == nullptr)
        return false;
    OnProgramOpened();
    return true;
}

// An empty list and an unlisted number each get their own box and end the call. After a deletion
// the directory is rebuilt from nothing, because every later name moves up one cell.
void CPagePrg::DeleteProgram(const QString& name)
{
    if (conSysGetCncSize() == 0) {
        ShowTextBox(L"APP_WARNING_LIST");
        ClearKeyInLine();
        return;
    }
    int number = ProgramNumber(name);
    if (conSysFindCNC(number) == 0) {
        ShowTextBox(L"APP_WARNING_PRG");
        ClearKeyInLine();
        return;
    }
    // The file goes first: a program whose file stays on disk stays listed.
    const std::wstring folder = m_currentFolder.toStdWString();
    conSysSetCurFolder(folder.c_str());
    const QString fileName = ProgramName(number);
    const std::wstring wideFile = fileName.toStdWString();
    unsigned char inList = 0;
    // It counts as a failure only when the file could not be deleted and the number is still
    // found; then the list is left as it is.
    if (conSysDeleteCNCFile(wideFile.c_str()) == 0 && conSysFindCNC2(&number, &inList) != 0) {
        ShowProgramBox(L"APP_WARNING_DELETEFAILED", fileName);
        ClearKeyInLine();
        return;
    }
    conSysDelCncNumInArray(&number);
    UpdateDirectoryHeader();
    m_list.DeleteAllRows();
    FillDirectory();
    ClearKeyInLine();
    // Deleting another program leaves the open one alone. Only when the current program goes is
    // its buffer cleared and the page sent back to the directory as O0000.
    if (number != ProgramNumber(m_currentProgram))
        return;
    int buffer = 0;
    conSysClearKeys(&buffer);
    ShowInView(Buffer(0));
    m_state.oprt = false;
    m_state.screen = kDirectoryScreen;
    m_state.searchState = kNotArmed;
    m_state.checkPosition = kRelative;
    m_state.oprtPage = 0;
    m_programOpen = false;
    UpdateSoftKeys();
    UpdateView();
    m_currentProgram = QStringLiteral("O0000");
    ShowProgramName(m_currentProgram);
}
