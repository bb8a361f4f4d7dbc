#pragma once
// What the frame's commands call in parts of the shell that connect
// themselves to the frame: the scene's measuring and instant-machining modes
// with the time report, the magazine's picked tools, and the control panel
// host (plug-in entries, program import and export). An empty hook
// makes its command do nothing (logged).
#include "loading/loader_tasks.h"

#include <functional>

struct SceneModeHooks {
    std::function<void(int face, int commandId)> enterMeasureMode;
    std::function<void()> returnToNormalMode;
    std::function<void(LoaderThreads& threads)> runInstantMachining;
    std::function<void()> exportTimeReport;
};

struct MagazineHooks {
    // The picked tool, or every tool, back from the magazine to the library.
    std::function<bool(bool all)> removePickedTool;
    std::function<void()> refreshMagazineDialog;
};

struct PanelHostHooks {
    std::function<void()> importProgram;
    std::function<void()> exportProgram;
    // The plug-in entry index to switch to.
    std::function<void(int entry)> switchToEntry;
    // The entry in use, -1 when none.
    std::function<int()> currentEntry;
    std::function<int()> entryCount;
    // Whether the serial key panel is enabled.
    std::function<bool()> serialKeyPanel;
    // With the key panel: the plug-in's windows into the second-monitor
    // window (true) or back into the pane (false).
    std::function<void(bool secondMonitor)> placePlugin;
};
