/*
 * Wires the frame's menu, keys and hooks to the panel through lambdas that hold references to both
 * objects. Disconnecting takes all of these back, and has to happen while the frame still exists.
 */
#include "panelhost/frame_connection.h"

#include "frame/main_frame.h"
#include "panelhost/cnc_panel.h"
#include "panelhost/cnc_panel_4vmc.h"
#include "panelhost/ex_scroll_view.h"

void ConnectPanelHost(CMainFrame& frame, CCNCPanel& panel) {
    frame.SetPluginMenu(panel.Menu());
    frame.SetKeySink([&panel](const QKeyEvent& event) { panel.OnKey(event); });
    PanelHostHooks& hooks = frame.panelHost;
    hooks.importProgram = [&panel] { panel.ImportProgram(); };
    hooks.exportProgram = [&panel] { panel.ExportProgram(); };
    hooks.switchToEntry = [&panel](int entry) { panel.SelectEntry(entry); };
    hooks.currentEntry = [&panel] { return panel.CurrentEntry(); };
    hooks.entryCount = [&panel] { return static_cast<int>(panel.Entries().size()); };
    hooks.serialKeyPanel = [&panel] { return panel.KeyPanelEnabled(); };
    hooks.placePlugin = [&frame, &panel](bool secondMonitor) {
        if (secondMonitor) {
            panel.MoveToSecondMonitor();
            // The window is created by the move, so it can be fetched only afterwards.
            frame.WatchSecondMonitorWindow(panel.SecondMonitorWindow());
        } else if (CExScrollView* view = panel.MoveIntoPane()) {
            // MoveIntoPane returns null when the plug-in is in the pane already, and the frame
            // then keeps its present view. A new view has no parent yet, so it is handed over at
            // once.
            frame.SetPanelWidget(view);
        }
    };
    // Started on the second screen: its keys are the frame's too.
    frame.WatchSecondMonitorWindow(panel.SecondMonitorWindow());
}

// Assigning an empty hooks object drops every lambda that refers to the panel.
void DisconnectPanelHost(CMainFrame& frame) {
    frame.SetPluginMenu(nullptr);
    frame.SetKeySink({});
    frame.panelHost = PanelHostHooks{};
}
