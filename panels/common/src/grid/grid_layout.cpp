/*
 * Computes the cell rectangles of a text grid and changes them when columns are resized or merged.
 * Rows are built from left to right with edges that touch, and each new cell takes only its
 * colours from the prototype. Merging empties the absorbed rectangles instead of erasing cells, so
 * column numbers stay valid. Lookups outside the grid return null, which the editing functions
 * turn into a false result.
 */
#include <panelframe/grid_layout.h>

namespace panelframe {
namespace {

GridCell NewCell(const GridCell& proto, int left, int top, int right, int bottom) {
    GridCell cell;
    cell.backColor = proto.backColor;
    cell.textColor = proto.textColor;
    cell.rect = RECT{left, top, right, bottom};
    return cell;
}

}  // namespace

GridRow FractionRow(int top, int height, int width, const std::vector<float>& fractions, const GridCell& proto) {
    GridRow row;
    int x = 0;
    for (const float fraction : fractions) {
        // Each width is truncated separately: 101 pixels with two fractions of 0.5 give edges at
        // 50 and 100, leaving the last pixel unused.
        const int right = static_cast<int>(static_cast<float>(width) * fraction) + x;
        row.push_back(NewCell(proto, x, top, right, top + height));
        x = right;
    }
    return row;
}

GridRow EqualRow(int top, int height, int width, int columns, const GridCell& proto) {
    GridRow row;
    // Also keeps the division below from dividing by zero.
    if (columns <= 0) return row;
    const int columnWidth = width / columns;
    for (int column = 0; column < columns; ++column) {
        const int left = column * columnWidth;
        row.push_back(NewCell(proto, left, top, left + columnWidth, top + height));
    }
    return row;
}

void MergeFirstRow(Grid& grid, const GridCell& proto) {
    if (grid.empty() || grid[0].empty()) return;
    GridRow& row = grid[0];
    // The last cell's edge must be read before the loop clears its rectangle.
    row[0].rect.right = row.back().rect.right;
    row[0].backColor = proto.backColor;
    row[0].textColor = proto.textColor;
    for (std::size_t column = 1; column < row.size(); ++column) row[column].rect = RECT{};
}

const GridCell* CellAt(const Grid& grid, int row, int col) {
    if (row < 0 || col < 0 || row >= static_cast<int>(grid.size())) return nullptr;
    const GridRow& cells = grid[static_cast<std::size_t>(row)];
    if (col >= static_cast<int>(cells.size())) return nullptr;
    return &cells[static_cast<std::size_t>(col)];
}

GridCell* CellAt(Grid& grid, int row, int col) {
    // Casting const away is valid because the grid passed in is itself not const.
    return const_cast<GridCell*>(CellAt(static_cast<const Grid&>(grid), row, col));
}

bool SetCellWidth(Grid& grid, int row, int col, float fraction, int width) {
    GridCell* cell = CellAt(grid, row, col);
    GridCell* neighbour = CellAt(grid, row, col + 1);
    // The last column has no right neighbour to give or take space, so it cannot be resized here.
    // The neighbour's right edge stays put, and columns further on do not move.
    if (!cell || !neighbour) return false;
    cell->rect.right = cell->rect.left + static_cast<int>(static_cast<float>(width) * fraction);
    neighbour->rect.left = cell->rect.right;
    return true;
}

bool MergeCells(Grid& grid, int row, int first, int last) {
    GridCell* start = CellAt(grid, row, first);
    GridCell* end = CellAt(grid, row, last);
    // With both ends present and in order, each column between them exists too, so the loop may
    // dereference CellAt directly.
    if (!start || !end || last < first) return false;
    start->rect.right = end->rect.right;
    for (int column = first + 1; column <= last; ++column) CellAt(grid, row, column)->rect = RECT{};
    return true;
}

}  // namespace panelframe
