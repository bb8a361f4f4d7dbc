#pragma once
// Program names ("O" and digits) and the names the panels hand in for
// folders and files below the data folder.
#include <cstdint>
#include <string>
#include <string_view>

// "O" followed by at least one character, all of them digits 0-9.
bool IsValidPrgName(std::wstring_view name);
// Creation also needs the name shorter than this.
constexpr std::size_t kMaxCreatedNameLength = 5;

// A folder or file below the program folder, one level or several: "A",
// "A\\B" or "\\A\\B" (as the folder pages keep it); every level a plain
// name (platform::isPlainName). Names only: links are not looked at.
bool IsFolderBelow(std::wstring_view folder);

// The decimal number after the first character ("O0012" gives 12), read as
// the C runtime does: 0 without digits or when it does not fit.
std::int32_t NumberAfterFirstCharacter(std::wstring_view name);

// "O%04d".
std::wstring FormatProgramName(std::int32_t number);
