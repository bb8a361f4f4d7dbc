/*
 * Keeps a small table as three rows of text cells and paints it directly, without child widgets.
 * InitCells computes the cell rectangles from the current size, so it must run after sizing and
 * before SetCellText, which does nothing while the rows are empty. ShowProgramCounts writes
 * through SetCellText, and paintEvent draws whatever the rows hold.
 */
#include "pages/dir_header.h"

#include "system/screen_fonts.h"

#include <panelframe/gdi.h>
#include <platform/drawtext_flags.h>
#include <platform/qt/draw_text.h>

#include <QPainter>

#include <algorithm>

CHeadStatic::CHeadStatic(QWidget* parent)
    : QWidget(parent), m_font(ScreenFont(L"Arial", 14, 400))
{
}

void CHeadStatic::SetColors(COLORREF background, COLORREF text)
{
    m_backColor = background;
    m_textColor = text;
}

void CHeadStatic::InitCells()
{
    // Edges come from integer division, but the last row and column end at h and w, so no pixels
    // are lost: a height of 50 splits at 16 and 33.
    const int w = width();
    const int h = height();
    const auto add = [this](int row, UINT format, RECT rect, const char* text) {
        m_rows[static_cast<std::size_t>(row)].push_back(HeadCell{format, rect, QString::fromLatin1(text)});
    };
    using panelframe::MakeRect;
    add(0, DT_CENTER, MakeRect(0, 0, w / 2, h / 3), "PROGRAM(NUM)");
    add(0, DT_CENTER, MakeRect(w / 2, 0, w, h / 3), "MEMORY(CHAR)");
    add(1, DT_CENTER, MakeRect(0, h / 3, w / 3, 2 * h / 3), "USED");
    add(1, DT_LEFT, MakeRect(w / 3, h / 3, 2 * w / 3, 2 * h / 3), "");
    add(1, DT_LEFT, MakeRect(2 * w / 3, h / 3, w, 2 * h / 3), "0");
    add(2, DT_CENTER, MakeRect(0, 2 * h / 3, w / 3, h), "FREE");
    add(2, DT_LEFT, MakeRect(w / 3, 2 * h / 3, 2 * w / 3, h), "");
    add(2, DT_LEFT, MakeRect(2 * w / 3, 2 * h / 3, w, h), "524320");
}

void CHeadStatic::SetCellText(const QString& text, int row)
{
    // A row needs two cells because index 1 is replaced. In row 0 that would be the second
    // heading, not a value.
    if (row < 0 || row >= kRowCount || m_rows[static_cast<std::size_t>(row)].size() < 2)
        return;
    HeadCell& cell = m_rows[static_cast<std::size_t>(row)][1];
    cell.text = text;
    repaint(panelframe::ToQRect(cell.rect));
}

void CHeadStatic::ShowProgramCounts(int used)
{
    SetCellText(QString::number(used), 1);
    // 10 used programs show 134 free; 150 used show 0 instead of -6.
    SetCellText(QString::number(std::max(0, kProgramCapacity - used)), 2);
}

void CHeadStatic::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setFont(m_font);
    painter.setPen(panelframe::ToQColor(m_textColor));
    // Each text sits on the background colour, as an opaque text would.
    for (const auto& row : m_rows) {
        for (const HeadCell& cell : row) {
            QRect rect = panelframe::ToQRect(cell.rect);
            // The fill is cut to the cell, so a text wider than its cell does not paint over the
            // neighbour.
            if (!cell.text.isEmpty())
                painter.fillRect(platform::qt::textBounds(m_font, cell.text, rect, cell.format).intersected(rect),
                                 panelframe::ToQColor(m_backColor));
            platform::qt::drawText(painter, cell.text, rect, cell.format);
        }
    }
}
