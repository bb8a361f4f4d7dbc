/*
 * Draws four cells, the last of which changes from its own text to a running clock. StartClock
 * lets the timer call OnClockTick, which reads the clock source, stores the text and flags the
 * last cell; ShownText then picks the clock text for Paint. InitCells runs once, after the strip
 * has its size.
 */
#include "strips/title_static.h"

#include <panelframe/gdi.h>

#include <platform/drawtext_flags.h>
#include <platform/qt/draw_text.h>

#include <QPainter>

CWinWelmarcTitleStatic::CWinWelmarcTitleStatic(QWidget* parent) : WelmarcStrip(parent)
{
    QObject::connect(&m_timer, &QTimer::timeout, this, [this] { OnClockTick(); });
}

void CWinWelmarcTitleStatic::InitCells()
{
    const int w = width();
    const int h = height();
    // The bounds are ninths of the width: w = 900 gives 0, 300, 500, 700 and 900.
    AppendCell(0, 0, w / 3, h);
    AppendCell(w / 3, 0, 5 * w / 9, h);
    AppendCell(5 * w / 9, 0, 7 * w / 9, h);
    AppendCell(7 * w / 9, 0, w, h);
}

// On the last cell, a text set after the first tick is stored but not shown, since ShownText
// prefers the clock.
void CWinWelmarcTitleStatic::SetCellText(const QString& text, int index)
{
    StripCell& cell = CellAt(index);
    cell.text = text;
    repaint(panelframe::ToQRect(cell.rect));
}

QString CWinWelmarcTitleStatic::ShownText(int index) const
{
    const StripCell& cell = Cell(index);
    return index == CellCount() - 1 && cell.flag != 0 ? m_clockText : cell.text;
}

void CWinWelmarcTitleStatic::StartClock(int intervalMs)
{
    m_timer.start(intervalMs);
}

void CWinWelmarcTitleStatic::StopClock()
{
    m_timer.stop();
}

void CWinWelmarcTitleStatic::OnClockTick()
{
    const std::optional<QString> text = FormatClockText(m_clock());
    if (!text) return;
    // The text is kept even without cells, so ClockText is current before InitCells has run.
    m_clockText = *text;
    if (m_cells.empty()) return;
    StripCell& last = m_cells.back();
    last.flag = 1;
    repaint(panelframe::ToQRect(last.rect));
}

void CWinWelmarcTitleStatic::Paint(QPainter& painter) const
{
    // Only the cell rectangles are filled; without cells nothing is painted.
    for (int i = 0; i < CellCount(); ++i) {
        QRect rect = panelframe::ToQRect(Cell(i).rect);
        if (i == 0) {
            painter.fillRect(rect, QColor(135, 206, 235));
            painter.setPen(QColor(250, 250, 250));
            platform::qt::drawText(painter, ShownText(i), rect, DT_RIGHT);
            continue;
        }
        painter.fillRect(rect, panelframe::ToQColor(m_backColor));
        painter.setPen(panelframe::ToQColor(m_textColor));
        platform::qt::drawText(painter, ShownText(i), rect, DT_CENTER);
    }
}
