#pragma once
// The generated NC programs the interpreter benchmark measures.
#include <string>

namespace interp_bench {

// A contour of blocks lines: straight feeds in the XY plane, every tenth
// block an arc, with N numbers, as CAM output looks.
std::string ContourProgram(int blocks);
// The same without arcs: straight feeds only.
std::string StraightProgram(int blocks);
// Nested WHILE loops whose body moves by computed coordinates.
std::string MacroLoopProgram(int outer, int inner);
// A grid of holes drilled by the canned cycles in turn.
std::string CannedCycleProgram(int holes);

}  // namespace interp_bench
