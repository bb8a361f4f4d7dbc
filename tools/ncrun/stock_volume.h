#pragma once
// The material a run removed from the stock's top, in cubic units.
#include <controllor/machine_workpiece.h>

// Sums, over every cell of the top's height grids, the cell's area times its
// depth below the top (the mean of its four corners).
double RemovedVolume(const CMachineWorkpiece& stock);
