#pragma once
// The tolerances and limits the stock's rules share.

namespace stock_tolerance {

// Two doubles this close count as equal (the cut's and the contact test's rules).
inline constexpr double kEqual = 2.220446e-16;
// The most grid vertices a face, or a whole refined stock, may have.
inline constexpr double kMaxVertices = 67108864.0;  // 2^26

}  // namespace stock_tolerance
