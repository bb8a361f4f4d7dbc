#pragma once
// The work coordinate list of the offset page: which list cell shows which
// cell of the work coordinate table, and the texts of every other cell. The
// list pairs the systems in groups of rows, one row per axis: EXT and G55,
// G54 and G56, G57 and G59, then G58 alone; the values stand in columns 2
// and 6. A milling list adds 24 groups of extended offsets (P01 - P48) that
// have no data behind them.
#include <QString>

#include <optional>

namespace ostrel::offset {

struct WorkListShape {
    int axesPerSystem;  // rows per group: 3 (X Y Z) or 2 (X Z)
    int rows;           // all rows of the list
    bool turning;
};

WorkListShape MillingWorkList();
WorkListShape TurningWorkList();

// A work coordinate table cell: row 0 EXT, 1 - 6 G54 - G59; axis 0 X,
// 1 Y, 2 Z.
struct WorkTableCell {
    int row;
    unsigned char axis;
};

// The table cell a list cell shows; none for a text cell.
std::optional<WorkTableCell> WorkTableCellOf(const WorkListShape& shape, int listRow, int column);
// The fixed text of a list cell (columns 0 - 6).
QString WorkCellLabel(const WorkListShape& shape, int listRow, int column);
// "(G54)" and the like for a value cell of a system; none elsewhere.
std::optional<QString> WorkSystemLabel(const WorkListShape& shape, int listRow, int column);
// The row of the named axis (0 X, 1 Y, 2 Z) in listRow's group; listRow
// when the list has no such axis.
int RowOfNamedAxis(const WorkListShape& shape, int listRow, int axis);

// The value text of a work coordinate cell.
QString WorkValueText(double value);

}  // namespace ostrel::offset
