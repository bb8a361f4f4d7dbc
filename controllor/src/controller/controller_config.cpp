/*
 * Fills the process-wide ControllerConfig from config.ini. SetPath must come first, since each
 * read goes through the path it stores; Read then loads display switches, machine, workpiece and
 * tool selection in that order. The machine comes before the workpiece because its type decides
 * how the inner radius is read. Integer reads use -1 as the mark of a missing key, and the warning
 * variant shows a message for it but still returns it, so callers convert -1 like any other value.
 */
#include "controller/controller_config.h"

#include "controller/language_text.h"

#include <platform/ini.h>
#include <platform/notifier.h>
#include <platform/paths.h>
#include <platform/text_number.h>

#include <cmath>
#include <cwchar>
#include <string>
#include <memory>

namespace {

std::unique_ptr<ControllerConfig>& ConfigSlot()
{
    // Created on first use, so code that runs during static initialisation can already ask for it.
    static std::unique_ptr<ControllerConfig> config = std::make_unique<ControllerConfig>();
    return config;
}

int TextToInt(const std::wstring& text)
{
    // Reads leading digits only: "40 mm" gives 40, and text without a number gives 0.
    return static_cast<int>(std::wcstol(text.c_str(), nullptr, 10));
}

std::uint8_t LowByte(long long value)
{
    // Wraps instead of clamping: 300 becomes 44, and the -1 of a missing key becomes 255.
    return static_cast<std::uint8_t>(value & 0xFF);
}

void ShowReadFailed()
{
    platform::messageBox(LanguageText(L"APP_READFAILED"));
}

}  // namespace

ControllerConfig& Config()
{
    return *ConfigSlot();
}

void ResetConfigForTest()
{
    // Destroys the old object, so references taken from Config() earlier must not be used
    // afterwards.
    ConfigSlot() = std::make_unique<ControllerConfig>();
}

void ControllerConfig::SetPath(std::wstring_view programFolder)
{
    path_.assign(programFolder);
    path_ += L"\\config.ini";
}

int ControllerConfig::ReadInt(std::wstring_view section, std::wstring_view key) const
{
    return platform::getProfileInt(platform::nativePath(path_), section, key, -1);
}

std::wstring ControllerConfig::ReadString(std::wstring_view section, std::wstring_view key,
                                          std::wstring_view def) const
{
    std::wstring text = platform::getProfileString(platform::nativePath(path_), section, key, def);
    if (text.size() > kMaxString)
        text.resize(kMaxString);
    return text;
}

bool ControllerConfig::WriteInt(std::wstring_view section, std::wstring_view key, int value) const
{
    return platform::writeProfileString(platform::nativePath(path_), section, key, std::to_wstring(value));
}

int ControllerConfig::ReadIntOrWarn(std::wstring_view section, std::wstring_view key) const
{
    const int value = ReadInt(section, key);
    // A key that really holds -1 looks the same as a missing one and also brings up the message.
    if (value == -1)
        ShowReadFailed();
    return value;
}

void ControllerConfig::Read()
{
    ReadDisplaySwitches();
    ReadMachine();
    ReadWorkpiece();
    ReadToolSelection();
}

void ControllerConfig::ReadDisplaySwitches()
{
    const auto flag = [&](std::wstring_view key) -> unsigned char {
        // A missing key reads as -1, which is not 0, so after the message the switch counts as on.
        return ReadIntOrWarn(L"MODEL", key) != 0 ? 1 : 0;
    };
    display.sound = flag(L"sound");
    display.showbody = flag(L"showbody");
    display.showtip = flag(L"showtip");
    display.showtrace = flag(L"showtrace");
    display.showshadow = flag(L"showshadow");
    display.antialias = flag(L"antialias");
    // Kept as the raw integer and read without a warning: a missing key leaves -1 here.
    display.toolbarhide = ReadInt(L"Model", L"toolbarhide");
}

