/*
 * Finds and reads the file that maps the serial panel's keys and lamps for one plug-in, variant
 * and panel. KeyMapFile builds the path, and ReadKeyMap passes each numbered line to
 * ParseKeyMapEntry and files the result twice, by key code and by index. A malformed line is left
 * out without failing the whole map.
 */
#include "panelhost/key_map.h"

#include <platform/ini.h>
#include <platform/text_number.h>

#include <algorithm>

namespace {

// Accepts hex digits alone; empty text or a foreign character gives no value. "1A3" gives A3.
std::optional<unsigned char> HexByte(std::wstring_view text) {
    if (text.empty()) return std::nullopt;
    unsigned value = 0;
    for (const wchar_t c : text) {
        const std::optional<unsigned> digit = platform::hexDigitValue(c);
        if (!digit) return std::nullopt;
        // Only the low byte is kept, however long the number.
        value = ((value << 4) | *digit) & 0xFF;
    }
    return static_cast<unsigned char>(value);
}

// "x.y" as two hex bytes.
std::optional<std::pair<unsigned char, unsigned char>> BytePair(std::wstring_view text) {
    // Splits at the first dot. A second dot ends up in the second part, where HexByte rejects it.
    const std::size_t dot = text.find(L'.');
    if (dot == std::wstring_view::npos) return std::nullopt;
    const auto first = HexByte(text.substr(0, dot));
    const auto second = HexByte(text.substr(dot + 1));
    if (!first || !second) return std::nullopt;
    return std::pair{*first, *second};
}

}  // namespace

// "1A.02,03.04,Start" gives key bytes 1A and 02, lamp bytes 03 and 04 and the name "Start". The
// name is optional and runs to the end of the text, further commas included.
std::optional<DEVINFO> ParseKeyMapEntry(std::wstring_view text, unsigned char index) {
    const std::size_t firstComma = text.find(L',');
    if (firstComma == std::wstring_view::npos) return std::nullopt;
    const std::size_t secondComma = text.find(L',', firstComma + 1);
    const auto key = BytePair(text.substr(0, firstComma));
    // Takes the text between the commas, or all the rest without a second one. With commas at 5
    // and 11 the length is 11 - 5 - 1 = 5.
    const auto lamp = BytePair(text.substr(firstComma + 1, secondComma == std::wstring_view::npos
                                                               ? std::wstring_view::npos
                                                               : secondComma - firstComma - 1));
    if (!key || !lamp) return std::nullopt;
    DEVINFO entry;
    if (secondComma != std::wstring_view::npos) entry.name = std::wstring(text.substr(secondComma + 1));
    entry.index = index;
    entry.keyA = key->first;
    entry.keyB = key->second;
    entry.lampC = lamp->first;
    entry.lampD = lamp->second;
    return entry;
}

std::filesystem::path KeyMapFile(const std::filesystem::path& programFolder, std::string_view pluginFile,
                                 int variant, int panel) {
    // The stem ends at the first dot, so "abc.dll" with variant 1 and panel 2 leads to
    // com/keyboard_abc_1_2.ini. A name without a dot is used whole.
    const std::string_view stem = pluginFile.substr(0, pluginFile.find('.'));
    // Built by appending: GCC's optimiser reports a false overlap for "literal" + std::string.
    std::string name = "keyboard_";
    name.append(stem).append("_").append(std::to_string(variant)).append("_").append(std::to_string(panel)).append(".ini");
    return programFolder / "com" / name;
}

std::optional<KeyMap> ReadKeyMap(const std::filesystem::path& file) {
    const platform::IniFile ini(file);
    const int count = std::min(ini.integer(L"DEVICETABLE", L"COUNT", 0), kMaxKeyMapEntries);
    // No map is returned for a missing or non-positive count. With a positive count the result is
    // a map even if no line could be parsed, and it is then empty.
    if (count <= 0) return std::nullopt;
    KeyMap map;
    map.keys.reserve(static_cast<std::size_t>(count));
    map.lamps.reserve(static_cast<std::size_t>(count));
    for (int n = 0; n < count; ++n) {
        const std::wstring text = ini.string(L"DEVICETABLE", L"Name" + std::to_wstring(n));
        const std::optional<DEVINFO> entry = ParseKeyMapEntry(text, static_cast<unsigned char>(n));
        // The number n still advances past a skipped line, so the later entries keep the index of
        // their own line.
        if (!entry) continue;
        // When two lines have the same key code, the later one replaces the earlier here, while
        // both keep their place among the lamps.
        map.keys[DeviceKeyCode(entry->keyA, entry->keyB)] = *entry;
        map.lamps[entry->index] = *entry;
    }
    return map;
}
