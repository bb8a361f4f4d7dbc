// Programs by O number: reading a name from the key-in line, creating,
// opening and deleting. The controller keeps the list, the buffers and the
// files; the page keeps the current program's name and number, which change
// only when a program is opened, created or deleted, so that an edit is
// never saved under a name merely typed.
#include "pages/prg/vintrel_prg.h"

#include "system/vintrel_sys.h"

#include <panelframe/program_texts.h>

#include <controllor/con.h>

namespace {

constexpr int kEditMode = 0;
// "O%04d" of a number up to 9999; longer names are never created.
constexpr qsizetype kMaxCreatedName = 5;

}  // namespace

bool CVintrelPrg::ReadProgramName(QString* name, int* number) const
{
    const QString text = KeyIn();
    if (!panelframe::IsValidProgramName(text)) {
        *number = -1;
        return false;
    }
    *number = panelframe::ProgramNumber(text);
    *name = panelframe::ProgramName(*number);
    return true;
}

bool CVintrelPrg::CheckProgramWord(const QString& text)
{
    return text.count(QLatin1Char('O')) <= 1 && text != QStringLiteral("O");
}

bool CVintrelPrg::ProgramExists(const QString& name, int number)
{
    if (conSysFindCNC(number) == 0) return false;
    ClearKeyIn();
    panelframe::ShowProgramBox(L"APP_WARNING_EXIST", name);
    return true;
}

bool CVintrelPrg::CreateProgram(const QString& name)
{
    m_programView.ResetCursor();
    if (conSysModeCmp(kEditMode) == 0 || name.size() > kMaxCreatedName) return false;
    const std::wstring wide = name.toStdWString();
    int buffer = 0;
    ProgramWordTable* table = conSysCreatCode(wide.c_str(), &buffer);
    if (table == nullptr) return false;
    m_programName = name;
    m_programNumber = panelframe::ProgramNumber(name);
    m_programView.SetProgram(table);
    m_view = kOpenedProgram;
    SetSoftKeyLabels();
    m_programView.show();
    m_header.hide();
    m_directory.hide();
    SetTitle(1, name);
    conSysWriteFile(wide.c_str(), 0);
    ClearKeyIn();
    m_programView.update();
    return true;
}

bool CVintrelPrg::OpenProgram(const QString& name, int number, bool clearInput)
{
    if (number == -1) return false;
    const std::wstring wide = name.toStdWString();
    ProgramWordTable* table = conSysOpenNCForFormattedStr(wide.c_str(), number, 0);
    if (table == nullptr) {
        ClearKeyIn();
        return false;
    }
    if (clearInput) ClearKeyIn();
    m_programName = name;
    m_programNumber = number;
    SetTitle(1, name);
    m_programView.ResetCursor();
    m_programView.SetProgram(table);
    if (CVintrelSYS* owner = Owner()) owner->PosPage().ReloadProgram(table);
    conSysWriteFile(wide.c_str(), 0);
    m_view = kOpenedProgram;
    SetSoftKeyLabels();
    // A lone "O" stays typed, so that the next press opens the next program.
    ShowViewControls();
    if (CVintrelSYS* owner = Owner()) owner->InputLine().show();
    m_programView.update();
    return true;
}

void CVintrelPrg::DeleteProgram(const QString& text)
{
    if (conSysGetCncSize() == 0) {
        panelframe::ShowTextBox(L"APP_WARNING_LIST");
        ClearKeyIn();
        return;
    }
    int number = panelframe::ProgramNumber(text);
    if (conSysDelCncNumInArray(&number) == 0) {
        panelframe::ShowTextBox(L"APP_WARNING_PRG");
        ClearKeyIn();
        return;
    }
    UpdateProgramCounts();
    m_directory.DeleteAllRows();
    FillDirectory();
    const std::wstring file = panelframe::ProgramName(number).toStdWString();
    conSysDeleteCNCFile(file.c_str());
    ClearKeyIn();
    if (number != m_programNumber) return;
    int buffer = 0;
    conSysClearKeys(&buffer);
    ReloadBufferZero();
    m_programName = panelframe::ProgramName(0);
    m_programNumber = 0;
    SetTitle(1, m_programName);
}

bool CVintrelPrg::MayCreate(const QString& name) const
{
    return name.size() <= kMaxCreatedName;
}

void CVintrelPrg::CreateListed(const QString& name, int number)
{
    if (CreateProgram(name)) AddToDirectory(number);
}
