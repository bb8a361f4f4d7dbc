#pragma once
// The text grid's cells and the rules that place them, as plain functions
// over the client width, so that every edge can be checked as a number.
// Rectangles have exclusive right and bottom edges; an empty one hides its
// cell.
#include <platform/drawtext_flags.h>
#include <platform/wintypes.h>

#include <QFont>
#include <QString>

#include <vector>

namespace panelframe {

struct GridCell {
    COLORREF textColor = 0;
    COLORREF backColor = 0;
    RECT rect{};
    QString text;
    UINT format = DT_CENTER;
    const QFont* font = nullptr;  // not owned; null keeps the font drawn last
};

using GridRow = std::vector<GridCell>;
using Grid = std::vector<GridRow>;

// One row of cells side by side from x = 0, each (int)(width x fraction)
// wide; the fractions are not normalised. proto gives the colours.
GridRow FractionRow(int top, int height, int width, const std::vector<float>& fractions, const GridCell& proto);
// One row of columns equal cells of width / columns.
GridRow EqualRow(int top, int height, int width, int columns, const GridCell& proto);
// Row 0 becomes one cell as wide as the row (with proto's colours); its
// other cells are hidden. Nothing when the grid or row 0 is empty.
void MergeFirstRow(Grid& grid, const GridCell& proto);
// The cell's right edge and its right-hand neighbour's left edge move to
// left + (int)(width x fraction). False (nothing changed) for the last cell
// of a row or a cell outside the grid.
bool SetCellWidth(Grid& grid, int row, int col, float fraction, int width);
// Cell first spans to the right edge of cell last; the cells between and
// last are hidden. False (nothing changed) unless 0 <= first <= last < the
// row's cell count.
bool MergeCells(Grid& grid, int row, int first, int last);

// The cell at row, col, or null outside the grid.
GridCell* CellAt(Grid& grid, int row, int col);
const GridCell* CellAt(const Grid& grid, int row, int col);

}  // namespace panelframe
