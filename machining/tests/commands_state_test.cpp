// The command state table: which commands each mode of the scene allows.
#include "frame/command_ids.h"
#include "frame/command_state.h"

#include <gtest/gtest.h>

namespace {

struct ModeCase {
    const char* name;
    ShellState state;
};

ShellState Instant() {
    ShellState state;
    state.instantMode = true;
    return state;
}
ShellState Measuring() {
    ShellState state;
    state.measuring = true;
    return state;
}

}  // namespace

// A default ShellState stands for normal mode. Each command is tried in three states, so a row
// also pins where the command must be off: kExportReport, for instance, is on in instant mode and
// off in the other two.
TEST(commands_state, SpecialModesAllowOnlyTheirOwnCommands) {
    struct Row {
        int id;
        bool normal, instant, measuring;
    };
    const Row rows[] = {
        {cmd::kInstantMachining, true, false, false}, {cmd::kStockOptions, true, false, false},
        {cmd::kClampOptions, true, false, false},     {cmd::kExportReport, false, true, false},
        {cmd::kQuitInstant, false, true, false},      {cmd::kQuitMeasure, false, false, true},
        // Neither mode touches the others.
        {cmd::kMeasureCancelPoint, true, true, true}, {cmd::kWatchVariables, true, true, true},
        {cmd::kLoadStock, true, true, true},
    };
    for (const Row& row : rows) {
        // EXPECT lets the loop go on after a failure, so the id and the mode are streamed to tell
        // which of the 27 checks failed.
        EXPECT_EQ(CommandStateOf(row.id, ShellState{}).enabled, row.normal) << row.id << " normal";
        EXPECT_EQ(CommandStateOf(row.id, Instant()).enabled, row.instant) << row.id << " instant";
        EXPECT_EQ(CommandStateOf(row.id, Measuring()).enabled, row.measuring) << row.id << " measuring";
    }
}

TEST(commands_state, LocateIsOffWhileRunningHeldOrInMem) {
    // Only the last of the four gets the measuring state. The other three start as default states
    // and differ from it by one flag each, so every flag must switch the command off by itself.
    ShellState running, held, mem, measuring = Measuring();
    running.autoRun = true;
    held.feedHold = true;
    mem.memMode = true;
    EXPECT_TRUE(CommandStateOf(cmd::kLocate, ShellState{}).enabled);
    EXPECT_TRUE(CommandStateOf(cmd::kLocate, measuring).enabled);
    for (const ShellState& state : {running, held, mem}) EXPECT_FALSE(CommandStateOf(cmd::kLocate, state).enabled);
}

TEST(commands_state, FaceCommandsAreOffInInstantModeAndCheckedWhenMeasured) {
    ShellState measuringLeft = Measuring();
    // The second face is the measured one, so a check mark that sticks to the first id, or to all
    // of them, fails below.
    measuringLeft.measuringCommand = cmd::kMeasureTop + 1;
    // The loop relies on the face ids being consecutive from kMeasureTop to kMeasureBack.
    for (int id = cmd::kMeasureTop; id <= cmd::kMeasureBack; ++id) {
        EXPECT_FALSE(CommandStateOf(id, Instant()).enabled) << id;
        EXPECT_TRUE(CommandStateOf(id, ShellState{}).enabled) << id;
        const CommandState state = CommandStateOf(id, measuringLeft);
        EXPECT_TRUE(state.enabled) << id;
        EXPECT_EQ(state.checked, id == cmd::kMeasureTop + 1) << id;
    }
}

TEST(commands_state, PanelDualMonitorAndPluginEntryMarks) {
    // One state is altered step by step through this test, so later checks also see the earlier
    // changes. With the defaults the dual-monitor command is off; it becomes enabled and checked
    // once there are two screens and the layout is on, without a radio mark.
    ShellState state;
    EXPECT_EQ(CommandStateOf(cmd::kDualMonitor, state), (CommandState{false, false, false}));
    state.screenCount = 2;
    state.dualMonitor = true;
    EXPECT_EQ(CommandStateOf(cmd::kDualMonitor, state), (CommandState{true, true, false}));
    EXPECT_FALSE(CommandStateOf(cmd::kShowPanel, state).radio);
    state.panelShown = true;
    EXPECT_TRUE(CommandStateOf(cmd::kShowPanel, state).radio);
    EXPECT_FALSE(CommandStateOf(cmd::kOptions, state).checked || CommandStateOf(cmd::kOptions, state).radio);
    // The second entry is the current one. The first loses only its mark and stays enabled, so the
    // user can still switch to it.
    state.currentPluginCommand = cmd::kFirstPluginEntry + 1;
    EXPECT_TRUE(CommandStateOf(cmd::kFirstPluginEntry + 1, state).radio);
    EXPECT_FALSE(CommandStateOf(cmd::kFirstPluginEntry, state).radio);
    EXPECT_TRUE(CommandStateOf(cmd::kFirstPluginEntry, state).enabled);
}
