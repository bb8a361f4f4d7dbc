/*
 * Draws a yellow prompt and a typed input side by side on black. InitCells appends both cells from
 * the current size, so it runs once after sizing; SetCellText then stores a text and repaints at
 * once.
 */
#include "strips/mdi_static.h"

#include <panelframe/gdi.h>

#include <platform/drawtext_flags.h>
#include <platform/qt/draw_text.h>

#include <QPainter>

using panelframe::ToQColor;
using panelframe::ToQRect;

void CWINWelmarcMDIStatic::InitCells()
{
    const int w = width();
    // Both shares are truncated separately: at w = 101 the prompt ends at 45 and the input at 45 +
    // 55 = 100.
    const int prompt = static_cast<int>(0.45 * w);
    AppendCell(0, 0, prompt, height());
    AppendCell(prompt, 0, prompt + static_cast<int>(0.55 * w), height());
}

void CWINWelmarcMDIStatic::SetCellText(const QString& text, int index, unsigned char flag)
{
    if (m_cells.empty()) return;
    StripCell& cell = CellAt(index);
    cell.text = text;
    cell.flag = flag;
    repaint();
}

// Needs both cells; with fewer, Cell throws std::out_of_range.
QString CWINWelmarcMDIStatic::GetText() const
{
    return Cell(0).text + Cell(1).text;
}

// Only the pointers are kept, so the fonts must outlive their use here. Nothing is redrawn until
// the next paint.
void CWINWelmarcMDIStatic::SetFonts(const QFont* prompt, const QFont* input)
{
    m_promptFont = prompt;
    m_inputFont = input;
}

void CWINWelmarcMDIStatic::Paint(QPainter& painter) const
{
    painter.fillRect(rect(), Qt::black);
    if (m_cells.empty()) return;
    const QFont fallback = panelframe::StockFixedFont();
    painter.setFont(m_promptFont != nullptr ? *m_promptFont : fallback);
    painter.setPen(QColor(255, 255, 0));
    QRect prompt = ToQRect(m_cells[0].rect);
    platform::qt::drawText(painter, m_cells[0].text, prompt, DT_SINGLELINE | DT_VCENTER);
    if (m_cells.size() < 2) return;
    painter.setFont(m_inputFont != nullptr ? *m_inputFont : fallback);
    painter.setPen(ToQColor(m_inputColor));
    QRect input = ToQRect(m_cells[1].rect);
    platform::qt::drawText(painter, m_cells[1].text, input, DT_SINGLELINE | DT_VCENTER);
}
