#pragma once
// The limits a tool record must meet before the tool library takes it.
#include <controllor/tool_info.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

// Language text of a key.
using ToolTextLookup = std::function<std::wstring(std::wstring_view key)>;

// The message of the first limit the record breaks, nullopt when it meets
// them all. The edge finder (type 18) has no geometry limits, but its tool
// number must still fit a magazine byte's range 1-99 as every tool's.
std::optional<std::wstring> CheckToolParameters(const TOOL_INFO& record, const ToolTextLookup& text);
