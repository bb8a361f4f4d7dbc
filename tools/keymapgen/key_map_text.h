#pragma once
// The text of one key-map file: [DEVICETABLE] with an entry per panel key
// code (its index) and, after them, the handwheel's entry "57.01".
#include <string>

namespace keymapgen {

// The entry index of the handwheel: one past the highest key code.
int HandwheelIndex();
std::string KeyMapText();

}  // namespace keymapgen
