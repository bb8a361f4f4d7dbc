/*
 * Supplies the fixed texts of the SETTING rows and turns a stream of numbers into the text of the
 * value column. ReadSettingValues opens the file and hands it to ParseSettingValues; the resulting
 * vector then goes to SettingValueText, which pairs value and row by index alone. No state is kept
 * between calls, so a changed file shows only after it is read again.
 */
#include "pages/offset_settings.h"

#include <array>
#include <cmath>
#include <fstream>
#include <limits>

namespace ostrel::offset {

namespace {

constexpr std::array<SettingRow, kSettingRows> kSettingRowTable{{
    {"PARAMETER", "参数写入", "(0:DISABLE 1:ENABLE)"},
    {"TV CHECK", "TV校正", "(0:OFF 1:ON)"},
    {"PUNCH CODE", "输出代码", "(0:EIA 1:ISO)"},
    {"INPUT UNIT", "输入单位", "(0:MM 1:INCH)"},
    {"I/O CHANNEL", "I/O频道", "(0-35:CHANNEL NO)"},
    {"SEQUENCE NO", "顺序号", "(0:OFF 1:ON)"},
    {"TAPE FORMAT", "磁带格式", "(0:NO CNV 1:F10/11)"},
    {"SEQUENCE STOP", "排序停止", "(PROGRAM NO.)"},
    {"SEQUENCE STOP", "排序停止", "(SEQUENCE NO.)"},
    {"MIRROR IMAGE X", "镜像 X", "(0:OFF 1:ON)"},
    {"MIRROR IMAGE Y", "镜像 Y", "(0:OFF 1:ON)"},
    {"MIRROR IMAGE Z", "镜像 Z", "(0:OFF 1:ON)"},
}};

}  // namespace

const SettingRow& SettingRowOf(int row)
{
    // at() throws std::out_of_range for a bad row; a negative one becomes a huge index and throws
    // too.
    return kSettingRowTable.at(static_cast<std::size_t>(row));
}

std::vector<double> ParseSettingValues(std::istream& in)
{
    long long count = 0;
    if (!(in >> count))
        return {};
    const long long wanted = count < 0 || count > kMaxSettingValues ? kMaxSettingValues : count;
    std::vector<double> values;
    double value = 0.0;
    while (static_cast<long long>(values.size()) < wanted && in >> value) values.push_back(value);
    return values;
}

std::vector<double> ReadSettingValues(const std::filesystem::path& file)
{
    std::ifstream in(file);
    if (!in)
        return {};
    return ParseSettingValues(in);
}

QString SettingValueText(const std::vector<double>& values, int row)
{
    if (row < 0 || row >= static_cast<int>(values.size()))
        return {};
    const double value = std::trunc(values[static_cast<std::size_t>(row)]);
    // Values past int's range show as its end rather than as garbage.
    constexpr double kLow = std::numeric_limits<int>::min();
    constexpr double kHigh = std::numeric_limits<int>::max();
    // NaN fails both comparisons below and would reach the cast, which is undefined for it. Of the
    // other values, 3e9 shows as 2147483647 and -1.9 as -1.
    if (std::isnan(value))
        return QStringLiteral("0");
    return QString::asprintf("%d", static_cast<int>(value < kLow ? kLow : value > kHigh ? kHigh : value));
}

}  // namespace ostrel::offset
