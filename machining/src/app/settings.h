#pragma once
// The program's own settings (native format): "Settings/First" and
// "Settings/DualMonitor", and the main window's placement and layout.
#include <QSettings>

#include <memory>

inline constexpr char kWindowPlacementKey[] = "WindowPlacement";
inline constexpr char kWorkspaceKey[] = "Workspace";

std::unique_ptr<QSettings> MachiningSettings();
// On the first start (no "Settings/First"), drops a stored layout and writes First = 1.
void PrepareSettingsOnStart();
