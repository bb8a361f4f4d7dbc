#pragma once
// Which key-in names the folder screen of the PROGRAM page may act on. A
// name typed on the keypad is joined to the current program folder, so it
// must stay one plain component (platform::isPlainName), and what it names
// must lie inside the control's program root even after links are followed
// (platform::pathInsideRoot): nothing outside the root is ever created,
// renamed, deleted or entered.
#include <platform/paths.h>

#include <string>
#include <string_view>

namespace ostrel::program {

// A relative folder as kept in folder.ini ("\\A\\B", or empty) when every
// level is a plain name; empty otherwise.
std::wstring CheckedRelativeFolder(std::wstring_view folder);

}  // namespace ostrel::program
