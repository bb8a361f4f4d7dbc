#pragma once
// The controller library's flat interface: every "con" export, unmangled,
// grouped as machine operation, machine model and stock, system controller.
//
// Callers: the main program, the panel plug-ins and the options dialogs, on
// their UI threads (the frame-update and render exports on the redraw
// thread). Two singletons back the interface: the system controller
// (conSysInitializeSysController, first) and the machine controller
// (conInitializeController). An export whose singleton does not exist does
// nothing and returns its neutral value (0, false, null, an empty text).
//
// Booleans are one byte (unsigned char), 1 true and 0 false.
//
// Texts are wide, zero-terminated. A returned text belongs to the library and
// stays valid until the next call of the same export. Texts that arrive as
// parameters of the position and run-time notifications are given back with
// conFree by the window that received them.
#include <controllor/machine_params.h>
#include <controllor/tool_info.h>
#include <engine/d3dx_types.h>
#include <engine/render_types.h>
#include <platform/sync.h>
#include <platform/wintypes.h>

#include <cstdint>

#define CONTROLLOR_API __attribute__((visibility("default")))

class CMachineControllor;
class CMachinePart;
class CMachineTurret;
class CSystemController;
class CToolMag;
class DrawSink;
class ModelMesh;
class ProgressiveMesh;
class RenderDevice;

// Host callbacks; each may run on any of the controller's threads.
using RedrawCallback = int (*)(double elapsedSeconds);
using SoundCtrlCallback = void (*)(unsigned char kind, int on);
using SoundVolCallback = void (*)(unsigned char kind, int volume);  // hundredths of a dB, 0 loudest
using CoolantCallback = void (*)(int on);
using ChipsCallback = void (*)(int on);
using MSDirectionCallback = void (*)(unsigned char* spindleState);  // pointer valid during the call

// The engine mutex as the host hands it over: the address of its handle.
using EngineMutexHandle = platform::RecursiveMutex*;

