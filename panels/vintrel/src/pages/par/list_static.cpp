/*
 * Keeps a small grid of text cells with a cursor and paints the part in view. BuildCells has to
 * come first: it creates the cells, and the setters do nothing while there are none. The Move
 * methods work out a target and hand it to MoveCursor, which shifts the selection mark and turns
 * the page if needed. Render reads the cells, cursor and scroll offset, and paintEvent copies its
 * image to the widget.
 */
#include "pages/par/list_static.h"

#include <panelframe/gdi.h>

#include <platform/drawtext_flags.h>
#include <platform/qt/draw_text.h>

#include <QPainter>
#include <QPen>

#include <algorithm>

CListStatic::CListStatic(QWidget* parent) : QWidget(parent) {}

void CListStatic::SetColors(COLORREF background, COLORREF text)
{
    m_backColor = background;
    m_textColor = text;
    update();
}

void CListStatic::BuildCells()
{
    const int width = this->width();
    const int height = this->height();
    // SetRowHeight keeps the row height at 1 or more, so the division holds. With height 125 and
    // rows of 12 this gives 10.
    m_visibleRows = height / m_rowHeight;
    // Whole pixels per column: any remainder of width / 4 stays empty at the right edge.
    const int cellWidth = width / kColumns;
    // Replaces every cell, so texts, selection and value flags set earlier are lost; callers fill
    // the grid after this call.
    m_rows.assign(kRows, std::vector<Cell>(kColumns));
    for (int row = 0; row < kRows; ++row)
        for (int column = 0; column < kColumns; ++column) {
            Cell& cell = m_rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
            cell.left = column * cellWidth;
            cell.right = (column + 1) * cellWidth;
            cell.top = row * m_rowHeight;
            cell.bottom = (row + 1) * m_rowHeight;
        }
    if (m_gridLines) m_rows[0][1].selected = true;
}

CListStatic::Cell* CListStatic::MutableCell(int row, int column)
{
    // The one bounds check behind all cell access. Before BuildCells m_rows is empty and every
    // position gives null.
    if (row < 0 || column < 0 || row >= static_cast<int>(m_rows.size()) || column >= kColumns) return nullptr;
    return &m_rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}

const CListStatic::Cell* CListStatic::CellAt(int row, int column) const
{
    // The cast lets both versions share one bounds check; the cell comes back as const, and
    // nothing is changed on the way.
    return const_cast<CListStatic*>(this)->MutableCell(row, column);
}

void CListStatic::SetCellText(int row, int column, const QString& text)
{
    if (Cell* cell = MutableCell(row, column)) cell->text = text;
    update();
}

void CListStatic::SetCellValue(int row, int column, bool value)
{
    if (Cell* cell = MutableCell(row, column)) cell->value = value;
}

void CListStatic::SetCellSelected(int row, int column, bool selected)
{
    if (Cell* cell = MutableCell(row, column)) cell->selected = selected;
    update();
}

void CListStatic::SetCursor(int row, int column)
{
    m_cursorRow = row;
    m_cursorColumn = column;
}

QString CListStatic::GetCurrentText() const
{
    const Cell* cell = CellAt(m_cursorRow, m_cursorColumn);
    return cell != nullptr ? cell->text : QString();
}

void CListStatic::MoveCursor(int row, int column)
{
    // The mark leaves the old cell while the cursor members still point to it; the other order
    // would leave two cells marked.
    SetCellSelected(m_cursorRow, m_cursorColumn, false);
    m_cursorRow = row;
    m_cursorColumn = column;
    SetCellSelected(row, column, true);
    // Past the view by one row: a page of visible rows further.
    if (m_visibleRows > 0 && (row >= m_topRow + m_visibleRows || row < m_topRow)) {
        // One page is enough because the Move methods change the row by at most one. With 4
        // visible rows, going from row 3 to 4 makes the top row 4, and going back makes it 0
        // again.
        const int step = row < m_topRow ? -m_visibleRows : m_visibleRows;
        m_topRow += step;
        m_pageIndex += step < 0 ? -1 : 1;
        // The offset is in pixels: top row 4 with rows of 12 gives 48.
        m_scrollOffset = m_rowHeight * m_topRow;
    }
    repaint();
}

void CListStatic::MoveUp()
{
    if (m_cursorRow <= 0) return;
    MoveCursor(m_cursorRow - 1, m_cursorColumn);
}

void CListStatic::MoveDown()
{
    if (m_cursorRow >= static_cast<int>(m_rows.size()) - 1) return;
    MoveCursor(m_cursorRow + 1, m_cursorColumn);
}

void CListStatic::MoveLeft()
{
    // Steps of two skip the value columns. From column 0 the cursor goes to column 2 of the row
    // above, and at (0, 0) it stays put.
    const int column = m_cursorColumn - 2;
    if (column >= 0) MoveCursor(m_cursorRow, column);
    else if (m_cursorRow > 0) MoveCursor(m_cursorRow - 1, 2);
}

void CListStatic::MoveRight()
{
    const int column = m_cursorColumn + 2;
    // From column 2 the cursor goes on to column 0 of the next row, and in the last row it stays
    // put.
    if (column <= 2) MoveCursor(m_cursorRow, column);
    else if (m_cursorRow < static_cast<int>(m_rows.size()) - 1) MoveCursor(m_cursorRow + 1, 0);
}

QImage CListStatic::Render() const
{
    QImage image(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    image.fill(panelframe::ToQColor(m_backColor));
    QPainter painter(&image);
    // Cells keep grid coordinates; shifting the painter up brings the current page to the image's
    // top.
    painter.translate(0, -m_scrollOffset);
    if (m_font != nullptr) painter.setFont(*m_font);
    const int bandBottom = m_scrollOffset + height();
    // The cursor lies less than one page below the top row, so starting a page above it misses no
    // visible row. With 4 visible rows, top row 4 and cursor 5, drawing starts at row 1, and rows
    // 1 to 3 fall above the image.
    for (int row = std::max(0, m_cursorRow - m_visibleRows); row < static_cast<int>(m_rows.size()); ++row) {
        for (const Cell& cell : m_rows[static_cast<std::size_t>(row)]) {
            // Rows run downwards, so the first cell below the view ends the drawing.
            if (cell.top >= bandBottom) return image;
            QString text = cell.text;
            // Changes a local copy, so the mark does not get into the text that GetCurrentText
            // returns. A selected "004" is drawn as "004_".
            if (cell.selected) text += QLatin1Char('_');
            else if (text.startsWith(QLatin1Char('_'))) text.remove(0, 1);
            QRect rect(QPoint(cell.left, cell.top), QPoint(cell.right - 1, cell.bottom - 1));
            // Set again for each cell because the grid lines below leave their own pen in the
            // painter.
            painter.setPen(panelframe::ToQColor(m_textColor));
            const UINT format = (cell.value ? DT_RIGHT : DT_CENTER) | DT_VCENTER | DT_SINGLELINE;
            platform::qt::drawText(painter, text, rect, format);
            if (m_gridLines) {
                painter.setPen(QPen(panelframe::ToQColor(RGB(250, 250, 250)), 2));
                painter.drawLine(cell.left, cell.bottom, cell.right, cell.bottom);
                painter.drawLine(cell.right, cell.top, cell.right, cell.bottom);
            }
        }
    }
    return image;
}

void CListStatic::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(0, 0, Render());
}
