/*
 * Wraps the interpreter's table calls, which take their arguments by address, behind plain values.
 * Read, write and add check nothing themselves, so InDataTable has to accept the cell first.
 */
#include "controller/execution/data_tables.h"

bool InDataTable(unsigned table, int row, int column)
{
    int rows = 0;
    int columns = 0;
    Code_GetDataCount(&table, &rows, &columns);
    // An empty table keeps zero columns and so refuses every cell.
    if (table == DataWorkCoordinates && columns > 0)
        columns = 3;
    return row >= 0 && row < rows && column >= 0 && column < columns;
}

double ReadDataTable(unsigned table, int row, int column)
{
    return Code_GetDataValue(&table, &row, &column);
}

void WriteDataTable(unsigned table, int row, int column, double value)
{
    Code_SetDataValue(&table, &row, &column, &value);
}

double AddToDataTable(unsigned table, int row, int column, double delta)
{
    return Code_AddDataValue(&table, &row, &column, &delta);
}
