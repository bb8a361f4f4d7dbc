#include "panelhost/key_panel.h"

#include <platform/ini.h>

CKeyPanel::CKeyPanel(const std::filesystem::path& programFolder)
    : enabled_(platform::getProfileInt(programFolder / "com" / "com.ini", L"PARAM", L"ENABLECOM", 0) == 1) {}
