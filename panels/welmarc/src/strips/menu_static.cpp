/*
 * Draws a caption cell and a wider text cell with a grey divider between them, and fills flagged
 * cells red. InitCells must run once before SetCellText, which throws on a missing cell and
 * otherwise repaints the whole strip.
 */
#include "strips/menu_static.h"

#include <panelframe/gdi.h>

#include <platform/drawtext_flags.h>
#include <platform/qt/draw_text.h>

#include <QPainter>

using panelframe::ToQColor;
using panelframe::ToQRect;

void CWinWelmarcMenuStatic::InitCells()
{
    const int w = width();
    const int h = height();
    AppendCell(0, 0, w / 4, h);
    // The second cell ends at w, so it takes the rounding remainder: w = 101 gives widths of 25
    // and 76.
    AppendCell(w / 4, 0, w, h);
}

void CWinWelmarcMenuStatic::SetCellText(const QString& text, int index, unsigned char flag)
{
    StripCell& cell = CellAt(index);
    cell.text = text;
    cell.flag = flag;
    repaint();
}

void CWinWelmarcMenuStatic::Paint(QPainter& painter) const
{
    painter.fillRect(rect(), ToQColor(m_backColor));
    painter.setPen(ToQColor(m_textColor));
    // A highlighted cell leaves its white text colour for the cells after it.
    QColor text = ToQColor(m_textColor);
    const int w = width();
    for (const StripCell& cell : m_cells) {
        // The divider needs its own pen, so both branches below set the text pen again before
        // drawing.
        painter.setPen(QPen(QColor(100, 100, 100), 2));
        painter.drawLine(w / 4, 0, w / 4, height());
        QRect area = ToQRect(cell.rect);
        if (cell.flag != 0) {
            painter.fillRect(area, QColor(255, 0, 0));
            text = QColor(255, 255, 255);
            painter.setPen(text);
            platform::qt::drawText(painter, cell.text, area, DT_LEFT);
        } else {
            painter.setPen(text);
            platform::qt::drawText(painter, cell.text, area, DT_CENTER);
        }
    }
}
