// Work coordinate and tool offset entries written into the interpreter's
// tables from the offset pages. A row or column outside a table is refused:
// nothing is written and the out value stays as it was.
#include "controller/execution/data_tables.h"
#include "controller/machine_controllor.h"

#include <cmath>

namespace {

constexpr double kEpsilon = 2.220446e-16;

}  // namespace

bool CMachineControllor::InputWorkCoord(int coord, unsigned char axis, double value, double& out, bool absolute)
{
    if (!InDataTable(DataWorkCoordinates, coord, axis))
        return false;
    if (absolute) {
        WriteDataTable(DataWorkCoordinates, coord, axis, value);
        out = value;
    } else {
        out = AddToDataTable(DataWorkCoordinates, coord, axis, value);
    }
    ReloadPartZero();
    return true;
}

bool CMachineControllor::SetWorkCoord(int coord, unsigned char axis, double value, double& out)
{
    const CDriver* drive = Drive(axis);
    if (!drive || !InDataTable(DataWorkCoordinates, coord, axis))
        return false;
    out = drive->OffsetFrom(value);
    WriteDataTable(DataWorkCoordinates, coord, axis, out);
    ReloadPartZero();
    return true;
}

bool CMachineControllor::InputOffsetValue(unsigned char axis, int number, int column, double& out)
{
    const CDriver* drive = Drive(axis);
    if (!drive || !InDataTable(DataToolOffsets, number, column))
        return false;
    double value = drive->GetRelativePosition();
    if (std::fabs(value) < kEpsilon)
        value = 0.0;
    // A turning machine's offsets of column 0 are diameters.
    if (IsTurning() && column == 0)
        value *= 2.0;
    out = value;
    WriteDataTable(DataToolOffsets, number, column, out);
    return true;
}
