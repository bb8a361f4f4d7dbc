#pragma once
// Where the control panel pane goes: docked on the right of the main window,
// or floating on the second screen (the dual-monitor layout). Pure functions
// of the screens, the dual-monitor flag and whether the serial key panel is
// on; the frame carries their results out.
#include <QList>
#include <QRect>

#include <optional>

enum class PanePlacement {
    Docked,
    FloatingOnSecondScreen,
    // The key-panel variant: the plug-in sits on the second screen by
    // itself, the pane is minimised and hidden.
    HiddenForKeyPanel,
};

struct PaneLayout {
    bool dualMonitor = false;
    PanePlacement placement = PanePlacement::Docked;
    // The "DualMonitor" setting to store, when it changes.
    std::optional<bool> storeDualMonitor;
    bool operator==(const PaneLayout&) const = default;
};

// At start: the stored flag decides, but only with a second screen.
PaneLayout StartupPaneLayout(bool serialKeyPanel, int screenCount, bool storedDualMonitor);
// The dual-monitor command.
PaneLayout ToggledPaneLayout(bool serialKeyPanel, int screenCount, bool dualMonitor);
// A screen added, removed or made primary: a floating pane comes home.
// Nothing when the pane is docked.
std::optional<PaneLayout> PaneLayoutAfterDisplayChange(bool dualMonitor);

// The floating pane's rectangle on the first screen that is not the primary
// one: as wide as the plug-in's system window, as high as that screen's
// available area. Empty with only one screen.
QRect SecondScreenPaneRect(const QList<QRect>& screens, const QList<QRect>& availableAreas, int primaryIndex,
                           int systemWindowWidth);
