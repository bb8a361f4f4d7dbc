#pragma once
// The tool-parameter dialog's rules: the diameter and length limits of
// section "WARNING" and the message for sizes outside them.
#include <platform/ini.h>

#include <optional>
#include <string>

namespace options {

// A missing key takes the shipped value.
struct ToolLimits {
    int minDia = 1;
    int maxDia = 100;
    int minLen = 10;
    int maxLen = 300;
};
ToolLimits ReadToolLimits(const platform::IniFile& config);

// The range label beside a box: "(low-high)".
std::wstring RangeLabel(int low, int high);

// Both ends are allowed. The message names the diameter first, then (on a
// line of its own) the length; nullopt when both are inside.
std::optional<std::wstring> CheckTool(double diameter, double length, const ToolLimits& limits);

}  // namespace options
