/*
 * Decides the pane's placement from plain values and touches no window or setting itself.
 * Two-screen layouts need a screen count above one; the key-panel results leave the stored flag
 * alone, while the ordinary toggle and a display change also say what to store.
 */
#include "frame/pane_placement.h"

PaneLayout StartupPaneLayout(bool serialKeyPanel, int screenCount, bool storedDualMonitor) {
    const bool secondScreen = screenCount > 1;
    if (serialKeyPanel && secondScreen) return {true, PanePlacement::HiddenForKeyPanel, std::nullopt};
    if (storedDualMonitor && secondScreen) return {true, PanePlacement::FloatingOnSecondScreen, std::nullopt};
    return {false, PanePlacement::Docked, std::nullopt};
}

PaneLayout ToggledPaneLayout(bool serialKeyPanel, int screenCount, bool dualMonitor) {
    const bool secondScreen = screenCount > 1;
    if (serialKeyPanel && secondScreen) {
        if (dualMonitor) return {false, PanePlacement::Docked, std::nullopt};
        return {true, PanePlacement::HiddenForKeyPanel, std::nullopt};
    }
    // Storing false even without a second screen keeps the next start docked.
    if (dualMonitor || !secondScreen) return {false, PanePlacement::Docked, false};
    return {true, PanePlacement::FloatingOnSecondScreen, true};
}

std::optional<PaneLayout> PaneLayoutAfterDisplayChange(bool dualMonitor) {
    if (!dualMonitor) return std::nullopt;
    return PaneLayout{false, PanePlacement::Docked, false};
}

QRect SecondScreenPaneRect(const QList<QRect>& screens, const QList<QRect>& availableAreas, int primaryIndex,
                           int systemWindowWidth) {
    for (qsizetype i = 0; i < screens.size(); ++i) {
        if (i == primaryIndex) continue;
        // A missing available area falls back to the whole screen, so the height is still usable.
        const QRect area = i < availableAreas.size() ? availableAreas[i] : screens[i];
        return QRect(screens[i].left(), screens[i].top(), systemWindowWidth, area.height());
    }
    return {};
}
