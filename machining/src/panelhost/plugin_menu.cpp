/*
 * Binds the plug-ins one after another, asks each for its descriptor and turns that into submenus,
 * actions and a parallel list of entries. An action and its entry are tied only by position, so
 * the list must not be reordered or thinned once the menu exists. Since each Bind unloads the
 * plug-in before it, everything kept is copied into strings and plain values first.
 */
#include "panelhost/plugin_menu.h"

#include "controller/controller_link.h"
#include "panelhost/plugin_folder.h"

#include <QAction>
#include <QMenu>

#include <iterator>
#include <map>
#include <memory>

namespace {

// Stops at capacity, since a name that fills its whole array has no terminator.
QString MenuText(const wchar_t* text, std::size_t capacity) {
    std::size_t length = 0;
    while (length < capacity && text[length] != L'\0') ++length;
    return QString::fromWCharArray(text, static_cast<qsizetype>(length));
}

void AddEntry(QMenu& menu, const QString& text, std::vector<PluginEntry>& entries, PluginEntry entry) {
    QAction* action = menu.addAction(text);
    // The size is taken before the entry is added, so it equals the entry's index: the first
    // action gets cmd::kFirstPluginEntry + 0.
    action->setData(cmd::kFirstPluginEntry + static_cast<int>(entries.size()));
    entries.push_back(std::move(entry));
}

}  // namespace

std::vector<PluginEntry> EnumeratePlugins(const std::filesystem::path& folder, PanelLampCallback lamp,
                                          ControllerLink& controller, PluginLibrary& library, QMenu& top) {
    std::vector<PluginEntry> entries;
    std::map<QString, QMenu*> controlMenus;
    std::vector<std::wstring> controlNames;
    for (const std::string& file : PluginFilesIn(folder)) {
        if (!library.Bind(folder / file)) continue;
        const SysExports& sys = library.Sys();
        sys.pc2vmc(lamp);
        // Cleared first, so a plug-in that fills in nothing yields no variants rather than stray
        // values.
        SysPluginInfo info{};
        sys.setMachineControllorInstance(nullptr, nullptr);
        sys.plugin(&info);
        // The plug-in allocated the variants; the host frees them.
        const std::unique_ptr<SysVariantInfo[]> variants(info.variants);
        const QString controlName = MenuText(info.name, std::size(info.name));
        // A reference into the map, so the menu made below is stored for later files. Plug-ins
        // with the same control name share one submenu, and the name is listed once.
        QMenu*& controlMenu = controlMenus[controlName];
        if (controlMenu == nullptr) {
            controlMenu = top.addMenu(controlName);
            controlNames.push_back(controlName.toStdWString());
        }
        for (int v = 0; variants && v < info.count; ++v) {
            const SysVariantInfo& variant = variants[v];
            const QString variantName = MenuText(variant.name, std::size(variant.name));
            // A variant without panel types is itself the action, with panel 0. One with 3 types
            // becomes a submenu with the actions 1, 2 and 3, whose entries hold the same numbers
            // as panel.
            if (variant.panelTypes == 0) {
                AddEntry(*controlMenu, variantName, entries, {file, 0, variant.index});
                continue;
            }
            QMenu* variantMenu = controlMenu->addMenu(variantName);
            for (int p = 1; p <= variant.panelTypes; ++p)
                AddEntry(*variantMenu, QString::number(p), entries, {file, p, variant.index});
        }
    }
    if (!controlNames.empty()) controller.CopySysData(controlNames);
    return entries;
}

int FindPluginEntry(const std::vector<PluginEntry>& entries, const std::string& file, int variant, int panel) {
    int first = -1;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const PluginEntry& entry = entries[i];
        if (entry.file != file) continue;
        // Remembers the fallback while the search goes on: if file has entries 3 to 5 and none
        // matches variant and panel, the result is 3.
        if (first < 0) first = static_cast<int>(i);
        if (entry.variant == variant && entry.panel == panel) return static_cast<int>(i);
    }
    return first;
}
