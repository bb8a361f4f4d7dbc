#pragma once
// The heights of every face of a stock as text: per face a line
// "face <type> <nx> <nz>", then its heights in vertex order, one per line.
#include <controllor/machine_workpiece.h>

#include <string>

std::string DumpHeights(const CMachineWorkpiece& stock);
