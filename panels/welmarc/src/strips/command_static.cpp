/*
 * Draws the first cell's text left-aligned on the background colour. InitCells needs the final
 * size and runs once, since it appends; until then Paint only fills the background.
 */
#include "strips/command_static.h"

#include <panelframe/gdi.h>

#include <platform/drawtext_flags.h>
#include <platform/qt/draw_text.h>

#include <QPainter>

using panelframe::ToQColor;
using panelframe::ToQRect;

void CWinWelmarcCommandStatic::InitCells()
{
    AppendCell(0, 0, width(), height());
}

void CWinWelmarcCommandStatic::Paint(QPainter& painter) const
{
    painter.fillRect(rect(), ToQColor(m_backColor));
    if (m_cells.empty()) return;
    painter.setPen(ToQColor(m_textColor));
    QRect area = ToQRect(m_cells.front().rect);
    platform::qt::drawText(painter, m_cells.front().text, area, DT_LEFT);
}
