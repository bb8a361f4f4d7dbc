#pragma once
// config.ini of the program folder, as the dialogs read it when they open and
// write it when the user confirms.
#include <platform/ini.h>

#include <string>
#include <vector>

namespace options {

struct ConfigValue {
    std::wstring section;
    std::wstring key;
    std::wstring value;
};

// The file as it is now (a missing file reads as empty).
platform::IniFile ReadConfig();

// The machine's own section, named by "MACHINE" "name".
std::wstring MachineSection(const platform::IniFile& config);

// Writes the values in one atomic replacement of the file, every other line
// kept. When that fails (or the file exists but cannot be read, which would
// lose its other lines) nothing is written and "APP_WRITEFAILED" is shown.
bool WriteConfig(const std::vector<ConfigValue>& values);

// A message box with the language text of key.
void ShowLanText(std::wstring_view key);

}  // namespace options
