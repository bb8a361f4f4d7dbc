#pragma once
// Which key-in names the folder screen of the PROGRAM page may act on. A
// name typed on the keypad is joined to the current program folder, so it
// must stay one plain component, and what it names must lie inside the
// control's program root even after links are followed: nothing outside the
// root is ever created, renamed, deleted or entered.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace ostrel::program {

// One component: not empty, not "." or "..", without "/", "\\", ":" or
// control characters.
bool IsPlainName(std::wstring_view name);

// The native path of folder\name when name is plain and that path, with
// its links resolved, lies strictly inside root. folder and root are
// Windows-form paths as the controller gives them.
std::optional<std::filesystem::path> PathInsideRoot(std::wstring_view root, std::wstring_view folder,
                                                    std::wstring_view name);

// A relative folder as kept in folder.ini ("\\A\\B", or empty) when every
// level is a plain name; empty otherwise.
std::wstring CheckedRelativeFolder(std::wstring_view folder);

}  // namespace ostrel::program
