#pragma once
// The serial key panel's settings: com/com.ini [PARAM] in the program folder.
// ENABLECOM 1 switches it on (nothing else is read otherwise); PORT names the
// device, else COMPORT n means /dev/ttyS<n-1>; DATABITS (8 when missing or
// out of range) and BAUD. PARITY is not used: the port runs without parity.
#include <filesystem>
#include <string>

struct KeyPanelSettings {
    bool enabled = false;
    std::string device;
    int dataBits = 8;
    int baud = 0;
};

KeyPanelSettings ReadKeyPanelSettings(const std::filesystem::path& programFolder);
