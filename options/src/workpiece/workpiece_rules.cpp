/*
 * Turns the four size texts of a workpiece into numbers, refuses sizes that do not fit the
 * configured limits, and builds the entries to be stored. The numbers flow from MapWorkpiece into
 * CheckWorkpiece, which also takes the limits from ReadWorkpieceLimits. The stored entries are
 * built from the typed texts instead, so a halved diameter does not reach them. Quality takes its
 * own path: ParseQualityArray makes the list and QualityAt picks from it. Mapping and checking
 * need the same machine type, since it decides whether the third box became a height or an inner
 * radius.
 */
#include "workpiece/workpiece_rules.h"

#include <platform/text_number.h>

#include <algorithm>
#include <cmath>
#include <cwchar>

namespace options {
namespace {

constexpr float kDefaultQuality = 0.5F;
// The radii are floats, and neighbouring floats near 5 lie about 4.8e-7 apart, so at such sizes
// only equal radii come below this.
constexpr double kSameRadius = 2.220446e-16;

float BoxValue(const std::wstring& text)
{
    return static_cast<float>(platform::textToDouble(text));
}

// A size that is not a number ("nan", "inf", beyond a float) lies outside
// every range.
bool Outside(double value, int low, int high)
{
    // The negation matters: every comparison with NaN is false, so NaN ends up outside, while
    // "value < low || value > high" would let it pass. Both ends count as inside.
    return !(value >= low && value <= high);
}

LimitMessage Plain(const wchar_t* key)
{
    return {key, {}, std::nullopt};
}

LimitMessage InRange(const wchar_t* key, int low, int high)
{
    return {key, {}, std::pair{low, high}};
}

}  // namespace

WorkpieceLimits ReadWorkpieceLimits(const platform::IniFile& config)
{
    // A default-built copy supplies the fallbacks, so the shipped numbers stand only in the
    // struct.
    const WorkpieceLimits shipped;
    WorkpieceLimits limits;
    limits.minWp = config.integer(L"WARNING", L"MIN_WP", shipped.minWp);
    limits.maxWp = config.integer(L"WARNING", L"MAX_WP", shipped.maxWp);
    limits.minDiaWp = config.integer(L"WARNING", L"MIN_DIA_WP", shipped.minDiaWp);
    limits.maxDiaWp = config.integer(L"WARNING", L"MAX_DIA_WP", shipped.maxDiaWp);
    return limits;
}

std::vector<float> ParseQualityArray(std::wstring_view text)
{
    std::vector<float> values;
    std::size_t at = 0;
    while (at < text.size()) {
        // Without a further blank, find gives npos and min turns it into the end of the text, so
        // the last value is still taken.
        const std::size_t blank = std::min(text.find(L' ', at), text.size());
        // Leading or doubled blanks give an empty piece, which is skipped.
        if (blank > at)
            values.push_back(static_cast<float>(platform::textToDouble(text.substr(at, blank - at))));
        at = blank + 1;
    }
    if (values.empty())
        values.push_back(kDefaultQuality);
    return values;
}

float QualityAt(const std::vector<float>& qualities, int position)
{
    if (qualities.empty())
        return kDefaultQuality;
    // For three qualities, position 5 gives index 2 and position -1 gives index 0. The empty list
    // has to be handled first, because clamp needs its low end not above its high end.
    const int last = static_cast<int>(qualities.size()) - 1;
    return qualities[static_cast<std::size_t>(std::clamp(position, 0, last))];
}

WorkpieceValues MapWorkpiece(const WorkpieceBoxes& boxes, unsigned char machineType)
{
    WorkpieceValues v;
    v.length = BoxValue(boxes.length);
    v.width = BoxValue(boxes.width);
    v.outerRadius = BoxValue(boxes.outer) * 0.5F;
    // The same box has two meanings: "40" becomes an inner radius of 20 when turning and a height
    // of 40 otherwise. The field not set stays 0.
    if (machineType == kTurning)
        v.innerRadius = BoxValue(boxes.heightOrInner) * 0.5F;
    else
        v.height = BoxValue(boxes.heightOrInner);
    return v;
}

std::optional<LimitMessage> CheckWorkpiece(const WorkpieceValues& v, int shape, unsigned char machineType,
                                           const WorkpieceLimits& limits)
{
    if (machineType == kTurning) {
        if (v.outerRadius == 0)
            return Plain(L"DLL_ALARM_ZERORAU");
        // Equal radii leave no wall and are refused too. Two infinite radii get past this test, as
        // their difference is NaN, and the range test below stops them.
        if (v.innerRadius > v.outerRadius || std::fabs(v.outerRadius - v.innerRadius) < kSameRadius)
            return Plain(L"DLL_WP_WARNING_LESSTHANINNERD");
        // The limits bound the radius; the message shows them as diameters.
        if (Outside(v.outerRadius, limits.minDiaWp, limits.maxDiaWp))
            return LimitMessage{L"IDC_TOOLS_PARAM_WARNING", L"IDC_TOOLS_DIA_STATIC",
                                std::pair{2 * limits.minDiaWp, 2 * limits.maxDiaWp}};
        // The outer radius has passed its limit and the inner one is not larger, so what is still
        // caught here is a negative or NaN inner radius. Zero passes.
        if (Outside(v.innerRadius, 0, limits.maxDiaWp))
            return InRange(L"DLL_ALARM_OORRAU", 0, limits.maxDiaWp);
        if (Outside(v.length, limits.minWp, limits.maxWp))
            return InRange(L"DLL_ALARM_OORHEI", limits.minWp, limits.maxWp);
        return std::nullopt;
    }
    if (shape == kCylinder) {
        // Here the full diameter is held against the limits, not the radius as in turning: a
        // radius of 150 gives 300, which just passes the shipped maximum.
        const double diameter = 2.0 * v.outerRadius;
        if (diameter == 0)
            return Plain(L"DLL_ALARM_ZERORAU");
        if (Outside(diameter, limits.minDiaWp, limits.maxDiaWp))
            return InRange(L"DLL_ALARM_OORRAU", limits.minDiaWp, limits.maxDiaWp);
        if (Outside(v.height, limits.minWp, limits.maxWp))
            return InRange(L"DLL_ALARM_OORHEI", limits.minWp, limits.maxWp);
        return std::nullopt;
    }
    if (Outside(v.length, limits.minWp, limits.maxWp))
        return InRange(L"DLL_ALARM_OORLEN", limits.minWp, limits.maxWp);
    if (Outside(v.width, limits.minWp, limits.maxWp))
        return InRange(L"DLL_ALARM_OORWID", limits.minWp, limits.maxWp);
    if (Outside(v.height, limits.minWp, limits.maxWp))
        return InRange(L"DLL_ALARM_OORHEI", limits.minWp, limits.maxWp);
    // Zero is reached here only if minWp is 0 or less; with the shipped minimum of 10 the range
    // message has already been returned.
    if (v.length == 0)
        return Plain(L"DLL_ALARM_ZEROLEN");
    if (v.width == 0)
        return Plain(L"DLL_ALARM_ZEROWID");
    if (v.height == 0)
        return Plain(L"DLL_ALARM_ZEROHEI");
    return std::nullopt;
}

std::vector<ConfigValue> WorkpieceConfig(const WorkpieceBoxes& boxes, int shape, unsigned char machineType,
                                         int qualityPosition, float qualityValue)
{
    const auto entry = [](const wchar_t* key, std::wstring value) {
        return ConfigValue{L"WORKPIECE", key, std::move(value)};
    };
    // Every key is produced each time, with "0" where the third box does not supply it.
    return {
        entry(L"workpiece", std::to_wstring(shape)),
        entry(L"width", boxes.width),
        entry(L"height", machineType == 1 ? boxes.heightOrInner : L"0"),
        entry(L"length", boxes.length),
        // The outer diameter as typed: the controller reads it as a diameter.
        entry(L"radius", boxes.outer),
        entry(L"innerr", machineType == kTurning ? boxes.heightOrInner : L"0"),
        entry(L"quality", std::to_wstring(qualityPosition)),
        entry(L"qualityvalue", platform::fixedText(qualityValue, 6)),
    };
}

}  // namespace options
