// The MDI grid: typed G codes go to the row of their modal group, typed
// address words beside their address; at cycle start the grid becomes one
// MDI program line and starts afresh.
#include "pages/prg/mdi_rows.h"
#include "pages/prg/vintrel_prg.h"

#include "system/panel_texts.h"
#include "tables/display_tables.h"

#include <controllor/con.h>
#include <platform/drawtext_flags.h>

using namespace vintrel;

namespace {

constexpr int kMdiMode = 1;
constexpr COLORREF kGold = 0x0000D7FF;
constexpr COLORREF kGreen = 0x0000FF00;
constexpr COLORREF kWhite = 0x00FFFFFF;
// The first row of the MDI block's G column that holds a modal group.
constexpr int kFirstGRow = 3;

}  // namespace

void CVintrelPrg::OnInputKey()
{
    if (conSysModeCmp(kMdiMode) == 0 || m_view != kMdi) return;
    const QString text = KeyIn();
    if (text.contains(QLatin1Char('G'))) {
        const int row = MdiRowOfG(LeadingInteger(text.mid(1)));
        if (row >= 0) m_mdiGrid.SetCellText(text, row, kMdiBlockG);
    }
    if (!text.isEmpty()) {
        const QString address = text.left(1);
        for (int row = kFirstAddressRow; row <= kLastAddressRow; ++row) {
            if (m_mdiGrid.GetCellText(row, kMdiBlockAddress) != address) continue;
            m_mdiGrid.SetCellText(text.mid(1), row, kMdiBlockValue);
            break;
        }
    }
    ClearKeyIn();
}

std::string CVintrelPrg::BuildMdiProgram()
{
    QString program;
    for (int row = kFirstGRow; row <= kLastAddressRow; ++row) program += m_mdiGrid.GetCellText(row, kMdiBlockG);
    for (int row = kFirstAddressRow; row <= kLastAddressRow; ++row) {
        const QString value = m_mdiGrid.GetCellText(row, kMdiBlockValue);
        if (!value.isEmpty()) program += m_mdiGrid.GetCellText(row, kMdiBlockAddress) + value;
    }
    m_mdiProgram = program.toStdString();
    ResetMdiGrid();
    return m_mdiProgram;
}

void CVintrelPrg::ResetMdiGrid()
{
    const MdiTable& texts = MdiGridTexts(EnglishTexts());
    for (int row = 0; row < kMdiRows; ++row) {
        for (int col = 0; col < kMdiColumns; ++col) {
            if (row == 0) m_mdiGrid.SetCellFormat(DT_LEFT, row, col);
            m_mdiGrid.SetCellTextColor(row == 0 ? kGold : row == 1 ? kGreen : kWhite, row, col);
            const std::string_view text = texts[static_cast<std::size_t>(row * kMdiColumns + col)];
            m_mdiGrid.SetCellText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())), row, col);
        }
    }
}
