/*
 * Reads the size limits from the configuration and turns a size outside them into a message.
 * CheckTool() tests both sizes before it builds any text, so one call can report both.
 */
#include "toolparam/tool_limits.h"

#include "core/limit_message.h"

namespace options {
namespace {

// A NaN fails the comparisons and so counts as outside.
bool Inside(double value, int low, int high)
{
    return low <= value && value <= high;
}

}  // namespace

ToolLimits ReadToolLimits(const platform::IniFile& config)
{
    // Its member defaults are the fallback for each key separately, so a file with only MAX_DIA
    // changes just that limit.
    const ToolLimits shipped;
    ToolLimits limits;
    limits.minDia = config.integer(L"WARNING", L"MIN_DIA", shipped.minDia);
    limits.maxDia = config.integer(L"WARNING", L"MAX_DIA", shipped.maxDia);
    limits.minLen = config.integer(L"WARNING", L"MIN_LEN", shipped.minLen);
    limits.maxLen = config.integer(L"WARNING", L"MAX_LEN", shipped.maxLen);
    return limits;
}

std::wstring RangeLabel(int low, int high)
{
    return L"(" + std::to_wstring(low) + L"-" + std::to_wstring(high) + L")";
}

std::optional<std::wstring> CheckTool(double diameter, double length, const ToolLimits& limits)
{
    const bool diameterInside = Inside(diameter, limits.minDia, limits.maxDia);
    const bool lengthInside = Inside(length, limits.minLen, limits.maxLen);
    if (diameterInside && lengthInside)
        return std::nullopt;
    std::wstring message;
    if (!diameterInside)
        message = LimitMessageText({L"IDC_TOOLS_PARAM_WARNING", L"IDC_TOOLS_DIA_STATIC",
                                    std::pair{limits.minDia, limits.maxDia}});
    if (!lengthInside) {
        // With the shipped limits, 100.5 by 5 gives two lines; 50 by 5 gives only the length line,
        // without a leading break.
        if (!diameterInside)
            message += L'\n';
        message += LimitMessageText({L"IDC_TOOLS_PARAM_WARNING", L"IDC_TOOLS_LENGTH_STATIC",
                                     std::pair{limits.minLen, limits.maxLen}});
    }
    return message;
}

}  // namespace options
