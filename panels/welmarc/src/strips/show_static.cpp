/*
 * Draws nine equal cells of text and puts green line icons over three of them. InitCells fixes the
 * text rectangles from the current size and runs once; Paint then draws each cell's text and asks
 * IconSegments for its lines, which is an empty list for cells without an icon.
 */
#include "strips/show_static.h"

#include <panelframe/gdi.h>

#include <platform/drawtext_flags.h>
#include <platform/qt/draw_text.h>

#include <QPainter>

using panelframe::ToQColor;
using panelframe::ToQRect;

#include <vector>
void CWinWelmarcShowStatic::InitCells()
{
    // Integer division leaves the remainder unused at the right: a width of 100 gives cells of 11
    // and covers 99 pixels.
    const int cellWidth = width() / 9;
    for (int i = 0; i < 9; ++i) AppendCell(i * cellWidth, 0, (i + 1) * cellWidth, height());
}

namespace {

using Segment = QLine;

// The line icons after cells 3, 5 and 7, for a cell starting at x0 in a strip
// of height h.
std::vector<Segment> IconSegments(int cell, int x0, int h)
{
    std::vector<Segment> segments;
    const auto line = [&](int xa, int ya, int xb, int yb) { segments.emplace_back(x0 + xa, ya, x0 + xb, yb); };
    // Heights are fractions of h, so the icons scale vertically while their x offsets stay fixed.
    // For h = 32 these are q1 8, q3 24, e3 12, e5 20, e1 4 and e7 28.
    const int q1 = h / 4, q3 = 3 * h / 4, e3 = 3 * h / 8, e5 = 5 * h / 8, e1 = h / 8, e7 = 7 * h / 8;
    if (cell == 3) {
        line(15, h / 2, 16, q1);
        int x = 16;
        // Ten strokes, each 2 pixels wide, alternate between q1 and q3, so the zigzag runs from x
        // 16 to x 36.
        for (int step = 0; step < 10; ++step, x += 2) line(x, step % 2 == 0 ? q1 : q3, x + 2, step % 2 == 0 ? q3 : q1);
    } else if (cell == 5) {
        line(9, e5, 9, e3);
        line(10, e3, 14, e3);
        line(14, e3 + 1, 14, e5 + 1);
        line(15, e5 + 1, 19, e5 + 1);
        line(19, e5, 19, e3);
        line(20, e3, 24, e3);
        line(24, e3 + 1, 24, e5 + 1);
        line(25, e5 + 1, 29, e5 + 1);
        line(29, e3 + 1, 29, e5 + 1);
        line(30, e3, 34, e3);
        line(34, e3 + 1, 34, e5 + 1);
        line(35, e5 + 1, 37, e5 + 1);
    } else if (cell == 7) {
        line(10, q1 + 1, 30, q1 + 1);
        line(30, q1 + 1, 30, q3 - 1);
        line(10, q3 - 2, 30, q3 - 2);
        // Six adjacent vertical lines make a solid bar from x 20 to x 25.
        for (int x = 20; x <= 25; ++x) line(x, e1, x, e7);
    }
    return segments;
}

}  // namespace

void CWinWelmarcShowStatic::Paint(QPainter& painter) const
{
    painter.fillRect(rect(), ToQColor(m_backColor));
    if (m_cells.empty()) return;
    const int count = CellCount();
    // The division relies on the empty check above. Icons are placed by this width and texts by
    // the stored rectangles; they agree for nine cells at the width InitCells used.
    const int cellWidth = width() / count;
    const int h = height();
    for (int i = 0; i < count; ++i) {
        // Set again for each cell, because the icon pen below replaces it.
        painter.setPen(ToQColor(m_textColor));
        QRect area = ToQRect(m_cells[static_cast<std::size_t>(i)].rect);
        platform::qt::drawText(painter, m_cells[static_cast<std::size_t>(i)].text, area, i <= 3 ? DT_CENTER : DT_LEFT);
        painter.setPen(QPen(QColor(0, 255, 0), 1));
        for (const Segment& segment : IconSegments(i, i * cellWidth, h)) painter.drawLine(segment);
    }
}
