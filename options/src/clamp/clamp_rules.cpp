/*
 * Turns the travels and stock size of config.ini into whole-number slider limits, and lists, finds
 * and prepares for storing the clamp files. ReadClampTable gathers the inputs and
 * ComputeClampRanges works on them alone, so the ranges can be computed without a file.
 */
#include "clamp/clamp_rules.h"

#include <platform/paths.h>
#include <platform/text_number.h>

#include <QString>

#include <algorithm>
#include <cmath>

namespace options {
namespace {

// The travels of the machine config.ini ships with.
constexpr int kShippedXTravel = 500;
constexpr int kShippedYTravel = 400;

SliderRange Range(double low, double high)
{
    // The ends are truncated first and compared as ints. The sum is taken in double, because two
    // ends near 2000000000 would overflow an int.
    SliderRange r{TruncatedToInt(low), TruncatedToInt(high)};
    if (r.low > r.high)
        r.low = r.high = TruncatedToInt((static_cast<double>(r.low) + r.high) / 2.0);
    return r;
}

// Keeps the clamp within the table's usable 80 % of a travel, clear of half
// the stock's extent along that axis.
SliderRange TableRange(int travel, double halfStock)
{
    // A travel of 500 gives usable 400 and half 200; with a halfStock of 50 the range is -150 to
    // 150.
    const int usable = TruncatedToInt(travel * 0.8);
    const int half = usable / 2;
    return Range(-half + halfStock, half - halfStock);
}

int CompareCaseless(const std::wstring& a, const std::wstring& b)
{
    return QString::fromStdWString(a).compare(QString::fromStdWString(b), Qt::CaseInsensitive);
}

}  // namespace

int TruncatedToInt(double value)
{
    // Infinity also gives 0, not the nearest limit.
    if (!std::isfinite(value))
        return 0;
    // Clamped before the cast, which is undefined for a double outside int: 3e9 gives 2000000000,
    // and -2.7 gives -2.
    return static_cast<int>(std::trunc(std::clamp(value, -2.0e9, 2.0e9)));
}

ClampTable ReadClampTable(const platform::IniFile& config)
{
    ClampTable t;
    const std::wstring machine = MachineSection(config);
    t.xmax = config.integer(machine, L"xmax", kShippedXTravel);
    t.ymax = config.integer(machine, L"ymax", kShippedYTravel);
    // Without an entry the stock counts as a cylinder, since only 0 takes the block branch.
    t.shape = config.integer(L"WORKPIECE", L"workpiece", -1);
    t.width = platform::textToDouble(config.string(L"WORKPIECE", L"width"));
    t.length = platform::textToDouble(config.string(L"WORKPIECE", L"length"));
    t.radius = platform::textToDouble(config.string(L"WORKPIECE", L"radius"));
    return t;
}

ClampRanges ComputeClampRanges(const ClampTable& table, double zRange)
{
    ClampRanges r;
    if (table.shape == 0) {
        // Width lies along X and length along Y; both are halved, while a radius already is half
        // the extent.
        r.x = TableRange(table.xmax, table.width / 2);
        r.y = TableRange(table.ymax, table.length / 2);
    } else {
        r.x = TableRange(table.xmax, table.radius);
        r.y = TableRange(table.ymax, table.radius);
    }
    r.z = Range(0, zRange);
    return r;
}

std::vector<std::wstring> ListClampFiles(const std::filesystem::path& folder)
{
    std::vector<std::wstring> files;
    for (const std::filesystem::path& file : platform::listFolder(folder, L"*.x"))
        files.push_back(file.filename().wstring());
    // Names that differ only in case keep the order of the listing.
    std::stable_sort(files.begin(), files.end(),
                     [](const std::wstring& a, const std::wstring& b) { return CompareCaseless(a, b) < 0; });
    return files;
}

std::optional<std::size_t> FindClampFile(const std::vector<std::wstring>& files, const std::wstring& name)
{
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (CompareCaseless(files[i], name) == 0)
            return i;
    }
    return std::nullopt;
}

std::vector<ConfigValue> ClampConfig(const std::wstring& clamp, double x, double y, double z)
{
    return {
        {L"CLAMP", L"clamp", clamp},
        {L"CLAMP", L"posx", platform::fixedText(x, 3)},
        {L"CLAMP", L"posy", platform::fixedText(y, 3)},
        {L"CLAMP", L"posz", platform::fixedText(z, 3)},
    };
}

}  // namespace options
