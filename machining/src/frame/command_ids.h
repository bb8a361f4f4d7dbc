#pragma once
// The main frame's command ids. Every menu item, bar button and status pane
// carries one of these; CMainFrame::OnCommand routes them all.

namespace cmd {

constexpr int kContactHost = 153;
constexpr int kContactMail = 154;
constexpr int kExportProgram = 161;
constexpr int kHelp = 163;
constexpr int kImportProgram = 164;
constexpr int kShowPanel = 165;
constexpr int kOptions = 166;
constexpr int kDualMonitor = 167;
constexpr int kCheckForUpdate = 168;
constexpr int kSaveStock = 178;
constexpr int kLoadStock = 179;
constexpr int kLoadTools = 180;
constexpr int kSaveTools = 181;

// The plug-in menu's entries: kFirstPluginEntry + the entry's index.
constexpr int kFirstPluginEntry = 3000;
// The last id a command of the frame may have.
constexpr int kLastCommand = 61439;

constexpr int kInstantMachining = 4990;
constexpr int kExportReport = 4991;
constexpr int kQuitMeasure = 4992;
constexpr int kQuitInstant = 4993;
constexpr int kStockOptions = 4994;
constexpr int kClampOptions = 4995;
constexpr int kRemovePickedTool = 5001;
constexpr int kRemoveAllTools = 5002;
constexpr int kViewFront = 5003;
constexpr int kViewSide = 5004;
constexpr int kViewTop = 5005;
constexpr int kShowHideBody = 5006;
constexpr int kLocate = 5007;
constexpr int kDoor = 5009;
// The stock faces to measure: top, left, right, front, back.
constexpr int kMeasureTop = 5011;
constexpr int kMeasureBack = 5015;
constexpr int kMeasureCancelPoint = 5016;
constexpr int kMeasureRemovePoints = 5017;
constexpr int kWatchVariables = 5018;

// The framework's exit.
constexpr int kExit = 57665;

}  // namespace cmd
