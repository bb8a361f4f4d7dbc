#pragma once
// The key-in texts the offset and setting pages take: an axis word ("X",
// "X12.5", "Z-.5") names the axis it measures; a plain number ("12.5",
// "-3", ".5") is a value to store as it is.
#include <QString>

namespace vintrel {

enum class AxisLetter { None, X, Y, Z };

// The axis letter the text starts with, else None.
AxisLetter LeadingAxis(const QString& text);

// An axis letter alone, or followed by an optional "-", an optional ".",
// then digits with at most one "." in all.
bool IsAxisWord(const QString& text);

// An optional sign, then digits with at most one "." and at least one digit.
bool IsPlainNumber(const QString& text);

}  // namespace vintrel