extern "C" {

// ===== Machine operation =====

// ---- Life cycle and host links ----
// The machine controller singleton; interfaceVersion must point to 0xF0F0F0F0.
CONTROLLOR_API int conInitializeController(int* interfaceVersion);
CONTROLLOR_API void conUninitializeController();
CONTROLLOR_API CMachineControllor* conGetController();
// The library owns every controller it holds: the replaced one stays alive
// until the library unloads (a caller may still hold it).
CONTROLLOR_API CMachineControllor* conSetController(CMachineControllor* controller);
// Host links and posted texts.
CONTROLLOR_API void conSetSystemHwnd(HWND window);
CONTROLLOR_API void conSetControlHwnd(HWND window);
CONTROLLOR_API HWND conGetSysHwnd();
CONTROLLOR_API void conSetMutex(EngineMutexHandle* mutex);
CONTROLLOR_API void conSetCallBackRedraw(RedrawCallback callback);
CONTROLLOR_API void conSetCallBackSoundCtrl(SoundCtrlCallback callback);
CONTROLLOR_API void conSetCallBackSoundVol(SoundVolCallback callback);
CONTROLLOR_API void conSetCallBackCoolant(CoolantCallback callback);
CONTROLLOR_API void conSetCallBackChips(ChipsCallback callback);
CONTROLLOR_API void conSetCallBackMSDirection(MSDirectionCallback callback);
// Gives back a text received as a notification parameter; any other pointer
// is ignored.
CONTROLLOR_API void conFree(wchar_t* text);
// Sends the system-ready notice to the system window and returns its answer.
CONTROLLOR_API LRESULT conSystemReady();
// Ends every worker thread (a held run wakes and ends), forgets the host
// windows, clears the trace, shuts the interpreter down and frees the posted
// texts whose window is gone. Call it before conUninitializeController, with
// the redraw thread stopped.
CONTROLLOR_API void conQuitControllerThreads();
// Under the engine mutex: the interpreter's rule files, then its data of the
// control folder (relative to the data folder); no current program folder.
CONTROLLOR_API void conSwitchSystem(const wchar_t* controlFolder, const wchar_t* ruleFile,
                                    const wchar_t* macroRuleFile);
// The interpreter's active part zero becomes the work zero of X, Y and Z;
// every display is posted again.
CONTROLLOR_API void conInitPos();
// Power-off defaults of the control panel.
CONTROLLOR_API void conResetControlParam();
// Kept for the callers; they do nothing (the two returns are always 0).
CONTROLLOR_API void conResetCodeParam(void* ignored);
CONTROLLOR_API void conSetNeedSpecialRefreshPos();
CONTROLLOR_API void conSetAsCurCode(void* ignored1, void* ignored2);
CONTROLLOR_API unsigned char conReturn2MacZero(int ignored);
CONTROLLOR_API unsigned char conReturn2ProgRef(int ignored);

// ---- State queries ----
// Each reads one value and changes nothing.
CONTROLLOR_API int conIsPowerOn();
CONTROLLOR_API int conIsEStop();
// An axis holds an alarm code, or the door is open.
CONTROLLOR_API int conIsOverTravel();
CONTROLLOR_API int conIsFeedrate0();
CONTROLLOR_API int conIsMSRotating();
CONTROLLOR_API int conIsToolChanging();
CONTROLLOR_API unsigned char conIsAutoRun();
CONTROLLOR_API unsigned char conIsFeedHold();
CONTROLLOR_API unsigned char conIsSbk();
CONTROLLOR_API unsigned char conIsSkip();
CONTROLLOR_API unsigned char conIsM01();
CONTROLLOR_API unsigned char conIsM00Stop();
CONTROLLOR_API unsigned char conIsLatheLock();
CONTROLLOR_API unsigned char conIsDry();
CONTROLLOR_API unsigned char conIsWater();
CONTROLLOR_API unsigned char conIsZal();
CONTROLLOR_API unsigned char conIsMstLock();
CONTROLLOR_API unsigned char conIsPrgLock();
CONTROLLOR_API unsigned char conIsRapid();
CONTROLLOR_API unsigned char conHasAlarms();
CONTROLLOR_API unsigned char conGetDoorState();  // 1 closed, 0 open
CONTROLLOR_API unsigned char conGetCurAxis();    // 0 X, 1 Y, 2 Z, 255 none (also without a controller)
CONTROLLOR_API double conGetSpRate();            // overrides: 1.0 is 100 %
CONTROLLOR_API double conGetRapidRate();
CONTROLLOR_API double conGetFeedRate();
CONTROLLOR_API unsigned char conIsInstantMode();
CONTROLLOR_API unsigned char conCmpPosDisplayMode(int mode);
// The alarm text of the first axis holding an alarm code; in MEM or MDI with
// the door open the door's alarm text. Otherwise the buffer is unchanged.
CONTROLLOR_API void conGetAlarmInfo(wchar_t* buffer, int capacity);

// ---- Operator keys and switches ----
// A key refused by its preconditions (power, emergency stop, mode) does
// nothing. Toggles return the new state; unpowered they return 0 and leave
// the switch.
CONTROLLOR_API void conOnPowerOnControllor(unsigned char on);
CONTROLLOR_API unsigned char conEmergencyStop();
CONTROLLOR_API void conOnReset();
CONTROLLOR_API void conOnOpenDoor();
// axis 0 X, 1 Y, 2 Z; direction 0 plus, 1 minus.
CONTROLLOR_API void conOnTravelAxis(unsigned char axis, unsigned char direction);
// 1 when the travel key is released.
CONTROLLOR_API void conStopTravelAxis(unsigned char stop);
// 0 stop, 1 clockwise, 2 counter-clockwise.
CONTROLLOR_API void conOnRotateMainSpindle(unsigned char state);
CONTROLLOR_API void conOnChangeTool();
CONTROLLOR_API void conOnRotateTurretCW();
CONTROLLOR_API void conOnRotateTurretCCW();
CONTROLLOR_API void conLocate();
CONTROLLOR_API unsigned char conSbk();
CONTROLLOR_API unsigned char conM00Stop();
CONTROLLOR_API unsigned char conM01Stop();
CONTROLLOR_API unsigned char conLatheLock();
CONTROLLOR_API unsigned char conZal();
CONTROLLOR_API unsigned char conMstLock();
CONTROLLOR_API unsigned char conPrgLock();  // also while unpowered
CONTROLLOR_API unsigned char conSkip();
CONTROLLOR_API unsigned char conDry();
CONTROLLOR_API unsigned char conWater();
CONTROLLOR_API void conSetRapid(unsigned char on);
CONTROLLOR_API unsigned char conIn_EnableRapid();
// 0 X, 1 Y, 2 Z, 255 none.
CONTROLLOR_API void conSetCurAxis(unsigned char axis);
// Cycle start: starts the automatic run of the program (MDI: the MDI text)
// with the loading dialog, or resumes a held run.
CONTROLLOR_API void conOnCycStart();
// Ends the run: axes, spindle and coolant stop, the trace is cleared.
CONTROLLOR_API void conOnCycStop();
// Holds a running program at its next step.
CONTROLLOR_API void conOnFeedHold();

// ---- Overrides, increments and speeds ----
// Overrides are fractions, 1.0 = 100 %.
CONTROLLOR_API void conSel_X1();
CONTROLLOR_API void conSel_X10();
CONTROLLOR_API void conSel_X100();
CONTROLLOR_API void conSel_X1000();
// False and unchanged unless powered with the rapid switch on.
CONTROLLOR_API unsigned char conSel_F0();
CONTROLLOR_API unsigned char conSel_25P();
CONTROLLOR_API unsigned char conSel_50P();
CONTROLLOR_API unsigned char conSel_100P();
// 1 when set; 0 and unchanged unless powered.
CONTROLLOR_API int conSetRapidRate(double fraction);
// One notch up (*up nonzero) or down.
CONTROLLOR_API void conRapidRateChange(unsigned char* up);
CONTROLLOR_API void conSetFeedrate(double* fraction);
CONTROLLOR_API unsigned char conSetSpRate(double* fraction);
CONTROLLOR_API void conSetSpindleV(double rpm);
CONTROLLOR_API void conSetAVMainSpindle(double rpm);

// ---- Handwheel ----
// panelStyle nonzero: the handwheel moves the selected axis in JOG and INC;
// zero: only in WHEEL.
CONTROLLOR_API void conSetSystem(unsigned char panelStyle);
// angle: the wheel's turn in radians since the last pulse (sign = direction).
CONTROLLOR_API void conOnJogAxisByHnd(float angle);
// Knob angles in radians; only the detents select.
CONTROLLOR_API void conOnSelIncRate(float angle);
CONTROLLOR_API void conOnSelAxis(float angle);

// ---- Position readouts, offsets and work coordinates ----
// Readout modes: 0 relative, 1 work, 2 machine, 5 all three. Rows and
// columns outside the interpreter's tables are refused: nothing is written,
// out values stay as they were, reads give 0.
CONTROLLOR_API void conUpdatePos(int mode);
CONTROLLOR_API void conUpdatePosDef();
CONTROLLOR_API void conSetPosDisplayMode(int mode);
CONTROLLOR_API void conSetRelPos(unsigned char* axis, double* value, unsigned char clear);
// out = the axis' relative position, written into the tool offset table.
CONTROLLOR_API void conCInputOffsetValue(int* axis, int* row, int* column, double* out);
CONTROLLOR_API void conSetOffsetValue(unsigned char axis, void* ignored1, void* ignored2, void* ignored3,
                                      void* ignored4);
CONTROLLOR_API double conSysGetWorkcoord(int* row, unsigned char* axis);
CONTROLLOR_API void conSysSetOffsetValue(int* row, int* column, double* value);
CONTROLLOR_API double conSysAddOffsetValue(int* row, int* column, double* delta);
CONTROLLOR_API double conSysGetOffsetValue(int* row, int* column);
// Sets (absolute) or adds to a work coordinate cell; then as conInitPos.
CONTROLLOR_API void conInputWorkCoord(int row, unsigned char axis, double value, double* out,
                                      unsigned char absolute);
// Measures a work offset: the axis' machine position minus value.
CONTROLLOR_API void conSetWorkCoord(int row, unsigned char axis, double value, double* out);
// Instant mode: programs are replayed without motion to estimate their time.
CONTROLLOR_API void conSetInstantTraceCncCode(unsigned char on);

// ===== Machine model, stock, tools and magazine =====

// ---- Stock display settings ----
// Colours are copied: the material's diffuse and specular, the highlight and
// the machined colour of the stock.
CONTROLLOR_API void conWPSetWPColor(const D3DMATERIAL9* material, const D3DCOLORVALUE* highlight,
                                    const D3DCOLORVALUE* machined);
// Whether the device takes 32-bit index buffers (stock files then store them).
CONTROLLOR_API void conWPSetSupportedIndex(unsigned char supported);

// ---- Machine parts, assemblies and vise ----
// Frames stay the scene's and are kept by pointer; corners are the part's
// bounding box as the scene gives it.
CONTROLLOR_API void conAddAssembly(int* id, float* slopeDegrees);
CONTROLLOR_API void conSetRelative(int* id, int* partIndex, D3DXVECTOR3* offset);
// A new part the caller owns until conAddPart2 (null when none could be made).
CONTROLLOR_API CMachinePart* conNewPart(D3DXMATRIX* frame, void* ignored, D3DXVECTOR3* cornerA,
                                        D3DXVECTOR3* cornerB, unsigned char noLift);
CONTROLLOR_API void conAddSubPart(CMachinePart* parent, D3DXMATRIX* frame, unsigned char* kind,
                                  D3DXVECTOR3* cornerA, D3DXVECTOR3* cornerB, unsigned char noLift);
CONTROLLOR_API void conAddPart(int* id, D3DXMATRIX* frame, unsigned char* kind, D3DXVECTOR3* cornerA,
                               D3DXVECTOR3* cornerB);
// Adds a copy of the part, then deletes it.
CONTROLLOR_API void conAddPart2(int* id, CMachinePart* part);
CONTROLLOR_API void conAddClampBase(D3DXMATRIX* frame, unsigned char* kind, D3DXVECTOR3* cornerA,
                                    D3DXVECTOR3* cornerB, unsigned char noLift);
CONTROLLOR_API void conAddClampPart(int* id, float* slopeDegrees);
CONTROLLOR_API void conAddClampPackage(int* jawId, D3DXMATRIX* frame, unsigned char* kind, D3DXVECTOR3* cornerA,
                                       D3DXVECTOR3* cornerB, unsigned char noLift);
CONTROLLOR_API double conClampWidth();
CONTROLLOR_API void conClampClear();
CONTROLLOR_API void conClampTrans(float* x, float* y, float* z);
CONTROLLOR_API void conClampPlace(int* index, float* value);
// Fits the jaws to the configured stock, then places the tool over it.
CONTROLLOR_API void conClampLoad();

// ---- Controller set-up, frame update and drawing ----
// Binds the controller to the scene: worker threads, axis drives, alarm texts.
CONTROLLOR_API void conInitCtrlData(RenderDevice* device, D3DXVECTOR3 worktableMax, D3DXVECTOR3 worktableMin,
                                    D3DXVECTOR3 spindleMax, D3DXVECTOR3 spindleMin);
CONTROLLOR_API void conSetDevice(RenderDevice* device);
// Per frame, on the redraw thread with the engine mutex held.
CONTROLLOR_API void conOnFrameMove(double* elapsedSeconds, D3DXMATRIX* world);
CONTROLLOR_API void conOnFrameMoveWP(double* ignored, D3DXMATRIX* world);
CONTROLLOR_API D3DXMATRIX* conOnFrameMoveTrace(D3DXMATRIX* world);
CONTROLLOR_API void conTurretOnFrameMove(double* ignored, D3DXMATRIX* world);
// Drawing goes through the model's draw sink (CMachineModel::GetDrawSink).
CONTROLLOR_API void conOnRender(DrawSink* sink);
CONTROLLOR_API void conWPRender(DrawSink* sink);
CONTROLLOR_API void conOnLostDevice();
CONTROLLOR_API void conOnResetDevice();
CONTROLLOR_API void conOnResize(int* width, int* height);
// Hiding the trace also clears it.
CONTROLLOR_API void conSetShowTrace(unsigned char show);
CONTROLLOR_API void conOnClearBuffer();
CONTROLLOR_API const wchar_t* conGetTimeReport();
CONTROLLOR_API void conSet3DMatrix(std::uint32_t first, std::uint32_t second);
// Kept for the callers; they do nothing (conIsShowIn2D is always 0).
CONTROLLOR_API void conOnRender2D();
CONTROLLOR_API void conInitRelPos();
CONTROLLOR_API void conRenderInWireframe();
CONTROLLOR_API void conWPRenderInSectionSolid();
CONTROLLOR_API void conWPRenderInSectionWire();
CONTROLLOR_API void conWPRenderInWireFrame();
CONTROLLOR_API void conWPTurnaround();
CONTROLLOR_API void conWPPostResize();
CONTROLLOR_API unsigned char conIsShowIn2D();
CONTROLLOR_API void conSetShowIn2D(int ignored);

// ---- Stock ----
// The stock is rebuilt under the engine mutex by each of the three: a block
// or a cylinder by the shape, fitted into the vise, with the spindle tool as
// its cutter.
CONTROLLOR_API void conWPReset(const D3DMATERIAL9* material, const D3DCOLORVALUE* highlight,
                               const D3DCOLORVALUE* machined, const WORKPIECE_INFO* info);
// length a, width b, height c, radius d, quality e; inner radius 0.
CONTROLLOR_API void conWPReset2(const D3DMATERIAL9* material, const D3DCOLORVALUE* highlight,
                                const D3DCOLORVALUE* machined, float a, float b, float c, float d,
                                unsigned char shape, float e);
CONTROLLOR_API void conWPSet();
CONTROLLOR_API unsigned char conWPIsContact();
// Without a stock the file is left as it is; the write replaces it whole.
CONTROLLOR_API void conWriteWP(const wchar_t* path);
// A file that cannot be read or does not check leaves stock and descriptor
// as they were.
CONTROLLOR_API void conReadWP(const wchar_t* path);
CONTROLLOR_API unsigned char conWPIsDisplayTypeOf(int type);  // always 1
// Message 512 (mouse move) picks the stock triangle under the point (x in
// the low 16 bits, y in the high 16, signed); 513 (left button) takes the
// picked point. Answers the measuring point (x, y, z), valid until the next
// call.
CONTROLLOR_API float* conWPCheckIntersectTri(void* unused1, int* message, void* unused2, int* point, void* unused3,
                                            const D3DXMATRIX* view, const D3DXMATRIX* projection, int* width,
                                            int* height);
// all nonzero: every measuring point; else the open segment.
CONTROLLOR_API void conWPMeasureCancelPT(unsigned char* all);
CONTROLLOR_API void conWPSelMeasurePanel(int face);
CONTROLLOR_API int* conWPGetMeasurePanel();
CONTROLLOR_API void* conWPGetMeasureInfo();  // always null
CONTROLLOR_API void conQuitMeasure(unsigned char unused);
CONTROLLOR_API unsigned char conIsMeasureMode();

// ---- Tool magazine ----
// Holder indexes count from 0; the last holder is the spindle; 255 none.
// Pocket numbers count from 1; 25 is the spindle.
CONTROLLOR_API void conTurretCreat(RenderDevice* device);  // once; later calls keep it
CONTROLLOR_API void conTurretDestroy();
// The library keeps the replaced magazine alive until it unloads.
CONTROLLOR_API void conSetTurret(CMachineTurret* magazine);
CONTROLLOR_API CMachineTurret* conTurretGetInstance();
CONTROLLOR_API int conGetTurretStationCount();
CONTROLLOR_API int conTurretGetToolCount();
// Every caller of this export is C++: the matrix (a class with constructors)
// comes back by value as the interface has it.
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wreturn-type-c-linkage"
#endif
CONTROLLOR_API D3DXMATRIX conTurretGetPocketMatrix(unsigned char holder);
#if defined(__clang__)
#pragma clang diagnostic pop
#endif
CONTROLLOR_API const ModelMesh* conTurretGetMeshPocket();
CONTROLLOR_API void conTurretSetMesh(const ModelMesh* pocket, const ModelMesh* holder);
CONTROLLOR_API void conTurretSetMatrix(D3DXMATRIX pocket, D3DXMATRIX holder, D3DXMATRIX spindle);
CONTROLLOR_API void conTurretSetMaterial(D3DMATERIAL9 pocket, D3DMATERIAL9 tool);
CONTROLLOR_API void conTurretSetHLMaterial(D3DMATERIAL9 material);
// The holder's box corners, in either order.
CONTROLLOR_API unsigned char conTurretInitToolStationMesh(const D3DXVECTOR3* cornerA, const D3DXVECTOR3* cornerB);
CONTROLLOR_API unsigned char conTurretToolReady(int* holder);
CONTROLLOR_API void conTurretSetHighlightTool(unsigned char holder, unsigned char on);
CONTROLLOR_API void conTurretSetNearestHolderIndex(unsigned char holder);
CONTROLLOR_API unsigned char conTurretGetNearestHolderIndex();
CONTROLLOR_API void conTurretSetNearestHighlightTool();
CONTROLLOR_API unsigned char conTurretGetToolNum(unsigned char holder);
CONTROLLOR_API unsigned char conTurretHasToolAtPocket();
CONTROLLOR_API void conTurretSetMouseOnPocket(unsigned char on);
CONTROLLOR_API unsigned char conTurretIsMouseOnPart();
CONTROLLOR_API unsigned char conTurretIfReadyForRemoveTool();
CONTROLLOR_API unsigned char conTurretIfReadyForRemoveAllTools();
// out = height of the spindle tool's tip (0 with an empty spindle).
CONTROLLOR_API float* conTurretGetToolTip(void* unused1, float* out, void* unused2, void* unused3);
CONTROLLOR_API double conTurretGetMSTLHeight();
CONTROLLOR_API unsigned char conTurretGetToolInfo2(unsigned char* holder, TOOL_INFO* out);
CONTROLLOR_API unsigned char conTurretPickTool(POINT* mouse, int unused, const D3DXMATRIX* view,
                                               const D3DXMATRIX* projection, int* width, int* height);
// Kept by the magazine (taking over the mesh reference), never drawn.
CONTROLLOR_API void conAddTool(ProgressiveMesh* mesh, int subsetCount, const D3DMATERIAL9* material);
// holder: pocket number 1..N, or 25 the spindle.
CONTROLLOR_API unsigned char conPutToolNoMesh(int* libraryIndex, unsigned char* holder, unsigned char* lock);
// The library's first tool into the holder index (255: the nearest holder).
CONTROLLOR_API unsigned char conPutTool2(unsigned char* toolNumber, int value1, int value2, int value3, float value4,
                                         float value5, unsigned char toolType, unsigned char holder);
CONTROLLOR_API unsigned char conPutTool(int, int, int, int, int, int, int, int, int, int, int, int, int);  // always 1
CONTROLLOR_API unsigned char conRemoveTool(int* holder, unsigned char* all);
CONTROLLOR_API void conWriteTool(const wchar_t* path);
CONTROLLOR_API void conReadTool(const wchar_t* path);

// ---- Tool library ----
// fileName: below the user's data folder, copied there from the program
// folder the first time.
CONTROLLOR_API CToolMag* conToolCreateToolMag(const wchar_t* fileName);
CONTROLLOR_API int conToolGetToolCount();
// Indexes outside the library are refused.
CONTROLLOR_API unsigned char conToolGetToolInfo(int* index, TOOL_INFO* out);
CONTROLLOR_API unsigned char conToolModifyTool(int* index, const TOOL_INFO* tool);
CONTROLLOR_API void conToolSetStationNo(int* index, unsigned char* station);
CONTROLLOR_API unsigned char conToolDelTool(int* index);
CONTROLLOR_API unsigned char conToolAppendTool(const TOOL_INFO* tool);
CONTROLLOR_API int conToolMagTypeCount();
CONTROLLOR_API const wchar_t* conToolMagGetToolTypeText(int* index);

// ===== System controller =====

class ProgramWordTable;  // the interpreter's word table of a program buffer

// ---- Configuration (config.ini in the program folder) ----
CONTROLLOR_API int conIniReadInt(const wchar_t* section, const wchar_t* key);
CONTROLLOR_API void conIniWriteInt(const wchar_t* section, const wchar_t* key, int value);
CONTROLLOR_API unsigned char conIniIsNeedShowBody();
CONTROLLOR_API MACHINEPARAMS* conGetMachineParams();

// ---- System controller life cycle, mode, language and paths ----
CONTROLLOR_API void conSysInitializeSysController();
CONTROLLOR_API void conSysUninitializeSysController();
CONTROLLOR_API CSystemController* conSysGetSysController();
CONTROLLOR_API CSystemController* conSysSetSysController(CSystemController* controller);
// keyName: the installer's key name ([MACHINE] keyname of config.ini).
CONTROLLOR_API unsigned char conSysGetLanguage(const wchar_t* keyName);
CONTROLLOR_API unsigned char* conSysGetLanguageCode();  // 0 Chinese, 1 English
CONTROLLOR_API const wchar_t* conSysLoadLanString(const wchar_t* key);
CONTROLLOR_API const wchar_t* conSysLoadLanString2(const wchar_t* key);
CONTROLLOR_API const wchar_t* conSysGetProgPath();
CONTROLLOR_API const wchar_t* conSysGetCurSysPath();
// Copies each named control system's data folder from the program folder into
// the user's data folder, never overwriting a file there. False when any
// system's data could not be copied.
CONTROLLOR_API unsigned char conCopySysData(const wchar_t** names, int* count);
// Opens the user manual of the current language; greater than 32 when it was
// handed to the desktop, 2 when the page is missing or could not be opened.
CONTROLLOR_API std::intptr_t conSysOpenHelp();
// Modes: 0 EDIT, 1 MDI, 2 MEM, 3 DNC, 4 INC, 5 REF, 6 JOG, 7 WHEEL. Selecting
// one stops a moving or held run.
CONTROLLOR_API void conSysModeSelect(int mode);
// The mode keys: false, and the mode kept, while the control is unpowered.
CONTROLLOR_API unsigned char conSysModeSelectForButton(int mode);
CONTROLLOR_API unsigned char conSysModeCmp(int mode);
CONTROLLOR_API const wchar_t* conSysGetModeString();  // empty for a mode outside 0-7

// ---- Configuration and folder information ----
// file: relative to the program folder, starting with a backslash.
CONTROLLOR_API void conSysReadConfig(const wchar_t* file, const wchar_t* section, const wchar_t* key,
                                     wchar_t* out, int outSize);
// Non-zero when written; 0 after the failure box.
CONTROLLOR_API int conSysWriteConfig(const wchar_t* file, const wchar_t* section, const wchar_t* key,
                                     const wchar_t* value);
// Five buffers of 256 characters each; returns 1.
CONTROLLOR_API int conSysReadContact(wchar_t* update, wchar_t* host, wchar_t* email1, wchar_t* email2,
                                     wchar_t* support);
// "folder.ini" of the current control system. 1 when written; 0 after the
// "APP_WRITEFAILED" box.
CONTROLLOR_API int conSysWriteFolderInfo(const wchar_t* section, const wchar_t* key, const wchar_t* value);
// Empty when missing; at most capacity characters with the terminator.
// Returns the number of characters copied.
CONTROLLOR_API int conSysReadFolderInfo(const wchar_t* section, const wchar_t* key, wchar_t* out, int capacity);

// ---- NC program files, folders and the program list ----
// A program name is "O" and digits; its file is "<name>.cnc" in the current
// program folder of the current control system. The list is that system's
// "dir.txt". The open exports do nothing and return null while an automatic
// run moves or is held. A program that is not listed or cannot be read is
// reported with the "APP_WARNING_NOEXIST" box.
CONTROLLOR_API void conSysSetCurFolder(const wchar_t* folder);  // below "ProgramFile"; empty for itself
CONTROLLOR_API int conSysReadPrgNameFile();  // reads the list again; its size
CONTROLLOR_API void conSysWritePrgNameFile();
CONTROLLOR_API int conSysGetCncSize();
// 0 to size - 1 selects that entry, -9999 the one after the current (wrapping);
// returns its number. Anything else: the warning box and -1.
CONTROLLOR_API int conSysGetCncNum(int* index);
CONTROLLOR_API int conSysGetNextPrgName();  // -1 for an empty list
CONTROLLOR_API int conSysGetPrevPrgName();
CONTROLLOR_API int conSysFindCncIndex(int* number);  // made current; -1 when absent
CONTROLLOR_API unsigned char conSysFindCNC(int number);
CONTROLLOR_API unsigned char conSysFindPrgNo(int* number);
// inList nonzero: as conSysFindCNC; else whether the program file exists.
CONTROLLOR_API unsigned char conSysFindCNC2(int* number, unsigned char* inList);
CONTROLLOR_API void conSysPushBackCncNum(int* number);  // appends, sorts, writes the list
CONTROLLOR_API void conSysSortCncNum();
CONTROLLOR_API unsigned char conSysDelCncNumInArray(int* number);  // and writes the list
// Removes the entry without writing the list: 0; an index outside the list
// shows the warning box and gives -1.
CONTROLLOR_API int conSysDelCncNumInArrayByIndex(int* index);
CONTROLLOR_API int conSysGetLastOpenedCNC();
CONTROLLOR_API void conSysSetLastOpenedCNC(int number);
CONTROLLOR_API unsigned char conSysIsValidPrgName(const wchar_t* name);
CONTROLLOR_API int conSysGetCncCharLength(int* number);  // bytes; -1 when missing
CONTROLLOR_API int conSysDeleteCNCFile(const wchar_t* name);  // nonzero when deleted
// Creates an empty program file (a name of at most five characters) and
// fills the buffer with its starting text; the buffer's table.
CONTROLLOR_API ProgramWordTable* conSysCreatCode(const wchar_t* name, int* buffer);
// The same; the starting text (valid until the next call), null when refused.
CONTROLLOR_API const wchar_t* conSysCreatCodeForChar(const wchar_t* name);
// Buffer 0 to the path (isPath) or to the program's file.
CONTROLLOR_API void conSysWriteFile(const wchar_t* pathOrName, unsigned char isPath);
CONTROLLOR_API void conSysWriteFileForChar(const wchar_t* pathOrName, const wchar_t* text, unsigned char isPath);
// Loads a listed program into buffer 0; its table, null when refused.
CONTROLLOR_API ProgramWordTable* conSysOpenNCForFormattedStr(const wchar_t* name, int number, unsigned char isPath);
// Loads folder\name (isPath) or the program's file, which must be readable.
CONTROLLOR_API ProgramWordTable* conSysDirectOpenNCForFormattedStr(const wchar_t* folder, const wchar_t* name,
                                                                   unsigned char isPath);
// Loads folder\file (isPath) or the program's file with the given header;
// the last opened number is the header's digits. No running check.
CONTROLLOR_API ProgramWordTable* conSysOpenFile(const wchar_t* folder, const wchar_t* file, const wchar_t* header,
                                                unsigned char* isPath, unsigned char* keep);
// Program texts, valid until the next read; null when refused.
CONTROLLOR_API const wchar_t* conSysOpenNCForChar(const wchar_t* name, int number);
CONTROLLOR_API const wchar_t* conSysOpenFileForChar(const wchar_t* folder, const wchar_t* file, const wchar_t* name);
// Fills the buffer from text, with the program's file as its path.
CONTROLLOR_API void conSysAnalysis(int* buffer, const wchar_t* name, const wchar_t* text);
CONTROLLOR_API void conSysSetStartLine(int* line);  // where the next automatic run starts

// ---- Program buffers and editing ----
// Buffer 0: the program of MEM and EDIT; 1: the MDI buffer.
CONTROLLOR_API ProgramWordTable* conSysGetCode(int* buffer);
CONTROLLOR_API void conSysClearKeys(int* buffer);
CONTROLLOR_API void conBufferReset(int* buffer);  // back to "O0000"
CONTROLLOR_API int conBufferLineCount(int* buffer);
CONTROLLOR_API int conBufferColCount(int* buffer, int* line);
CONTROLLOR_API const wchar_t* conBufferItemStr(int* buffer, int* line, int* column);
CONTROLLOR_API int conSysGetNNum(int* line, int* buffer);  // 0 when the line has none
// Edits of N words first send the sequence-number notice to the system
// window: insert the number twice, replace the number and 0, delete 0 and 0.
CONTROLLOR_API ProgramWordTable* conSysInsertEdit(const wchar_t* word, int* line, int* column, int* buffer);
CONTROLLOR_API ProgramWordTable* conSysReplaceEdit(const wchar_t* word, int* line, int* column, int* buffer);
CONTROLLOR_API ProgramWordTable* conSysDelteEdit(int* line, int* column, int* buffer);
CONTROLLOR_API ProgramWordTable* conGetCodeArray(const wchar_t* text);  // valid until the next call
CONTROLLOR_API const wchar_t* conGetCodeTip(const wchar_t* code);
CONTROLLOR_API const wchar_t* conGetCodeFmt(const wchar_t* code);

// ---- Instant analysis, variable watch and stubs ----
// Remembers the program for instant analysis; false when the path has no
// backslash after its first character.
CONTROLLOR_API unsigned char conSysInstantTracedCncCode(const wchar_t* path, const wchar_t* name);
CONTROLLOR_API int conSysGetTools();  // always 0
CONTROLLOR_API void conSysSaveTools();  // does nothing
// Shows the macro-variable watch modally on the calling (GUI) thread and
// returns when it is closed; nothing without a widget application.
CONTROLLOR_API void conWatchVariables();
// Replays the program remembered by conSysInstantTracedCncCode on the
// caller's thread in instant mode; the report is then conGetTimeReport's.
CONTROLLOR_API void conSysInstantAnalysis();

}  // extern "C"
