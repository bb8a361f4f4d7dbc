/*
 * Lays out a grid of cells over a rectangle, keeps a label and a value text for each and paints
 * them into the painter its owner hands in. Create builds the rectangles and drops the old cells,
 * so texts and marks have to be set after it. The setters reach a cell through Find, which refuses
 * positions outside the grid, and some of them then ask the owner to repaint that cell. The cell's
 * joined and split flags decide which of three ways Draw shows it.
 */
#include "grid/pos_panel.h"

#include <panelframe/gdi.h>
#include <platform/drawtext_flags.h>
#include <platform/qt/draw_text.h>

#include <QPainter>
#include <QWidget>

using panelframe::ToQColor;
using panelframe::ToQRect;

namespace {

// ASCII digits only; QChar's own digit test would also accept the digits of other scripts.
bool IsDigit(QChar ch) { return ch >= QLatin1Char('0') && ch <= QLatin1Char('9'); }

bool IsLetter(QChar ch)
{
    return (ch >= QLatin1Char('A') && ch <= QLatin1Char('Z')) || (ch >= QLatin1Char('a') && ch <= QLatin1Char('z'));
}

}  // namespace

void CPosPanel::Create(QWidget* owner, const QFont* font, int rows, int columns, int left, int top, int right, int bottom)
{
    owner_ = owner;
    font_ = font;
    valueColour_ = 0x00E1FF;
    plainTextColour_ = 0;
    labelColour_ = 0xE8A241;
    rows_.clear();
    // The old cells are already gone here, so a call without rows or columns leaves an empty grid
    // in which Find returns null for every position.
    if (rows <= 0 || columns <= 0) return;
    // Integer division drops the remainder: 3 columns over 200 pixels get 66 each, the first cell
    // spans 0 to 64, the second 66 to 130, and 2 pixels at the right belong to no column.
    const int columnWidth = (right - left) / columns;
    const int rowHeight = (bottom - top) / rows;
    rows_.reserve(static_cast<std::size_t>(rows));
    for (int i = 0; i < rows; ++i) {
        std::vector<Cell> row;
        row.reserve(static_cast<std::size_t>(columns));
        for (int j = 0; j < columns; ++j) {
            Cell cell;
            cell.rect = RECT{left + j * columnWidth, top + i * rowHeight, left + (j + 1) * columnWidth - 2,
                             top + (i + 1) * rowHeight - 1};
            row.push_back(cell);
        }
        rows_.push_back(std::move(row));
    }
}

// Both indexes are checked while still signed, since a negative one cast to size_t would become
// huge. The pointer holds only until Create rebuilds the rows.
CPosPanel::Cell* CPosPanel::Find(int row, int column)
{
    if (row < 0 || row >= static_cast<int>(rows_.size())) return nullptr;
    std::vector<Cell>& cells = rows_[static_cast<std::size_t>(row)];
    if (column < 0 || column >= static_cast<int>(cells.size())) return nullptr;
    return &cells[static_cast<std::size_t>(column)];
}

const CPosPanel::Cell* CPosPanel::At(int row, int column) const
{
    // The cast lets both lookups share one range check; Find itself changes nothing and the result
    // goes out as const.
    return const_cast<CPosPanel*>(this)->Find(row, column);
}

QString CPosPanel::Value(int row, int column) const
{
    const Cell* cell = At(row, column);
    return cell != nullptr ? cell->value : QString();
}

QString CPosPanel::Label(int row, int column) const
{
    const Cell* cell = At(row, column);
    return cell != nullptr ? cell->label : QString();
}

void CPosPanel::Invalidate(const Cell& cell) const
{
    if (owner_ != nullptr) owner_->update(ToQRect(cell.rect));
}

void CPosPanel::SetValue(int row, int column, const QString& text)
{
    Cell* cell = Find(row, column);
    if (cell == nullptr) return;
    cell->value = text;
    Invalidate(*cell);
}

void CPosPanel::SetLabel(int row, int column, const QString& text)
{
    Cell* cell = Find(row, column);
    if (cell == nullptr) return;
    cell->label = text;
    Invalidate(*cell);
}

void CPosPanel::SetSplitText(int row, int column, const QString& text)
{
    Cell* cell = Find(row, column);
    if (cell == nullptr) return;
    cell->label.clear();
    cell->value.clear();
    // Set between an opening and a closing bracket. The brackets themselves go to the label, and
    // so do the digits between them, as the 54 in "[WORK(G54)]". Outside brackets "X-12.345" sends
    // X to the label, then '-', the digits and the point behind the 2 to the value.
    bool inside = false;
    for (qsizetype k = 0; k < text.size(); ++k) {
        const QChar ch = text[k];
        const ushort code = ch.unicode();
        bool toLabel = true;
        if (ch == QLatin1Char('<') || ch == QLatin1Char('(') || ch == QLatin1Char('[')) {
            inside = true;
        } else if (ch == QLatin1Char('>') || ch == QLatin1Char(')') || ch == QLatin1Char(']')) {
            inside = false;
        } else if (!IsLetter(ch) && ch != QLatin1Char('#') && ch != QLatin1Char('=') && code < 255 &&
                   (ch != QLatin1Char('.') || (k > 0 && IsDigit(text[k - 1])))) {
            // Part of a number (a point only behind a digit), unless bracketed.
            toLabel = inside;
        }
        (toLabel ? cell->label : cell->value) += ch;
    }
}

void CPosPanel::MarkRowJoined(int row)
{
    if (row < 0 || row >= static_cast<int>(rows_.size())) return;
    // The split flag stays set; the row still shows joined because Draw tests joined first.
    for (Cell& cell : rows_[static_cast<std::size_t>(row)]) cell.joined = 1;
}

void CPosPanel::MarkCellPlain(int row, int column)
{
    Cell* cell = Find(row, column);
    if (cell == nullptr) return;
    // Both flags must be 0, as Draw reaches the filled box only when neither applies.
    cell->joined = 0;
    cell->split = 0;
    Invalidate(*cell);
}

void CPosPanel::Draw(QPainter& dc) const
{
    dc.save();
    if (font_ != nullptr) dc.setFont(*font_);
    for (const std::vector<Cell>& row : rows_) {
        for (const Cell& cell : row) {
            QRect box = ToQRect(cell.rect);
            if (cell.joined) {
                dc.setPen(ToQColor(labelColour_));
                platform::qt::drawText(dc, cell.label + cell.value, box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
            } else if (cell.split) {
                dc.setPen(ToQColor(labelColour_));
                platform::qt::drawText(dc, cell.label, box, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
                // The box is taken from the cell again, so the value is aligned in the full cell
                // whatever the first call did with its box argument.
                box = ToQRect(cell.rect);
                dc.setPen(ToQColor(valueColour_));
                platform::qt::drawText(dc, cell.value, box, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
            } else {
                dc.fillRect(box, ToQColor(labelColour_));
                dc.setPen(ToQColor(plainTextColour_));
                platform::qt::drawText(dc, cell.label + cell.value, box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
            }
        }
    }
    dc.restore();
}
