/*
 * Fixes at compile time the set of names that the export checks compare the library with. The list
 * is a constexpr array of string views over literals, so nothing is built at start-up and an
 * including program has nothing to initialise or free. One test walks the array and looks up each
 * name in the loaded library; another copies it into a sorted set and takes the differences in
 * both directions against the library's symbol table. A static_assert after the list ties its
 * length to a written count, so the names and the count have to be changed together.
 */
#pragma once
// Every export of the controller library's flat interface, each name once,
// in the groups of con.h. The library must export exactly these "con"
// names: no more (an internal function leaking out) and no fewer (a missing
// or mangled export).
#include <array>
#include <string_view>

// to_array counts the initialisers itself, and the element type is spelled out so that the
// literals become string views and not char pointers; std::array then deduces its length from the
// result. inline lets several test sources include the header and still share one object. The
// order of the names has no effect on the checks, but the spelling does: symbol lookup compares
// byte for byte, so forms such as conSysDelteEdit and conTurretCreat have to stay exactly as the
// interface declares them. Tidying one here would make a working export count as missing and, in
// the comparison both ways, its real name count as extra.
inline constexpr std::array kControllerExportNames = std::to_array<std::string_view>({
    // Life cycle and host links
    "conInitializeController", "conUninitializeController", "conGetController", "conSetController",
    "conQuitControllerThreads", "conSetMutex", "conSetCallBackRedraw", "conSetCallBackSoundCtrl",
    "conSetCallBackSoundVol", "conSetCallBackCoolant", "conSetCallBackChips", "conSetCallBackMSDirection",
    "conSetSystemHwnd", "conSetControlHwnd", "conGetSysHwnd", "conSystemReady", "conFree", "conIniReadInt",
    "conIniWriteInt", "conIniIsNeedShowBody", "conGetMachineParams", "conSwitchSystem", "conSetSystem",
    "conInitPos", "conResetControlParam", "conResetCodeParam", "conSetNeedSpecialRefreshPos",
    "conSetAsCurCode", "conReturn2MacZero", "conReturn2ProgRef",
    // State queries
    "conIsPowerOn", "conIsEStop", "conIsOverTravel", "conIsFeedrate0", "conIsMSRotating", "conIsToolChanging",
    "conIsAutoRun", "conIsFeedHold", "conIsSbk", "conIsSkip", "conIsM01", "conIsM00Stop", "conIsLatheLock",
    "conIsDry", "conIsWater", "conIsZal", "conIsMstLock", "conIsPrgLock", "conIsRapid", "conHasAlarms",
    "conGetDoorState", "conGetCurAxis", "conGetSpRate", "conGetRapidRate", "conGetFeedRate",
    "conIsInstantMode", "conCmpPosDisplayMode", "conGetAlarmInfo",
    // Operator keys and switches
    "conOnPowerOnControllor", "conEmergencyStop", "conOnReset", "conOnCycStart", "conOnCycStop",
    "conOnFeedHold", "conOnOpenDoor", "conOnTravelAxis", "conStopTravelAxis", "conOnRotateMainSpindle",
    "conOnChangeTool", "conOnRotateTurretCW", "conOnRotateTurretCCW", "conLocate", "conSbk", "conM00Stop",
    "conM01Stop", "conLatheLock", "conZal", "conMstLock", "conPrgLock", "conSkip", "conDry", "conWater",
    "conSetRapid", "conIn_EnableRapid", "conSetCurAxis",
    // Overrides, increments and speeds
    "conSel_X1", "conSel_X10", "conSel_X100", "conSel_X1000", "conSel_F0", "conSel_25P", "conSel_50P",
    "conSel_100P", "conSetRapidRate", "conRapidRateChange", "conSetFeedrate", "conSetSpRate",
    "conSetSpindleV", "conSetAVMainSpindle",
    // Handwheel
    "conOnJogAxisByHnd", "conOnSelIncRate", "conOnSelAxis",
    // Position readouts, offsets and work coordinates
    "conUpdatePos", "conUpdatePosDef", "conSetPosDisplayMode", "conSetRelPos", "conCInputOffsetValue",
    "conSetOffsetValue", "conSysGetWorkcoord", "conSysSetOffsetValue", "conSysAddOffsetValue",
    "conSysGetOffsetValue", "conInputWorkCoord", "conSetWorkCoord", "conSetInstantTraceCncCode",
    // Machine parts, assemblies and vise
    "conAddAssembly", "conSetRelative", "conNewPart", "conAddSubPart", "conAddPart", "conAddPart2",
    "conAddClampBase", "conAddClampPart", "conAddClampPackage", "conClampWidth", "conClampClear",
    "conClampTrans", "conClampPlace", "conClampLoad",
    // Controller set-up, frame update and drawing
    "conInitCtrlData", "conSetDevice", "conOnFrameMove", "conOnFrameMoveWP", "conOnFrameMoveTrace",
    "conTurretOnFrameMove", "conOnRender", "conWPRender", "conOnLostDevice", "conOnResetDevice",
    "conOnResize", "conSetShowTrace", "conOnClearBuffer", "conGetTimeReport", "conSet3DMatrix",
    "conOnRender2D", "conInitRelPos", "conRenderInWireframe", "conWPRenderInSectionSolid",
    "conWPRenderInSectionWire", "conWPRenderInWireFrame", "conWPTurnaround", "conWPPostResize",
    "conIsShowIn2D", "conSetShowIn2D",
    // Stock
    "conWPSetWPColor", "conWPSetSupportedIndex", "conWPReset", "conWPReset2", "conWPSet", "conWPIsContact",
    "conWriteWP", "conReadWP", "conWPIsDisplayTypeOf", "conWPCheckIntersectTri", "conWPMeasureCancelPT",
    "conWPSelMeasurePanel", "conWPGetMeasurePanel", "conWPGetMeasureInfo", "conQuitMeasure",
    "conIsMeasureMode",
    // Tool magazine
    "conTurretCreat", "conTurretDestroy", "conSetTurret", "conTurretGetInstance", "conGetTurretStationCount",
    "conTurretGetToolCount", "conTurretGetPocketMatrix", "conTurretGetMeshPocket", "conTurretSetMesh",
    "conTurretSetMatrix", "conTurretSetMaterial", "conTurretSetHLMaterial", "conTurretInitToolStationMesh",
    "conTurretToolReady", "conTurretSetHighlightTool", "conTurretSetNearestHolderIndex",
    "conTurretGetNearestHolderIndex", "conTurretSetNearestHighlightTool", "conTurretGetToolNum",
    "conTurretHasToolAtPocket", "conTurretSetMouseOnPocket", "conTurretIsMouseOnPart",
    "conTurretIfReadyForRemoveTool", "conTurretIfReadyForRemoveAllTools", "conTurretGetToolTip",
    "conTurretGetMSTLHeight", "conTurretGetToolInfo2", "conTurretPickTool", "conAddTool", "conPutToolNoMesh",
    "conPutTool2", "conPutTool", "conRemoveTool", "conWriteTool", "conReadTool",
    // Tool library
    "conToolCreateToolMag", "conToolGetToolCount", "conToolGetToolInfo", "conToolModifyTool",
    "conToolSetStationNo", "conToolDelTool", "conToolAppendTool", "conToolMagTypeCount",
    "conToolMagGetToolTypeText",
    // System controller life cycle, mode, language and paths
    "conSysInitializeSysController", "conSysUninitializeSysController", "conSysGetSysController",
    "conSysSetSysController", "conSysGetLanguage", "conSysGetLanguageCode", "conSysModeSelect",
    "conSysModeSelectForButton", "conSysModeCmp", "conSysGetModeString", "conSysLoadLanString",
    "conSysLoadLanString2", "conSysGetProgPath", "conSysGetCurSysPath", "conCopySysData", "conSysOpenHelp",
    // Configuration and folder information
    "conSysWriteConfig", "conSysReadConfig", "conSysReadContact", "conSysWriteFolderInfo",
    "conSysReadFolderInfo",
    // NC program files, folders and the program-number list
    "conSysSetCurFolder", "conSysReadPrgNameFile", "conSysWritePrgNameFile", "conSysGetCncSize",
    "conSysGetCncNum", "conSysGetNextPrgName", "conSysGetPrevPrgName", "conSysFindCncIndex", "conSysFindCNC",
    "conSysFindPrgNo", "conSysFindCNC2", "conSysPushBackCncNum", "conSysSortCncNum", "conSysDelCncNumInArray",
    "conSysDelCncNumInArrayByIndex", "conSysGetLastOpenedCNC", "conSysSetLastOpenedCNC",
    "conSysIsValidPrgName", "conSysGetCncCharLength", "conSysDeleteCNCFile", "conSysCreatCode",
    "conSysCreatCodeForChar", "conSysWriteFile", "conSysWriteFileForChar", "conSysOpenNCForFormattedStr",
    "conSysDirectOpenNCForFormattedStr", "conSysOpenFile", "conSysOpenNCForChar", "conSysOpenFileForChar",
    "conSysAnalysis", "conSysSetStartLine",
    // Program buffers and editing
    "conSysGetCode", "conSysClearKeys", "conBufferReset", "conBufferLineCount", "conBufferColCount",
    "conBufferItemStr", "conSysGetNNum", "conSysInsertEdit", "conSysReplaceEdit", "conSysDelteEdit",
    "conGetCodeArray", "conGetCodeTip", "conGetCodeFmt",
    // Instant analysis, variable watch and stubs
    "conSysInstantTracedCncCode", "conSysInstantAnalysis", "conWatchVariables", "conSysGetTools",
    "conSysSaveTools",
});

// Guards against edits that still compile. Adjacent string literals are joined by the language, so
// a comma lost between two names turns them into one long name and the size drops from 284 to 283,
// which stops the build here instead of producing a puzzling lookup failure later. The figure
// counts entries, not distinct names: a name pasted in twice raises it to 285, while the set built
// from this list in the symbol comparison would silently fold the pair into one. Adding or
// removing an export therefore means changing the list and this number in the same edit.
static_assert(kControllerExportNames.size() == 284);
