#pragma once
#include <cmath>

// The square root, or 0 where rounding (or a record that was never checked)
// leaves the radicand below zero: no NaN may reach a mesh or a check.
inline double RootOrZero(double radicand) { return radicand > 0.0 ? std::sqrt(radicand) : 0.0; }
