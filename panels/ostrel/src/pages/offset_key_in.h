#pragma once
// The key-in texts the offset page takes: an axis with its value ("X12.5")
// for MEASUR, checked before anything is written.
#include <QString>

namespace ostrel::offset {

enum Axis : int { kNoAxis = -1, kAxisX = 0, kAxisY = 1, kAxisZ = 2 };

// The axis the text starts with (X, Y or Z), else kNoAxis.
Axis NamedAxis(const QString& text);

// An axis letter, alone or followed by a number: one leading "-", then one
// leading ".", then digits with at most one "." in all.
bool IsAxisInput(const QString& text);

}  // namespace ostrel::offset
