#pragma once
// The key map of the serial key panel for one plug-in, variant and operator
// panel: com/keyboard_<plug-in name>_<variant>_<panel>.ini [DEVICETABLE],
// COUNT entries "Name<n>" = "a.b,c.d,name" (hex bytes: device key a b,
// device lamp c d). The entry's index n is the key code the plug-in gets and
// the lamp code it sends. A loaded map is never changed, so threads may share it.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

struct DEVINFO {
    std::wstring name;
    unsigned char index = 0;
    unsigned char keyA = 0;
    unsigned char keyB = 0;
    unsigned char lampC = 0;
    unsigned char lampD = 0;
    unsigned char spare = 0;
};

// Entry indices are bytes: a larger COUNT is cut to this.
inline constexpr int kMaxKeyMapEntries = 256;

struct KeyMap {
    std::unordered_map<std::uint16_t, DEVINFO> keys;  // a * 256 + b
    std::unordered_map<unsigned char, DEVINFO> lamps;  // n
};

inline std::uint16_t DeviceKeyCode(unsigned char a, unsigned char b) {
    return static_cast<std::uint16_t>(a * 256 + b);
}

// "a.b,c.d,name" with a..d in hex (each cut to a byte); nothing when the
// four numbers are not all there.
std::optional<DEVINFO> ParseKeyMapEntry(std::wstring_view text, unsigned char index);

// com/keyboard_<plugin file up to its first ".">_<variant>_<panel>.ini.
std::filesystem::path KeyMapFile(const std::filesystem::path& programFolder, std::string_view pluginFile,
                                 int variant, int panel);

// The map of file; nothing when the file, or its COUNT, is missing or 0.
// Entries that do not parse are left out.
std::optional<KeyMap> ReadKeyMap(const std::filesystem::path& file);
