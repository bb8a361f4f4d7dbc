#pragma once
// Cells of the interpreter's data tables (tool offsets, work coordinate
// systems) as the offset pages address them. A row or column outside a table
// is refused by the callers: nothing is read or written there.
#include <lomdrak/Lomdrak.h>

// A work coordinate row is one element of X, Y and Z.
bool InDataTable(unsigned table, int row, int column);
double ReadDataTable(unsigned table, int row, int column);
void WriteDataTable(unsigned table, int row, int column, double value);
// Adds delta to the cell; returns the new value.
double AddToDataTable(unsigned table, int row, int column, double delta);
