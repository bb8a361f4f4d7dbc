#include "pages/pos/vintrel_pos.h"

#include "system/vintrel_ids.h"

CVintrelPos::CVintrelPos()
    : CVintrelPage(vintrel::kPosTemplate), m_summaryGrid(this), m_infoGrid(this), m_largeGrid(this), m_programView(this)
{
}

void CVintrelPos::OnInitDialog() {}
void CVintrelPos::RefreshView() {}
void CVintrelPos::SetSoftKeyLabels() {}
void CVintrelPos::ShowAbsolute(int, const QString&) {}
void CVintrelPos::ShowRelative(int, const QString&) {}
void CVintrelPos::ShowDistanceToGo(int, const QString&) {}
void CVintrelPos::ShowMachine(int, const QString&) {}

void CVintrelPos::ReloadProgram(const ProgramWordTable* table)
{
    m_programView.ResetCursor();
    m_programView.SetProgram(table);
    m_programView.update();
}
