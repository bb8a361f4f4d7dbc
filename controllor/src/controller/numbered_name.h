#pragma once
// Names of profile sections and keys numbered in decimal ("TOOL_INFO3",
// "DLL_ALARM_12"), compared without case as profile names are.
#include <optional>
#include <string_view>

// The number after prefix in name, when name is exactly prefix followed by
// the decimal form of a number from 1 to 2^31-1 (no sign, no leading zero);
// none otherwise.
std::optional<int> NumberAfterPrefix(std::wstring_view name, std::wstring_view prefix);
