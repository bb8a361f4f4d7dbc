#pragma once
// Names of the external panel's keys for panelprobe scripts ("POS", "JOG+",
// "START", "POWERON" or "POWER_ON", ...), compared without case.
#include <panelframe/panel_codes.h>

#include <optional>
#include <string>

std::optional<PanelKeyCode> PanelKeyByName(const std::string& name);
