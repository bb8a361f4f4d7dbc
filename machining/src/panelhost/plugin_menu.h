#pragma once
// The menu of panel plug-ins: every control family, its variants and their
// operator-panel types, built by asking each plug-in of the folder for its
// descriptor. Each entry that can be chosen carries its command id
// (cmd::kFirstPluginEntry + its index in the entry list) as the QAction's data.
#include "frame/command_ids.h"
#include "panelhost/plugin_library.h"

#include <filesystem>
#include <string>
#include <vector>

class ControllerLink;
class QMenu;

struct PluginEntry {
    std::string file;
    int panel = 0;  // operator-panel type, 0 for a variant without one
    unsigned char variant = 0;
};

// Binds every plug-in of folder in turn (skipping those that cannot be
// bound), fills top with its entries and returns them in id order; then has
// the controller copy the data of each control family found, once each.
// The last plug-in bound stays bound in library.
std::vector<PluginEntry> EnumeratePlugins(const std::filesystem::path& folder, PanelLampCallback lamp,
                                          ControllerLink& controller, PluginLibrary& library, QMenu& top);

// The index of the entry for (file, variant, panel); when the plug-in did
// not offer it, the index of file's first entry; -1 when file has none.
int FindPluginEntry(const std::vector<PluginEntry>& entries, const std::string& file, int variant, int panel);
