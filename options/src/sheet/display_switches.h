#pragma once
// The options sheet's five switches and their keys in section "MODEL".
#include <array>

namespace options {

enum class Switch { Sound, ShowBody, ShowTrace, ShowShadow, Antialias };
constexpr int kSwitchCount = 5;

// The keys in reading and writing order, which is the order of Switch.
constexpr std::array<const wchar_t*, kSwitchCount> kSwitchKeys = {L"sound", L"showbody", L"showtrace",
                                                                  L"showshadow", L"antialias"};

// What a configured value does to its box: a missing key (read as -1) is
// reported and keeps the box, 0 clears it, 1 ticks it, anything else keeps it.
enum class ConfiguredSwitch { Missing, Clear, Tick, Keep };
constexpr ConfiguredSwitch SwitchFromConfig(int value)
{
    switch (value) {
    case -1: return ConfiguredSwitch::Missing;
    case 0: return ConfiguredSwitch::Clear;
    case 1: return ConfiguredSwitch::Tick;
    default: return ConfiguredSwitch::Keep;
    }
}

}  // namespace options
