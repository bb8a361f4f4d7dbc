#pragma once
// CKeyPanel: the physical key panel on a serial port. For now only whether
// it is switched on (com/com.ini [PARAM] ENABLECOM = 1 in the program folder);
// while it is off the plug-in gets no lamp callback.
#include <filesystem>

class CKeyPanel {
public:
    explicit CKeyPanel(const std::filesystem::path& programFolder);
    bool Enabled() const { return enabled_; }

private:
    bool enabled_ = false;
};
