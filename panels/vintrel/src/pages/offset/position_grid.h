#pragma once
// The position grid beside the offset and setting tables: 16 rows x 2
// columns at (280, 0), 120 x 280, headings [RELATIVE], [ABSOLUT], [MACHINE]
// and [DIS.TO GO] in green across both columns, each over its X, Y, Z rows.
#include <panelframe/coordinate_static.h>

#include <QFont>
#include <QString>

namespace vintrel {

// The four readouts, by the row of their heading.
enum class PositionBlock : int { Relative = 0, Absolute = 4, Machine = 8, DistanceToGo = 12 };

// Places, colours and fills the grid in the controller's language; font is
// not owned (null: the grid's default).
void BuildPositionGrid(CWelmarcCoordinateStatic& grid, const QFont* font);

// The value of axis (0 X, 1 Y, 2 Z) in its block; other axes change nothing.
void ShowPosition(CWelmarcCoordinateStatic& grid, PositionBlock block, int axis, const QString& text);

}  // namespace vintrel
