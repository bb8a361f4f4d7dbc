#include "strips/menu_static.h"

#include <panelframe/gdi.h>

#include <platform/drawtext_flags.h>
#include <platform/qt/draw_text.h>

#include <QPainter>

#include <cmath>

using panelframe::ToQColor;
using panelframe::ToQRect;

void CWinWelmarcMenuStatic::InitCells()
{
    const int w = width();
    const int h = height();
    AppendCell(0, 0, w / 4, h);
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

void CWinWelmarcShowStatic::InitCells()
{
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
    const int q1 = h / 4, q3 = 3 * h / 4, e3 = 3 * h / 8, e5 = 5 * h / 8, e1 = h / 8, e7 = 7 * h / 8;
    if (cell == 3) {
        line(15, h / 2, 16, q1);
        int x = 16;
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
    const int cellWidth = width() / count;
    const int h = height();
    for (int i = 0; i < count; ++i) {
        painter.setPen(ToQColor(m_textColor));
        QRect area = ToQRect(m_cells[static_cast<std::size_t>(i)].rect);
        platform::qt::drawText(painter, m_cells[static_cast<std::size_t>(i)].text, area, i <= 3 ? DT_CENTER : DT_LEFT);
        painter.setPen(QPen(QColor(0, 255, 0), 1));
        for (const Segment& segment : IconSegments(i, i * cellWidth, h)) painter.drawLine(segment);
    }
}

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

void CWINWelmarcMDIStatic::InitCells()
{
    const int w = width();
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

QString CWINWelmarcMDIStatic::GetText() const
{
    return Cell(0).text + Cell(1).text;
}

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
