// Work coordinate and tool offset entries written into the interpreter's
// tables from the offset pages. A row or column outside a table is refused:
// nothing is written and the out value stays as it was.
#include "controller/machine_controllor.h"

#include <lomdrak/Lomdrak.h>

#include <cmath>

namespace {

constexpr double kEpsilon = 2.220446e-16;

bool InTable(unsigned table, int row, int column)
{
    int rows = 0;
    int columns = 0;
    Code_GetDataCount(&table, &rows, &columns);
    // A work coordinate row is one element of X, Y and Z.
    if (table == DataWorkCoordinates && columns > 0)
        columns = 3;
    return row >= 0 && row < rows && column >= 0 && column < columns;
}

void WriteTable(unsigned table, int row, int column, double value)
{
    Code_SetDataValue(&table, &row, &column, &value);
}

}  // namespace

bool CMachineControllor::InputWorkCoord(int coord, unsigned char axis, double value, double& out, bool absolute)
{
    if (!InTable(DataWorkCoordinates, coord, axis))
        return false;
    if (absolute) {
        WriteTable(DataWorkCoordinates, coord, axis, value);
        out = value;
    } else {
        unsigned table = DataWorkCoordinates;
        int row = coord;
        int column = axis;
        out = Code_AddDataValue(&table, &row, &column, &value);
    }
    ReloadPartZero();
    return true;
}

bool CMachineControllor::SetWorkCoord(int coord, unsigned char axis, double value, double& out)
{
    const CDriver* drive = Drive(axis);
    if (!drive || !InTable(DataWorkCoordinates, coord, axis))
        return false;
    out = drive->OffsetFrom(value);
    WriteTable(DataWorkCoordinates, coord, axis, out);
    ReloadPartZero();
    return true;
}

bool CMachineControllor::InputOffsetValue(unsigned char axis, int number, int column, double& out)
{
    const CDriver* drive = Drive(axis);
    if (!drive || !InTable(DataToolOffsets, number, column))
        return false;
    double value = drive->GetRelativePosition();
    if (std::fabs(value) < kEpsilon)
        value = 0.0;
    // A turning machine's offsets of column 0 are diameters.
    if (IsTurning() && column == 0)
        value *= 2.0;
    out = value;
    WriteTable(DataToolOffsets, number, column, out);
    return true;
}
