/*
 * Holds a grid of text cells and shows the part of it that the scroll position selects. Cell
 * rectangles are laid out once, relative to the unscrolled grid; drawing shifts them by the pixel
 * offset into an off-screen picture and copies that to the panel's place in the owner. Create
 * reads rowHeight and gridLines, so they have to be set before it. Paging and jumps redraw by
 * themselves when the position changes, while setting or clearing texts leaves the redraw to the
 * caller.
 */
#include "grid/list_panel.h"

#include "screen/owner_redraw.h"

#include <panelframe/gdi.h>
#include <platform/qt/draw_text.h>

#include <QPainter>
#include <QPixmap>

using panelframe::ToQColor;
using panelframe::ToQRect;

void CListPanel::Create(QWidget* owner, const QFont* font, int rows, int columns, int left, int top, int right,
                        int bottom)
{
    rows_.clear();
    owner_ = owner;
    font_ = font;
    rect_ = RECT{left, top, right, bottom};
    const int cellWidth = columns > 0 ? (right - left) / columns : 0;
    // The added 0.1 counts a last row that is cut off by less than a tenth. With rows of 30, a
    // height of 299 gives 10.07 and so 10 rows, while 290 gives 9.77 and so 9.
    visibleRows_ = rowHeight > 0 ? static_cast<int>((bottom - top) / static_cast<double>(rowHeight) + 0.1) : 0;
    for (int i = 0; i < rows; ++i) {
        Row row;
        for (int j = 0; j < columns; ++j) {
            Cell cell;
            cell.rect = RECT{j * cellWidth, i * rowHeight, (j + 1) * cellWidth, (i + 1) * rowHeight};
            cell.marked = gridLines && i == 0 && j == 1;
            row.push_back(cell);
        }
        rows_.push_back(std::move(row));
    }
}

void CListPanel::Draw(QPainter& dc) const
{
    const int width = rect_.right - rect_.left;
    const int height = rect_.bottom - rect_.top;
    if (width <= 0 || height <= 0) return;
    QPixmap canvas(width, height);
    // The whole picture in the background colour, so that no band above the
    // first row is left undrawn.
    canvas.fill(ToQColor(backColour));
    {
        // The inner block ends this painter before the pixmap is drawn below; a pixmap should not
        // be copied while a painter is still active on it.
        QPainter memory(&canvas);
        memory.translate(0, -scroll_.scrollOffset);
        if (font_ != nullptr) memory.setFont(*font_);
        const QPen gridPen(ToQColor(0xFAFAFA), 2);
        for (const Row& row : rows_) {
            for (std::size_t k = 0; k < row.size(); ++k) {
                const Cell& cell = row[k];
                const QRect box = ToQRect(cell.rect);
                memory.fillRect(box, ToQColor(cell.marked ? markedBackColour : backColour));
                if (gridLines) {
                    memory.setPen(gridPen);
                    // Just the bottom and right edges are drawn; a cell's left and top lines come
                    // from its neighbours.
                    const QPoint corners[] = {{cell.rect.left, cell.rect.bottom},
                                              {cell.rect.right, cell.rect.bottom},
                                              {cell.rect.right, cell.rect.top}};
                    memory.drawPolyline(corners, 3);
                }
                const bool current = static_cast<int>(k) == currentColumn;
                COLORREF text = cell.marked ? markedTextColour : textColour;
                // The current column's colour wins over the marked one, though a marked cell keeps
                // its marked background.
                if (current) text = currentColumnTextColour;
                memory.setPen(ToQColor(text));
                QRect textBox = box;
                platform::qt::drawText(memory, cell.text, textBox, current ? currentColumnFormat : format);
            }
        }
    }
    dc.drawPixmap(rect_.left, rect_.top, canvas);
}

void CListPanel::Redraw() const
{
    RedrawOwner(owner_, rect_);
}

void CListPanel::SetCellText(int column, int row, const QString& text)
{
    // Positions outside the grid are ignored, so a caller may offer more texts than there are
    // cells.
    if (row < 0 || row >= static_cast<int>(rows_.size())) return;
    Row& cells = rows_[row];
    if (column < 0 || column >= static_cast<int>(cells.size())) return;
    cells[column].text = text;
}

QString CListPanel::GetRowKey(int row) const
{
    if (row < 0 || row >= static_cast<int>(rows_.size()) || rows_[row].empty()) return {};
    return rows_[row].front().text;
}

void CListPanel::InsertRow(int index)
{
    const int count = static_cast<int>(rows_.size());
    if (index < 0) index = 0;
    if (index > count) index = count;
    const int width = (rect_.right - rect_.left) / 4;
    Row row;
    for (int k = 0; k < 4; ++k) {
        Cell cell;
        cell.rect = RECT{k * width, index * rowHeight, (k + 1) * width, (index + 1) * rowHeight};
        row.push_back(cell);
    }
    rows_.insert(rows_.begin() + index, std::move(row));
}

void CListPanel::MoveTo(tarvisk::ListScroll to)
{
    // The paging functions return the position unchanged when there is nowhere to go, and this
    // test then saves the redraw.
    if (to == scroll_) return;
    scroll_ = to;
    Redraw();
}

void CListPanel::PageUp()
{
    MoveTo(tarvisk::PageUpOf(scroll_, visibleRows_, rowHeight));
}

void CListPanel::PageDown()
{
    MoveTo(tarvisk::PageDownOf(scroll_, static_cast<int>(rows_.size()), visibleRows_, rowHeight));
}

void CListPanel::ScrollToRow(int row)
{
    // With 10 visible rows of 20 pixels and the grid at its start, row 12 is out of view. It
    // belongs to page 1, so the offset becomes 9 * 20 = 180 and rows 9 to 18 show.
    MoveTo(tarvisk::ScrollToRowOf(scroll_, row, visibleRows_, rowHeight));
}

void CListPanel::ClearAll()
{
    // The rows, their rectangles and their marks stay, so the grid can be filled again without
    // another Create.
    scroll_ = {};
    secondIndex = 0;
    for (Row& row : rows_)
        for (Cell& cell : row) cell.text.clear();
}

void CListPanel::UnmarkFirstCell()
{
    if (rows_.empty() || rows_.front().empty()) return;
    Cell& first = rows_.front().front();
    first.marked = false;
    RECT shown = first.rect;
    // The cell's rectangle is relative to the unscrolled grid, so it gets the same shift as in
    // Draw to reach the owner's coordinates.
    shown.left += rect_.left;
    shown.right += rect_.left;
    shown.top += rect_.top - scroll_.scrollOffset;
    shown.bottom += rect_.top - scroll_.scrollOffset;
    RedrawOwner(owner_, shown);
}
