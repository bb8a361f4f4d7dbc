/*
 * Gives each page its template id and loads a numbered program into the program page: the
 * controller builds the word table, the view shows it, and the program is then written back under
 * its name.
 */
#include "pages/vintrel_pages.h"

#include "system/vintrel_ids.h"
#include "system/vintrel_sys.h"

#include <controllor/con.h>

CVintrelPos::CVintrelPos() : CVintrelPage(vintrel::kPosTemplate) {}
CVintrelPrg::CVintrelPrg() : CVintrelPage(vintrel::kPrgTemplate), m_programView(this) {}
CVintrelGra::CVintrelGra() : CVintrelPage(vintrel::kGraTemplate) {}
CVintrelPar::CVintrelPar() : CVintrelPage(vintrel::kParTemplate) {}
CVintrelSet::CVintrelSet() : CVintrelPage(vintrel::kSetTemplate) {}
CVintrelIndex::CVintrelIndex() : CVintrelPage(vintrel::kIndexTemplate) {}
CVintrelOffset::CVintrelOffset() : CVintrelPage(vintrel::kOffsetTemplate) {}

void CVintrelPrg::OnInitDialog()
{
    m_programView.setGeometry(0, 0, 400, 280);
}

bool CVintrelPrg::OpenProgram(const QString& name, int number, bool clearInput)
{
    // -1 means no program number; the input line is left as it was.
    if (number == -1) return false;
    const std::wstring wideName = name.toStdWString();
    ProgramWordTable* table = conSysOpenNCForFormattedStr(wideName.c_str(), number, 0);
    CVintrelSYS* owner = Owner();
    if (table == nullptr) {
        // A failed open clears the input line even when clearInput is false.
        if (owner != nullptr) owner->InputLine().Clear();
        return false;
    }
    if (clearInput && owner != nullptr) owner->InputLine().Clear();
    m_programName = name;
    if (owner != nullptr) owner->SetTitleCell(1, name);
    // The cursor goes back before the new table is set, the same order as in ImportCncToEditor.
    m_programView.ResetCursor();
    m_programView.SetProgram(table);
    conSysWriteFile(wideName.c_str(), 0);
    m_view = 6;
    m_programView.update();
    return true;
}
