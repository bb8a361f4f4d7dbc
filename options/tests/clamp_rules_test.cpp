// The clamp dialog's rules without widgets: slider ranges, the clamp files
// and what is stored.
#include "clamp/clamp_rules.h"

#include <testing/temp_dir.h>

#include <gtest/gtest.h>

#include <limits>

namespace {

using options::ClampTable;
using options::SliderRange;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(ClampRules, RangesKeepTheClampOnTheTableBesideTheStock)
{
    // Each range is 0.8 of the travel cut to a whole number, halved, less half the stock, and cut
    // again. For xmax 504 that is 403.2, 403 and 201; for a width of 101 it is 200 - 50.5 = 149.5,
    // so 149. A cylinder takes off its radius on both axes: 200 - 50 = 150 and 160 - 50 = 110.
    // With shape -1 the width and length of 100 play no part, only the radius of 20. A width of
    // 500 would give 200 - 250 = -50, which becomes 0.
    const struct {
        const char* what;
        ClampTable table;
        SliderRange x, y;
    } cases[] = {
        {"block 100 wide on xmax 500", {500, 400, 0, 100, 60, 0}, {-150, 150}, {-130, 130}},
        {"xmax 501: travel 400.8 is 400", {501, 400, 0, 100, 60, 0}, {-150, 150}, {-130, 130}},
        {"odd travel halves toward zero", {504, 400, 0, 0, 0, 0}, {-201, 201}, {-160, 160}},
        {"fractions truncate toward zero", {500, 400, 0, 101, 61, 0}, {-149, 149}, {-129, 129}},
        {"a cylinder keeps its radius clear", {500, 400, 1, 0, 0, 50}, {-150, 150}, {-110, 110}},
        {"no shape counts as a cylinder", {500, 400, -1, 100, 100, 20}, {-180, 180}, {-140, 140}},
        {"a stock wider than the table shrinks the range to its middle", {500, 400, 0, 500, 60, 0}, {0, 0}, {-130, 130}},
        {"a stock width that is not a number leaves no room", {500, 400, 0, kNaN, 60, 0}, {0, 0}, {-130, 130}},
        {"an infinite radius leaves no room", {500, 400, 1, 0, 0, kInf}, {0, 0}, {0, 0}},
    };
    for (const auto& c : cases) {
        const options::ClampRanges r = options::ComputeClampRanges(c.table, 30.0);
        EXPECT_EQ(r.x, c.x) << c.what;
        EXPECT_EQ(r.y, c.y) << c.what;
        // The z range depends on neither table nor stock, so it is the same in each case.
        EXPECT_EQ(r.z, (SliderRange{0, 30})) << c.what;
    }
    // The z range is cut, not rounded: 30.9 gives 30.
    EXPECT_EQ(options::ComputeClampRanges({}, 30.9).z, (SliderRange{0, 30}));
}

TEST(ClampRules, MissingTravelsAreTheShippedOnes)
{
    testing_support::TempDir dir("clamp_table");
    // The travels are looked up in the section that the machine name points to, here "M". It has
    // no xmax, which is therefore 500.
    const platform::IniFile config(
        dir.write("config.ini", "[MACHINE]\nname=M\n[M]\nymax=300\n[WORKPIECE]\nworkpiece=0\nwidth=100.5\nlength=40\n"));
    const ClampTable t = options::ReadClampTable(config);
    EXPECT_EQ(t.xmax, 500);
    EXPECT_EQ(t.ymax, 300);
    EXPECT_EQ(t.shape, 0);
    EXPECT_DOUBLE_EQ(t.width, 100.5);
    EXPECT_DOUBLE_EQ(t.length, 40.0);
}

TEST(ClampRules, ClampFilesAreTheXModelsSortedAndMatchedWithoutCase)
{
    testing_support::TempDir dir("clamp_files");
    // By character code "Big.X" would sort before "alpha.x", so the expected order shows that case
    // is ignored.
    for (const char* name : {"vise_small.x", "Big.X", "alpha.x", "notes.txt"})
        dir.write(std::string("res/") + name, "xof");
    // A folder may carry the extension too, but only files belong in the list.
    std::filesystem::create_directories(dir.path() / "res" / "folder.x");
    const auto files = options::ListClampFiles(dir.path() / "res");
    EXPECT_EQ(files, (std::vector<std::wstring>{L"alpha.x", L"Big.X", L"vise_small.x"}));
    EXPECT_EQ(options::FindClampFile(files, L"VISE_Small.x"), std::optional<std::size_t>(2));
    EXPECT_EQ(options::FindClampFile(files, L"big.x"), std::optional<std::size_t>(1));
    EXPECT_EQ(options::FindClampFile(files, L""), std::nullopt);
    // A missing folder gives an empty list and no exception.
    EXPECT_TRUE(options::ListClampFiles(dir.path() / "missing").empty());
}

TEST(ClampRules, PositionsAreStoredWithThreeDecimals)
{
    // As a float 12.7 is slightly less than 12.7, and rounding to three decimals still gives
    // 12.700.
    const auto values = options::ClampConfig(L"vise.x", 12.7F, -150, 0);
    ASSERT_EQ(values.size(), 4u);
    EXPECT_EQ(values[0].value, L"vise.x");
    EXPECT_EQ(values[1].key, L"posx");
    EXPECT_EQ(values[1].value, L"12.700");
    EXPECT_EQ(values[2].value, L"-150.000");
    EXPECT_EQ(values[3].value, L"0.000");
}

}  // namespace
