// The workpiece dialog's rules without widgets: limits, qualities, what the
// typed sizes mean, which are refused and what is stored.
#include "workpiece/workpiece_rules.h"

#include <platform/ini.h>
#include <testing/temp_dir.h>

#include <gtest/gtest.h>

namespace {

using options::LimitMessage;
using options::WorkpieceLimits;
using options::WorkpieceValues;

// Tests the workpiece rules as plain functions on the texts a user would type. The boxes hold
// length, width, height and outer diameter in that order; on turning machines the third is the
// inner diameter instead. MapWorkpiece() turns the texts into numbers and halves the diameters,
// and CheckWorkpiece() then returns the first refusal or nothing. WorkpieceConfig() works from the
// texts themselves, so the stored sizes are the typed ones.
constexpr unsigned char kTurning = 0;
// Type 7 is checked like this one in a row further down, so only 0 is treated as turning.
constexpr unsigned char kMilling = 1;

TEST(WorkpieceRules, MissingLimitsTakeTheShippedValues)
{
    testing_support::TempDir dir("wp_limits");
    // Two of the four limits are given. The 0 is a real value and must not be mistaken for a
    // missing one.
    const platform::IniFile partial(dir.write("config.ini", "[WARNING]\nMIN_WP=0\nMAX_DIA_WP=100\n"));
    const WorkpieceLimits limits = options::ReadWorkpieceLimits(partial);
    // A default-constructed object carries the built-in limits.
    const WorkpieceLimits shipped;
    EXPECT_EQ(limits.minWp, 0);
    EXPECT_EQ(limits.maxWp, shipped.maxWp);
    EXPECT_EQ(limits.minDiaWp, shipped.minDiaWp);
    EXPECT_EQ(limits.maxDiaWp, 100);
    // The shipped config.ini holds the same values as the built-in defaults.
    const platform::IniFile config(std::filesystem::path(NCSIM_BIN_DIR) / "config.ini");
    // Keeps the file and the built-in defaults in step: a limit changed in one place only fails
    // here.
    const WorkpieceLimits fromFile = options::ReadWorkpieceLimits(config);
    EXPECT_EQ(fromFile.minWp, shipped.minWp);
    EXPECT_EQ(fromFile.maxWp, shipped.maxWp);
    EXPECT_EQ(fromFile.minDiaWp, shipped.minDiaWp);
    EXPECT_EQ(fromFile.maxDiaWp, shipped.maxDiaWp);
}

TEST(WorkpieceRules, QualityListAndTheValueAtASliderPosition)
{
    EXPECT_EQ(options::ParseQualityArray(L"0.5 1 1.5 2"), (std::vector<float>{0.5F, 1.0F, 1.5F, 2.0F}));
    // An empty or blank list becomes the single value 0.5, so there is an entry for QualityAt() to
    // return.
    EXPECT_EQ(options::ParseQualityArray(L""), std::vector<float>{0.5F});
    EXPECT_EQ(options::ParseQualityArray(L"   "), std::vector<float>{0.5F});
    const std::vector<float> q = {0.5F, 1.0F, 2.0F};
    EXPECT_EQ(options::QualityAt(q, 1), 1.0F);
    // Positions outside the list are clamped to its ends: 7 gives the last value and -1 the first.
    EXPECT_EQ(options::QualityAt(q, 7), 2.0F);
    EXPECT_EQ(options::QualityAt(q, -1), 0.5F);
}

TEST(WorkpieceRules, BothMachinesReturnTheOuterRadius)
{
    // The typed diameter 50 becomes radius 25. A milling machine has no inner diameter, so that
    // radius is 0.
    const WorkpieceValues milling = options::MapWorkpiece({L"150", L"200", L"60", L"50"}, kMilling);
    EXPECT_EQ(milling.length, 150.0F);
    EXPECT_EQ(milling.width, 200.0F);
    EXPECT_EQ(milling.height, 60.0F);
    EXPECT_EQ(milling.outerRadius, 25.0F);
    EXPECT_EQ(milling.innerRadius, 0.0F);
    // The third box is now the inner diameter: 20 becomes radius 10 and the height stays 0.
    const WorkpieceValues turning = options::MapWorkpiece({L"200", L"", L"20", L"abc"}, kTurning);
    EXPECT_EQ(turning.length, 200.0F);
    EXPECT_EQ(turning.height, 0.0F);
    EXPECT_EQ(turning.outerRadius, 0.0F) << "text that is not a number counts as 0";
    EXPECT_EQ(turning.innerRadius, 10.0F);
}

TEST(WorkpieceRules, RefusalsInTheOrderTheUserIsTold)
{
    // Sizes from 0 to 400 and diameters from 5 to 100, so a size of 0 passes the range and meets
    // the check for zero.
    const WorkpieceLimits wide{0, 400, 5, 100};
    // A range message carries the two limits to be shown; a plain one has none.
    const auto range = [](const wchar_t* key, int low, int high) { return LimitMessage{key, {}, std::pair{low, high}}; };
    const auto plain = [](const wchar_t* key) { return LimitMessage{key, {}, std::nullopt}; };
    // The limits 5 to 100 bound the radius on turning machines but the typed diameter on milling
    // ones. So 150 passes on the first, as radius 75, and is refused on the second. When several
    // sizes are wrong only the first is reported: 500 three times names the length. A zero outer
    // diameter is reported as such, before the range and before the comparison with the inner one.
    const struct {
        const char* what;
        options::WorkpieceBoxes boxes;
        int shape;
        unsigned char machine;
        std::optional<LimitMessage> expected;
    } cases[] = {
        {"turning, equal diameters", {L"100", L"", L"50", L"50"}, 1, kTurning, plain(L"DLL_WP_WARNING_LESSTHANINNERD")},
        {"turning, inner larger", {L"100", L"", L"60", L"50"}, 1, kTurning, plain(L"DLL_WP_WARNING_LESSTHANINNERD")},
        {"turning, no outer", {L"100", L"", L"0", L"0"}, 1, kTurning, plain(L"DLL_ALARM_ZERORAU")},
        {"turning, 150 is radius 75", {L"100", L"", L"0", L"150"}, 1, kTurning, std::nullopt},
        {"turning, 210 is radius 105",
         {L"100", L"", L"0", L"210"},
         1,
         kTurning,
         LimitMessage{L"IDC_TOOLS_PARAM_WARNING", L"IDC_TOOLS_DIA_STATIC", std::pair{10, 200}}},
        {"turning, length", {L"500", L"", L"0", L"150"}, 1, kTurning, range(L"DLL_ALARM_OORHEI", 0, 400)},
        {"block, zero length passes the range", {L"0", L"100", L"50", L""}, 0, kMilling, plain(L"DLL_ALARM_ZEROLEN")},
        {"block, length first", {L"500", L"500", L"500", L""}, 0, kMilling, range(L"DLL_ALARM_OORLEN", 0, 400)},
        {"block, width", {L"100", L"401", L"50", L""}, 0, kMilling, range(L"DLL_ALARM_OORWID", 0, 400)},
        {"block, height", {L"100", L"100", L"-1", L""}, 0, kMilling, range(L"DLL_ALARM_OORHEI", 0, 400)},
        {"block, zero width", {L"100", L"0", L"50", L""}, 0, kMilling, plain(L"DLL_ALARM_ZEROWID")},
        {"block, ends included", {L"400", L"400", L"400", L""}, 0, kMilling, std::nullopt},
        {"cylinder, no diameter", {L"", L"", L"50", L""}, 1, kMilling, plain(L"DLL_ALARM_ZERORAU")},
        {"cylinder, typed diameter bounded", {L"", L"", L"50", L"150"}, 1, kMilling, range(L"DLL_ALARM_OORRAU", 5, 100)},
        {"cylinder, diameter at the end", {L"", L"", L"50", L"100"}, 1, kMilling, std::nullopt},
        {"cylinder, height", {L"", L"", L"401", L"50"}, 1, kMilling, range(L"DLL_ALARM_OORHEI", 0, 400)},
        {"other machine types mill", {L"", L"", L"401", L"50"}, 1, 7, range(L"DLL_ALARM_OORHEI", 0, 400)},
    };
    for (const auto& c : cases) {
        // The rows hold typed texts, so each one tests the mapping and the check together.
        const WorkpieceValues v = options::MapWorkpiece(c.boxes, c.machine);
        EXPECT_EQ(options::CheckWorkpiece(v, c.shape, c.machine, wide), c.expected) << c.what;
    }
}

TEST(WorkpieceRules, SizesThatAreNotNumbersAreRefused)
{
    const WorkpieceLimits wide{0, 400, 5, 100};
    const auto range = [](const wchar_t* key, int low, int high) { return LimitMessage{key, {}, std::pair{low, high}}; };
    // NaN is neither below the low limit nor above the high one, so a check that only asks those
    // two questions would let it through. 1e39 is a number but exceeds the largest float, about
    // 3.4e38, and must be refused as well. Every row names the message of the size at fault.
    const struct {
        const char* what;
        options::WorkpieceBoxes boxes;
        int shape;
        unsigned char machine;
        // Not optional as in the test above, because every row here must be refused.
        LimitMessage expected;
    } cases[] = {
        {"block, length nan", {L"nan", L"100", L"50", L""}, 0, kMilling, range(L"DLL_ALARM_OORLEN", 0, 400)},
        {"block, length beyond a float", {L"1e39", L"100", L"50", L""}, 0, kMilling, range(L"DLL_ALARM_OORLEN", 0, 400)},
        {"block, width inf", {L"100", L"inf", L"50", L""}, 0, kMilling, range(L"DLL_ALARM_OORWID", 0, 400)},
        {"block, height nan", {L"100", L"100", L"NAN", L""}, 0, kMilling, range(L"DLL_ALARM_OORHEI", 0, 400)},
        {"cylinder, diameter nan", {L"", L"", L"50", L"nan"}, 1, kMilling, range(L"DLL_ALARM_OORRAU", 5, 100)},
        {"cylinder, height -inf", {L"", L"", L"-inf", L"50"}, 1, kMilling, range(L"DLL_ALARM_OORHEI", 0, 400)},
        {"turning, outer nan",
         {L"100", L"", L"0", L"nan"},
         1,
         kTurning,
         LimitMessage{L"IDC_TOOLS_PARAM_WARNING", L"IDC_TOOLS_DIA_STATIC", std::pair{10, 200}}},
        {"turning, inner nan", {L"100", L"", L"nan", L"150"}, 1, kTurning, range(L"DLL_ALARM_OORRAU", 0, 100)},
        {"turning, length nan", {L"nan", L"", L"0", L"150"}, 1, kTurning, range(L"DLL_ALARM_OORHEI", 0, 400)},
    };
    for (const auto& c : cases) {
        const WorkpieceValues v = options::MapWorkpiece(c.boxes, c.machine);
        EXPECT_EQ(options::CheckWorkpiece(v, c.shape, c.machine, wide), c.expected) << c.what;
    }
}

TEST(WorkpieceRules, StoredKeysKeepTheTypedTextsAndTheMachinesOwnBox)
{
    const options::WorkpieceBoxes boxes{L"150", L"200", L"60", L"50"};
    // A cylinder at slider position 2, whose quality is 1.5; both the position and the value are
    // stored.
    const auto milling = options::WorkpieceConfig(boxes, 1, kMilling, 2, 1.5F);
    std::vector<std::wstring> keys, values;
    for (const auto& v : milling) {
        EXPECT_EQ(v.section, L"WORKPIECE");
        keys.push_back(v.key);
        values.push_back(v.value);
    }
    // The order is part of the check, and the turning case below relies on it for its indexes.
    EXPECT_EQ(keys, (std::vector<std::wstring>{L"workpiece", L"width", L"height", L"length", L"radius", L"innerr",
                                               L"quality", L"qualityvalue"}));
    // The radius key holds the typed diameter 50, not 25. The machine has no inner diameter, so
    // innerr is 0.
    EXPECT_EQ(values, (std::vector<std::wstring>{L"1", L"200", L"60", L"150", L"50", L"0", L"2", L"1.500000"}));
    const auto turning = options::WorkpieceConfig(boxes, 1, kTurning, 0, 0.5F);
    // Index 2 is height and 5 is innerr: the same typed 60 moves from one to the other on a
    // turning machine, and the height becomes 0.
    EXPECT_EQ(turning[2].value, L"0");
    EXPECT_EQ(turning[5].value, L"60");
}

}  // namespace
