#pragma once
// Connects the panel host to the main frame: its menu on the command bar,
// its view in the pane, the frame's keys, the plug-in entry commands and
// program import and export. panel outlives neither the frame nor its
// connection: disconnect before destroying it.
class CCNCPanel;
class CMainFrame;

void ConnectPanelHost(CMainFrame& frame, CCNCPanel& panel);
void DisconnectPanelHost(CMainFrame& frame);
