#pragma once
// The setting page's table of work coordinate systems: its labels and which
// cells show which system's axis. Milling: 84 rows of three (X, Y, Z), the
// seven systems in rows 0-11 (EXT, G54 ... G59, two columns of groups) and
// the dummy groups P01 - P48 below; turning: 8 rows of two (X, Z). Columns:
// 0 number or name, 1 axis, 2 value, 3 spacer, 4 number or name, 5 axis,
// 6 value. Systems are numbered 0 EXT, 1 G54 ... 6 G59; axes 0 X, 1 Y, 2 Z.
#include "pages/offset/axis_word.h"

#include <QString>

#include <optional>

namespace vintrel {

struct WorkCell {
    int system = 0;
    unsigned char axis = 0;
};

constexpr int kWorkTableColumns = 7;

int WorkTableRows(bool milling);
// The text a cell shows before any value is read ("0.000" in value cells);
// empty outside the table.
QString WorkTableLabel(bool milling, int row, int column);
// The system and axis a value cell shows; none for every other cell.
std::optional<WorkCell> WorkCellOf(bool milling, int row, int column);
// The row of the named axis in the group of row; a turning table has no Y
// and stays on row.
int AxisRowOf(bool milling, int row, AxisLetter axis);

}  // namespace vintrel
