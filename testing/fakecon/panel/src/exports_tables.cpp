// The tool offset table (rows 0-400, columns 0-3) and the work coordinate
// table (rows 0 EXT, 1-6 G54-G59; columns X, Y, Z). Places outside them are
// refused: nothing written, reads give 0.
#include "fake_state.h"

#include <controllor/con.h>

using namespace fakecon_panel;

namespace {

double* OffsetCell(State& state, const int* row, const int* column)
{
    if (!row || !column || *row < 0 || *row >= 401 || *column < 0 || *column >= 4) return nullptr;
    return &state.offsets[static_cast<size_t>(*row)][static_cast<size_t>(*column)];
}

double* WorkCell(State& state, int row, int axis)
{
    if (row < 0 || row >= 7 || axis < 0 || axis >= 3) return nullptr;
    return &state.work[static_cast<size_t>(row)][static_cast<size_t>(axis)];
}

}  // namespace

extern "C" {

double conSysGetOffsetValue(int* row, int* column)
{
    Call(__func__, row, column);
    State& state = S();
    Lock lock(state.m);
    const double* cell = OffsetCell(state, row, column);
    return cell ? *cell : 0.0;
}

void conSysSetOffsetValue(int* row, int* column, double* value)
{
    Call(__func__, row, column, value);
    State& state = S();
    Lock lock(state.m);
    if (double* cell = OffsetCell(state, row, column); cell && value) *cell = *value;
}

double conSysAddOffsetValue(int* row, int* column, double* delta)
{
    Call(__func__, row, column, delta);
    State& state = S();
    Lock lock(state.m);
    double* cell = OffsetCell(state, row, column);
    if (!cell) return 0.0;
    if (delta) *cell += *delta;
    return *cell;
}

double conSysGetWorkcoord(int* row, unsigned char* axis)
{
    Call(__func__, row, axis);
    State& state = S();
    Lock lock(state.m);
    const double* cell = row && axis ? WorkCell(state, *row, *axis) : nullptr;
    return cell ? *cell : 0.0;
}

void conInputWorkCoord(int row, unsigned char axis, double value, double* out, unsigned char absolute)
{
    Call(__func__, row, axis, value, absolute);
    State& state = S();
    Lock lock(state.m);
    double* cell = WorkCell(state, row, axis);
    if (!cell) return;
    *cell = absolute ? value : *cell + value;
    if (out) *out = *cell;
}

void conSetWorkCoord(int row, unsigned char axis, double value, double* out)
{
    Call(__func__, row, axis, value);
    State& state = S();
    Lock lock(state.m);
    // The fake's machine stands at 0, so the measured offset is -value.
    double* cell = WorkCell(state, row, axis);
    if (!cell) return;
    *cell = -value;
    if (out) *out = *cell;
}

void conCInputOffsetValue(int* axis, int* row, int* column, double* out)
{
    Call(__func__, axis, row, column);
    State& state = S();
    Lock lock(state.m);
    // Relative positions are all 0 in the fake.
    if (double* cell = OffsetCell(state, row, column)) {
        *cell = 0.0;
        if (out) *out = 0.0;
    }
}

// The controller measures no tool offsets either: only the axis is logged.
void conSetOffsetValue(unsigned char axis, void*, void*, void*, void*) { Call(__func__, axis); }

void conSetRelPos(unsigned char* axis, double* value, unsigned char clear) { Call(__func__, axis, value, clear); }

}  // extern "C"
