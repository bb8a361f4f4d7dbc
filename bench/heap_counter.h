#pragma once
// Counts the bytes held through operator new, so that a benchmark can say how
// much memory a parse result keeps and how much a pass needed at its peak.
// Counting is off until Start(), so that timed passes pay nothing for it.
// Nothing is counted in a build with AddressSanitizer (all figures 0).
#include <cstddef>

namespace heap_counter {

// Counts the allocations made from now on (Current() and Peak() start at
// 0); Stop() ends it. Memory allocated before Start() and released while
// counting is subtracted (figures never go below 0).
void Start();
void Stop();

// Bytes held now.
std::size_t Current();
// The highest Current() since the last ResetPeak().
std::size_t Peak();
void ResetPeak();
// Allocations made so far.
std::size_t Allocations();

}  // namespace heap_counter
