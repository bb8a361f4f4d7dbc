// The con exports of the position readouts, the tool offsets and the work
// coordinates. Cells outside the interpreter's tables are refused: nothing is
// written, an out value stays as it was, a read gives 0.
#include "controller/execution/data_tables.h"
#include "controller/exports/controller_query.h"

#include <controllor/con.h>

namespace {

// Accepts 0, 1 and 2; -1 and 3 are refused. The test runs on the full int, before the value is
// narrowed to a byte, because 256 would otherwise wrap to 0 and pass as a valid axis.
bool IsAxis(int axis) { return axis >= 0 && axis <= 2; }

}  // namespace

extern "C" {

void conUpdatePos(int mode)
{
    // The mode comes from the caller and the second argument is true. conUpdatePosDef instead
    // posts in the controller's own display mode, the one conSetPosDisplayMode sets, and passes
    // false.
    WithController([mode](CMachineControllor& c) { c.PostReadouts(mode, true); });
}

void conUpdatePosDef()
{
    WithController([](CMachineControllor& c) { c.PostReadouts(c.PositionDisplayMode(), false); });
}

void conSetPosDisplayMode(int mode)
{
    WithController([mode](CMachineControllor& c) { c.SetPositionDisplayMode(mode); });
}

void conSetRelPos(unsigned char* axis, double* value, unsigned char clear)
{
    // A value is required only when setting. With clear non-zero it may be null, and the 0.0
    // chosen below stands in for it.
    if (axis == nullptr || (value == nullptr && clear == 0))
        return;
    const double v = value != nullptr ? *value : 0.0;
    WithController([&](CMachineControllor& c) { c.SetRelativePosition(*axis, v, clear != 0); });
}

void conCInputOffsetValue(int* axis, int* row, int* column, double* out)
{
    // The null tests come first because IsAxis reads through the pointer; || stops at the first
    // one that holds.
    if (axis == nullptr || row == nullptr || column == nullptr || out == nullptr || !IsAxis(*axis))
        return;
    WithController([&](CMachineControllor& c) {
        // The narrowing cast cannot change the axis, since IsAxis has already held it to 0..2. Row
        // and column go on unchecked by this function.
        c.InputOffsetValue(static_cast<unsigned char>(*axis), *row, *column, *out);
    });
}

void conSetOffsetValue(unsigned char, void*, void*, void*, void*) {}

double conSysGetWorkcoord(int* row, unsigned char* axis)
{
    // Pointers, controller and cell are tested in this order, so nothing is dereferenced before
    // its null test and no table is read without a controller. A cell that holds 0 gives the same
    // answer as a refused one.
    if (row == nullptr || axis == nullptr || ControllerInstance() == nullptr ||
        !InDataTable(DataWorkCoordinates, *row, *axis))
        return 0.0;
    return ReadDataTable(DataWorkCoordinates, *row, *axis);
}

void conSysSetOffsetValue(int* row, int* column, double* value)
{
    if (row == nullptr || column == nullptr || value == nullptr || ControllerInstance() == nullptr ||
        !InDataTable(DataToolOffsets, *row, *column))
        return;
    WriteDataTable(DataToolOffsets, *row, *column, *value);
}

double conSysAddOffsetValue(int* row, int* column, double* delta)
{
    // The same gate as in the setter above, but the caller gets a value back: the result of
    // AddToDataTable, or 0.0 when the cell is refused.
    if (row == nullptr || column == nullptr || delta == nullptr || ControllerInstance() == nullptr ||
        !InDataTable(DataToolOffsets, *row, *column))
        return 0.0;
    return AddToDataTable(DataToolOffsets, *row, *column, *delta);
}

double conSysGetOffsetValue(int* row, int* column)
{
    if (row == nullptr || column == nullptr || ControllerInstance() == nullptr ||
        !InDataTable(DataToolOffsets, *row, *column))
        return 0.0;
    return ReadDataTable(DataToolOffsets, *row, *column);
}

void conInputWorkCoord(int row, unsigned char axis, double value, double* out, unsigned char absolute)
{
    WithController([&](CMachineControllor& c) {
        // The method works on a local, so out may be null. The local starts from the caller's
        // current value and is copied back only on success: if out holds 12.5 and the input is
        // refused, it still holds 12.5.
        double result = out != nullptr ? *out : 0.0;
        if (c.InputWorkCoord(row, axis, value, result, absolute != 0) && out != nullptr)
            *out = result;
    });
}

void conSetWorkCoord(int row, unsigned char axis, double value, double* out)
{
    WithController([&](CMachineControllor& c) {
        // Handled as in conInputWorkCoord: a local seeded from out, written back only when the
        // controller accepts the value.
        double result = out != nullptr ? *out : 0.0;
        if (c.SetWorkCoord(row, axis, value, result) && out != nullptr)
            *out = result;
    });
}

}  // extern "C"
