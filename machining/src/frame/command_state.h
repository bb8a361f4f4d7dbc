#pragma once
// Whether a command can be chosen and which mark it shows, as one pure
// function of the shell's state. The frame applies it to a menu's items when
// the menu opens and to the bar on an idle timer.

struct ShellState {
    bool instantMode = false;   // the controller replays a program at once
    bool measuring = false;     // the controller is in measuring mode
    bool autoRun = false;
    bool feedHold = false;
    bool memMode = false;       // the operating mode is MEM
    int measuringCommand = -1;  // the face command being measured, -1 when none
    bool panelShown = false;    // the pane is visible or the serial key panel is on
    int screenCount = 1;
    bool dualMonitor = false;
    int currentPluginCommand = -1;  // the plug-in entry in use, as its command id
};

struct CommandState {
    bool enabled = true;
    bool checked = false;  // a check mark
    bool radio = false;    // a radio mark
    bool operator==(const CommandState&) const = default;
};

CommandState CommandStateOf(int id, const ShellState& state);
