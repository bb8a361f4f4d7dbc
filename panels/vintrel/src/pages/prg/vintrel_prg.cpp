#include "pages/prg/vintrel_prg.h"

#include "system/vintrel_ids.h"
#include "system/vintrel_sys.h"

#include <controllor/con.h>

CVintrelPrg::CVintrelPrg() : CVintrelPage(vintrel::kPrgTemplate), m_programView(this) {}

void CVintrelPrg::OnInitDialog()
{
    m_programView.setGeometry(0, 0, 400, 280);
}

bool CVintrelPrg::OpenProgram(const QString& name, int number, bool clearInput)
{
    if (number == -1) return false;
    const std::wstring wideName = name.toStdWString();
    ProgramWordTable* table = conSysOpenNCForFormattedStr(wideName.c_str(), number, 0);
    CVintrelSYS* owner = Owner();
    if (table == nullptr) {
        if (owner != nullptr) owner->InputLine().Clear();
        return false;
    }
    if (clearInput && owner != nullptr) owner->InputLine().Clear();
    m_programName = name;
    if (owner != nullptr) owner->SetTitleCell(1, name);
    m_programView.ResetCursor();
    m_programView.SetProgram(table);
    conSysWriteFile(wideName.c_str(), 0);
    m_view = 6;
    m_programView.update();
    return true;
}

void CVintrelPrg::OnInsertKey() {}
void CVintrelPrg::OnAlterKey() {}
void CVintrelPrg::OnDeleteKey() {}
void CVintrelPrg::OnInputKey() {}
void CVintrelPrg::OnCursorUp() {}
void CVintrelPrg::OnCursorDown() {}
void CVintrelPrg::OnCursorLeft() {}
void CVintrelPrg::OnCursorRight() {}
void CVintrelPrg::OnPageUp() {}
void CVintrelPrg::OnPageDown() {}
void CVintrelPrg::SetSoftKeyLabels() {}
void CVintrelPrg::ShowView() {}
void CVintrelPrg::ShowMdiView() {}
void CVintrelPrg::ShowProgramView() {}
void CVintrelPrg::ShowDirectoryView() {}
void CVintrelPrg::OnMenuKey() {}
void CVintrelPrg::OnModeChanged() {}
void CVintrelPrg::ShowAbsolute(int, const QString&) {}
void CVintrelPrg::ShowRelative(int, const QString&) {}
void CVintrelPrg::ShowDistanceToGo(int, const QString&) {}
void CVintrelPrg::ShowMachine(int, const QString&) {}
std::string CVintrelPrg::BuildMdiProgram() const { return {}; }