void ControllerConfig::ReadMachine()
{
    // The name is an indirection: [MACHINE] only says which other section holds the parameters, so
    // one file can describe several machines.
    const std::wstring name = ReadString(L"MACHINE", L"name");
    const platform::IniFile ini(platform::nativePath(path_));
    // Without its section the machine keeps the shipped parameters: zero
    // travels and a turning machine would leave a machine that cannot move.
    if (name.empty() || ini.keys(name).empty())
        return;
    const auto text = [&](std::wstring_view key) { return ini.string(name, key).substr(0, kMaxString); };
    const auto real = [&](std::wstring_view key) { return static_cast<float>(platform::textToDouble(text(key))); };
    // A travel or speed the motion cannot work with (missing, not a number,
    // beyond a float, zero or below) would hang a run or let an axis run
    // away: it keeps the shipped value, and the user is told.
    const MACHINEPARAMS shipped;
    const auto positive = [&](std::wstring_view key, float MACHINEPARAMS::*field) {
        const float value = real(key);
        if (std::isfinite(value) && value > 0.0f) {
            machine.*field = value;
        } else {
            machine.*field = shipped.*field;
            ShowReadFailed();
        }
    };
    // The rest may be 0 (also when missing), but never a non-number.
    const auto finite = [&](std::wstring_view key, float MACHINEPARAMS::*field) {
        const float value = real(key);
        if (std::isfinite(value)) {
            machine.*field = value;
        } else {
            machine.*field = shipped.*field;
            ShowReadFailed();
        }
    };
    machine.machineType = LowByte(TextToInt(text(L"machinetype")));
    positive(L"xmax", &MACHINEPARAMS::xTravel);
    positive(L"ymax", &MACHINEPARAMS::yTravel);
    positive(L"zmax", &MACHINEPARAMS::zTravel);
    positive(L"jogspeed", &MACHINEPARAMS::jogSpeed);
    positive(L"rapidtraverse", &MACHINEPARAMS::rapidTraverse);
    finite(L"door", &MACHINEPARAMS::doorTravel);
    machine.doorClosed = TextToInt(text(L"doorclosed")) == 1 ? 1 : 0;
    const double pockets = platform::textToDouble(text(L"tools"));
    // The bound keeps the conversion to long long defined, as a double beyond its range has no
    // valid result. The fraction is cut and the low byte kept, so 24.9 gives 24.
    if (std::isfinite(pockets) && std::fabs(pockets) < 1e18) {
        machine.magazinePockets = LowByte(static_cast<long long>(pockets));
    } else {
        machine.magazinePockets = shipped.magazinePockets;
        ShowReadFailed();
    }
    // The animations take a speed of 0 or below as instant.
    finite(L"armrpm", &MACHINEPARAMS::armRpm);
    finite(L"magrpm", &MACHINEPARAMS::magazineRpm);
    finite(L"limitx", &MACHINEPARAMS::xLimit);
    finite(L"limitz", &MACHINEPARAMS::zLimit);
    finite(L"wtDegree", &MACHINEPARAMS::worktableDegree);
}

void ControllerConfig::ReadWorkpiece()
{
    WORKPIECE_INFO& wp = machine.workpiece;
    wp.shape = LowByte(ReadIntOrWarn(L"WORKPIECE", L"workpiece"));
    // Only quality and split count pass a default; the other keys fall back to empty text.
    const auto real = [&](std::wstring_view key, std::wstring_view def = {}) {
        return static_cast<float>(platform::textToDouble(ReadString(L"WORKPIECE", key, def)));
    };
    wp.width = real(L"width");
    wp.height = real(L"height");
    wp.length = real(L"length");
    // "radius" holds the outer diameter as the workpiece dialog writes it, on
    // both machine types; "innerr" is a diameter on a turning machine.
    wp.radius = real(L"radius") / 2.0f;
    wp.innerRadius = real(L"innerr");
    // Type 0 is the turning machine: 40 becomes 20 there and stays 40 on the others. The type is
    // the one ReadMachine left, which is the earlier value when the machine's section was missing.
    if (machine.machineType == 0)
        wp.innerRadius /= 2.0f;
    wp.segmentLength = real(L"segmentl");
    wp.segmentWidth = real(L"segmentw");
    wp.quality = real(L"qualityvalue", L"0.5");
    wp.splitCount = TextToInt(ReadString(L"WORKPIECE", L"splitnums", L"40"));
}

void ControllerConfig::ReadToolSelection()
{
    tool.curSelFromToolBar = LowByte(ReadIntOrWarn(L"TOOL", L"CurSelFromToolBar"));
    tool.toolType = ReadIntOrWarn(L"TOOL", L"tooltype");
    // The file counts holders from 1 and the field from 0, so 1 is stored as 0. Widening before
    // the subtraction keeps the smallest int from overflowing.
    tool.holderIndex = LowByte(static_cast<long long>(ReadIntOrWarn(L"TOOL", L"holderNO")) - 1);
    tool.toolNumber = LowByte(ReadIntOrWarn(L"TOOL", L"ToolNO"));
}
