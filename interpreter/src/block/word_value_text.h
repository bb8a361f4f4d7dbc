#pragma once
// The text a computed word value is handed on as: the full number, never cut
// to a display width.
#include <string>

namespace lomdrak {

// Whole numbers without a decimal point ("10"), others with every digit
// needed to read back the same double ("2.12345678"); keepPoint writes a
// whole number with a point ("10."), as a program would to mean whole units.
std::wstring ExactNumberText(double value, bool keepPoint = false);

// Cuts the fraction of a double and clamps it to an int or a short (0 for
// NaN).
int TruncateToInt(double value);
short TruncateToShort(double value);

}  // namespace lomdrak
