#pragma once
// The SETTING sub-page's twelve settings and the control's "mode.txt" that
// holds their values: a count, then that many numbers, separated by any
// white space. The file is only read; nothing changes a setting.
#include <QString>

#include <filesystem>
#include <istream>
#include <vector>

namespace ostrel::offset {

constexpr int kSettingRows = 12;
// No more values are read, whatever count the file gives.
constexpr int kMaxSettingValues = 64;

struct SettingRow {
    const char* english;
    const char* chinese;
    const char* hint;
};

// Row 0 - 11.
const SettingRow& SettingRowOf(int row);

// The numbers the file holds, at most its count. A count below 0 or above
// kMaxSettingValues reads the numbers present, at most kMaxSettingValues;
// reading stops at the first text that is not a number.
std::vector<double> ParseSettingValues(std::istream& in);
// Empty when the file is missing or unreadable.
std::vector<double> ReadSettingValues(const std::filesystem::path& file);

// The value column: the value truncated to an integer, empty past the values.
QString SettingValueText(const std::vector<double>& values, int row);

}  // namespace ostrel::offset
