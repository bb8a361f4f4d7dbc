/*
 * Reads and rewrites config.ini; each call works on a fresh copy from disk, so no state is shared
 * between dialogs.
 */
#include "core/config_file.h"

#include "core/options_state.h"

#include <platform/notifier.h>

#include <filesystem>

namespace options {

platform::IniFile ReadConfig()
{
    return platform::IniFile(ProgramFile(L"config.ini"));
}

std::wstring MachineSection(const platform::IniFile& config)
{
    return config.string(L"MACHINE", L"name");
}

bool WriteConfig(const std::vector<ConfigValue>& values)
{
    const std::filesystem::path path = ProgramFile(L"config.ini");
    platform::IniFile config;
    std::error_code ec;
    bool written = config.load(path) || !std::filesystem::exists(path, ec);
    if (written) {
        // Set into the file as just loaded, so entries changed since the dialog opened are kept
        // unless they are among these values.
        for (const ConfigValue& v : values)
            config.setValue(v.section, v.key, v.value);
        written = config.saveAs(path);
    }
    if (!written)
        ShowLanText(L"APP_WRITEFAILED");
    return written;
}

void ShowLanText(std::wstring_view key)
{
    platform::messageBox(GetLanText(key));
}

}  // namespace options
