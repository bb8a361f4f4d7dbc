#pragma once
// The clamp dialog's rules, apart from its widgets: the sliders' ranges from
// the machine's travel and the stock, the clamp files offered, and what it
// stores.
#include "core/config_file.h"

#include <platform/ini.h>
#include <platform/wintypes.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace options {

constexpr UINT WM_CLAMP_PLACE = 2104;  // wParam axis (0 X, 1 Y, 2 Z), lParam position
constexpr UINT WM_CLAMP_LOAD = 2105;   // lParam the clamp file name (valid during the call)

// What the ranges depend on, as config.ini gives it.
struct ClampTable {
    int xmax = 0;  // the machine's travels
    int ymax = 0;
    int shape = -1;  // the stock: 0 block, otherwise a cylinder
    double width = 0;
    double length = 0;
    double radius = 0;
};
// A missing travel takes the shipped machine's.
ClampTable ReadClampTable(const platform::IniFile& config);

struct SliderRange {
    int low = 0;
    int high = 0;
    bool operator==(const SliderRange&) const = default;
};
struct ClampRanges {
    SliderRange x, y, z;
};
// value truncated toward zero and kept within the range of an int; a value
// that is not a number gives 0 (a slider position or limit).
int TruncatedToInt(double value);

// The clamp stays on the table (80 % of the travel) beside the stock; Z runs
// from 0 to zRange. A range that would be inverted (the stock wider than the
// table, or a stock size that is not a number) shrinks to its middle.
ClampRanges ComputeClampRanges(const ClampTable& table, double zRange);

// The clamp models: the .x files of folder, sorted without regard to case.
std::vector<std::wstring> ListClampFiles(const std::filesystem::path& folder);
// The entry that names the same file as name, letter case aside.
std::optional<std::size_t> FindClampFile(const std::vector<std::wstring>& files, const std::wstring& name);

// What closing stores in "CLAMP", in writing order.
std::vector<ConfigValue> ClampConfig(const std::wstring& clamp, double x, double y, double z);

}  // namespace options
