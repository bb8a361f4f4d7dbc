// The large coordinate page: its title and the four rows of axis labels and
// values, as the page starts.
#include "pages/coordinate_page.h"

#include "metrics/welmarc_metrics.h"
#include "pages/position_grid.h"
#include "system/welmarc_system.h"

#include <panelframe/control_id.h>

using namespace welmarc::position;

CWinWelmarcCoordinate::CWinWelmarcCoordinate() : CWelmarcPage(316), m_title(this), m_grid(this)
{
    panelframe::SetControlId(&m_title, kTitleControl);
    panelframe::SetControlId(&m_grid, kGridControl);
    FillBackground(RGB(0, 0, 0));
}

// The title takes the top row and the grid the rest: with a row height of 40 and a page height of
// 400, the grid starts at 40 and is 360 high. Without an owner the font pointer is null and the
// page counts as milling.
void CWinWelmarcCoordinate::OnInitDialog()
{
    CWelmarcPage::OnInitDialog();
    const WelmarcMetrics& metrics = PluginMetrics();
    const int pageWidth = metrics.PageWidth();
    const QFont* large = Owner() != nullptr ? &Owner()->LargeFont() : nullptr;
    StartGrid(m_grid, QRect(0, metrics.rowHeight, pageWidth, metrics.pageHeight - metrics.rowHeight), large);
    m_grid.SetGridLayout(kRows, 2);
    for (int row = 0; row < kRows; ++row) {
        m_grid.SetCellFormat(kLabelFormat, row, 0);
        m_grid.SetCellFormat(kValueFormat, row, 1);
    }
    // A turning machine has no Y axis: its row stays without a label.
    const bool milling = Owner() == nullptr || Owner()->MachineType() == 1;
    // Z and F keep rows 2 and 3 on either machine type, so the row a value is written to does not
    // depend on whether Y is labelled.
    m_grid.SetCellText(QStringLiteral("X"), 0, 0);
    if (milling) m_grid.SetCellText(QStringLiteral("Y"), 1, 0);
    m_grid.SetCellText(QStringLiteral("Z"), 2, 0);
    m_grid.SetCellText(QStringLiteral("F"), 3, 0);

    m_title.setGeometry(0, 0, pageWidth, metrics.rowHeight);
    m_title.SetFonts(large, large);
    m_title.SetColors(RGB(0, 0, 0), RGB(255, 255, 255));
    // This title stands until SetTitle replaces it.
    m_title.SetText(QStringLiteral("工件指令坐标"));
}

void CWinWelmarcCoordinate::SetTitle(const QString& text)
{
    m_title.SetText(text);
}

// repaint draws before it returns, where update would only queue the drawing for the event loop.
void CWinWelmarcCoordinate::RedrawCoordinates()
{
    m_title.repaint();
    m_grid.repaint();
}

void CWinWelmarcCoordinate::ShowPage(bool show)
{
    RedrawCoordinates();
    setVisible(show);
}
