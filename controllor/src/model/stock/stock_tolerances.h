#pragma once
// The tolerances and limits the stock's rules share.

namespace stock_tolerance {

// Two doubles this close count as equal (the cut's and the contact test's rules).
inline constexpr double kEqual = 2.220446e-16;
// The most grid vertices a face, or a whole refined stock, may have.
inline constexpr double kMaxVertices = 67108864.0;  // 2^26

// The sizes of a stock and its quality lie between a micron and a hundred
// metres; a smaller stock cannot be cut, a larger one fits no machine.
inline constexpr double kMinSize = 1e-3;
inline constexpr double kMaxSize = 1e5;
inline bool SizeInRange(double v) { return v >= kMinSize && v <= kMaxSize; }  // false for NaN

}  // namespace stock_tolerance
