// The Welmarc window's side of the position displays: the right-hand status
// panel's value cells, the large coordinate page and the position grid,
// written as the keys and the controller's notifications ask.
#include "pages/pos_right_page.h"
#include "system/welmarc_system.h"

QString WelmarcSystem::PanelCellText(int cellId) const
{
    return m_rightPanel.CellText(cellId - CWinWelmarcPosRight::kFirstCell);
}

void WelmarcSystem::SetPanelCellText(int cellId, const QString& text)
{
    m_rightPanel.SetCellText(text, cellId - CWinWelmarcPosRight::kFirstCell);
}

void WelmarcSystem::SetLargeDisplayCell(int row, int column, const QString& text)
{
    m_coordinatePage.Grid().SetCellText(text, row, column);
}

void WelmarcSystem::SetPositionGridCell(int row, int column, const QString& text)
{
    m_positionPage.Grid().SetCellText(text, row, column);
}

void WelmarcSystem::SetLargeCoordinateTitle(const QString& title)
{
    m_coordinatePage.SetTitle(title);
}

void WelmarcSystem::ApplyWorkZeroInput()
{
    // The typed text is read for the system the work coordinate page shows.
    m_rightPanel.ApplyWorkZeroInput(m_workCoordinatePage.Entry());
}
