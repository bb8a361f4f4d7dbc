// The all-positions page: a heading over each half of the upper block, the
// three axes of command and machine position under them, and the remaining
// travel below a heading of its own.
#include "pages/pos_all_page.h"

#include "metrics/welmarc_metrics.h"
#include "pages/position_grid.h"
#include "system/welmarc_system.h"

#include <panelframe/control_id.h>

using namespace welmarc::position;

CWinWelmarcPosAll::CWinWelmarcPosAll() : CWelmarcPage(318), m_grid(this)
{
    panelframe::SetControlId(&m_grid, kGridControl);
    FillBackground(RGB(0, 0, 0));
}

void CWinWelmarcPosAll::OnInitDialog()
{
    CWelmarcPage::OnInitDialog();
    const WelmarcMetrics& metrics = PluginMetrics();
    StartGrid(m_grid, QRect(0, 0, metrics.PageWidth(), metrics.pageHeight),
              Owner() != nullptr ? &Owner()->LargeFont() : nullptr);
    // Eight rows of a label and a value column, twice side by side.
    m_grid.SetLayout(kRows, {0.1f, 0.4f, 0.1f, 0.4f});
    m_grid.MergeCells(0, 0, 1);
    m_grid.MergeCells(0, 2, 3);
    m_grid.MergeCells(4, 0, 1);
    for (int row = 0; row < kRows; ++row) {
        m_grid.SetCellFormat(kLabelFormat, row, 0);
        m_grid.SetCellFormat(kValueFormat, row, 1);
        if (row < 4) {
            m_grid.SetCellFormat(kLabelFormat, row, 2);
            m_grid.SetCellFormat(kValueFormat, row, 3);
        }
    }
    m_grid.SetCellText(QStringLiteral("指令坐标"), 0, 0);
    m_grid.SetCellText(QStringLiteral("实际坐标"), 0, 2);
    m_grid.SetCellText(QStringLiteral("剩余进给"), 4, 0);
    const QString axes[] = {QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("Z")};
    const QString zero = QStringLiteral("0.000");
    for (int axis = 0; axis < 3; ++axis) {
        for (int column : {0, 2}) {
            m_grid.SetCellText(axes[axis], 1 + axis, column);
            m_grid.SetCellText(zero, 1 + axis, column + 1);
        }
        m_grid.SetCellText(axes[axis], 5 + axis, 0);
        m_grid.SetCellText(zero, 5 + axis, 1);
    }
}
