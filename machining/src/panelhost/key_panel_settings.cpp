/*
 * Turns the ini section into a settings record, returning early when the panel is off so that the
 * other fields keep their defaults.
 */
#include "panelhost/key_panel_settings.h"

#include <platform/codec.h>
#include <platform/ini.h>

KeyPanelSettings ReadKeyPanelSettings(const std::filesystem::path& programFolder) {
    const platform::IniFile ini(programFolder / "com" / "com.ini");
    KeyPanelSettings settings;
    settings.enabled = ini.integer(L"PARAM", L"ENABLECOM", 0) == 1;
    if (!settings.enabled) return settings;
    const std::wstring port = ini.string(L"PARAM", L"PORT");
    if (!port.empty())
        settings.device = platform::wideToUtf8(port);
    else
        settings.device = "/dev/ttyS" + std::to_string(ini.integer(L"PARAM", L"COMPORT", 0) - 1);
    const int dataBits = ini.integer(L"PARAM", L"DATABITS", 0);
    // A missing DATABITS reads as 0, falls outside 5 to 8 and so leaves the default.
    if (dataBits >= 5 && dataBits <= 8) settings.dataBits = dataBits;
    // Not checked here: a missing BAUD goes on as 0, to be judged when the port is configured.
    settings.baud = ini.integer(L"PARAM", L"BAUD", 0);
    return settings;
}
