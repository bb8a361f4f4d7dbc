/*
 * Opens the program's settings store and clears the stored window layout on a first start.
 */
#include "app/settings.h"

std::unique_ptr<QSettings> MachiningSettings() {
    return std::make_unique<QSettings>(QStringLiteral("Korvelin"), QStringLiteral("Machining"));
}

void PrepareSettingsOnStart() {
    auto settings = MachiningSettings();
    // A missing key reads as -1; any other number, 0 included, keeps the layout.
    if (settings->value(QStringLiteral("Settings/First"), -1).toInt() != -1) return;
    settings->remove(kWindowPlacementKey);
    settings->remove(kWorkspaceKey);
    settings->setValue(QStringLiteral("Settings/First"), 1);
}
