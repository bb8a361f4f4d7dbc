/*
 * Looks a script's key name up in a fixed table and gives its panel code. The name is put in upper
 * case and then compared whole with one entry after another, so "jog+" finds "JOG+" and gives 90.
 */
#include "key_names.h"

#include <algorithm>
#include <cctype>

namespace {

// Names in the table must be in capitals, since only the wanted name is converted. Entries need no
// code order, and two names may share a code, as POWERON and POWER_ON do with 99. The letter "O"
// has code 0, while the digit "0" has code 23.
struct NamedKey {
    const char* name;
    PanelKeyCode code;
};

// The MDI keypad, then the machine keys.
constexpr NamedKey kKeys[] = {
    {"O", 0},          {"N", 1},          {"G", 2},          {"X", 3},          {"Y", 4},
    {"Z", 5},          {"M", 12},         {"S", 13},         {"T", 14},         {"F", 15},
    {"H", 17},         {"EOB", 22},       {"0", 23},         {"1", 24},         {"2", 25},
    {"3", 26},         {"4", 27},         {"5", 28},         {"6", 29},         {"7", 30},
    {"8", 31},         {"9", 32},         {"-", 33},         {".", 34},         {"POS", 35},
    {"PROG", 36},      {"OFS", 37},       {"MESSAGE", 38},   {"SHIFT", 41},     {"CAN", 42},
    {"INPUT", 43},     {"ALTER", 44},     {"DELETE", 45},    {"INSERT", 46},    {"UP", 47},
    {"DOWN", 48},      {"LEFT", 49},      {"RIGHT", 50},     {"PAGEUP", 51},    {"PAGEDOWN", 52},
    {"SOFTPREV", 53},  {"SOFT1", 54},     {"SOFT2", 55},     {"SOFT3", 56},     {"SOFT4", 57},
    {"SOFT5", 58},     {"SOFTNEXT", 59},  {"RESET", 75},     {"ESTOP", 63},     {"AUTO", 64},
    {"EDIT", 65},      {"MDI", 66},       {"INC", 67},       {"HANDLE", 68},    {"REF", 69},
    {"JOG", 70},       {"SBK", 71},       {"SKIP", 72},      {"OPTSTOP", 74},   {"DRYRUN", 76},
    {"COOLON", 77},    {"COOLOFF", 78},   {"MSTLOCK", 79},   {"ZLOCK", 80},     {"MLOCK", 81},
    {"RAPID", 83},     {"X+", 84},        {"X-", 85},        {"Y+", 86},        {"Y-", 87},
    {"Z+", 88},        {"Z-", 89},        {"JOG+", 90},      {"JOG-", 91},      {"CW", 92},
    {"SPSTOP", 93},    {"CCW", 94},       {"X1", 95},        {"X10", 96},       {"X100", 97},
    {"X1000", 98},     {"POWERON", 99},   {"POWEROFF", 100}, {"START", 101},    {"HOLD", 102},
    {"PROTECT", 113},
    // Spellings scripts also use.
    {"POWER_ON", 99},  {"POWER_OFF", 100},
};

std::string Upper(std::string text)
{
    // toupper is undefined for negative values other than EOF, which a plain char can hold for
    // bytes above 127, hence the unsigned char.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

}  // namespace

std::optional<PanelKeyCode> PanelKeyByName(const std::string& name)
{
    const std::string wanted = Upper(name);
    for (const NamedKey& key : kKeys)
        if (wanted == key.name)
            return key.code;
    // An empty optional keeps an unknown name apart from code 0, which is a real key.
    return std::nullopt;
}
