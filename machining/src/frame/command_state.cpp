/*
 * Maps a command id and the shell's state to enabled and mark flags. Ids with their own rule
 * return from the switch; the face commands are handled as a range, and the rest stay enabled.
 */
#include "frame/command_state.h"

#include "frame/command_ids.h"

CommandState CommandStateOf(int id, const ShellState& s) {
    CommandState result;
    const bool specialMode = s.instantMode || s.measuring;
    switch (id) {
        case cmd::kShowPanel: result.radio = s.panelShown; return result;
        case cmd::kDualMonitor:
            result.enabled = s.screenCount > 1;
            result.checked = s.dualMonitor;
            return result;
        case cmd::kInstantMachining:
        case cmd::kStockOptions:
        case cmd::kClampOptions: result.enabled = !specialMode; return result;
        case cmd::kExportReport:
        case cmd::kQuitInstant: result.enabled = s.instantMode; return result;
        case cmd::kQuitMeasure: result.enabled = s.measuring; return result;
        case cmd::kLocate: result.enabled = !(s.autoRun || s.feedHold || s.memMode); return result;
        default: break;
    }
    // Ids 5011 to 5015. They also lie inside the plug-in range tested below, so returning here
    // keeps the radio mark off them.
    if (id >= cmd::kMeasureTop && id <= cmd::kMeasureBack) {
        result.enabled = !s.instantMode;
        result.checked = id == s.measuringCommand;
        return result;
    }
    // Every other command, the plug-in entries among them: enabled; the
    // entry in use carries the radio mark.
    if (id >= cmd::kFirstPluginEntry && id <= cmd::kLastCommand && id == s.currentPluginCommand) result.radio = true;
    return result;
}
