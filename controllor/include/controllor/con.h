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
#include <engine/d3dx_types.h>
#include <platform/sync.h>
#include <platform/wintypes.h>

#include <cstdint>

#define CONTROLLOR_API __attribute__((visibility("default")))

class CMachineControllor;
class CMachinePart;
class CSystemController;
class DrawSink;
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

// ---- Overrides, increments and speeds ----

// ---- Handwheel ----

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

// ===== Machine model, stock, tools and magazine =====

// ---- Stock display settings ----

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

// ---- Tool magazine ----

// ---- Tool library ----

// ===== System controller =====

// ---- Configuration (config.ini in the program folder) ----
CONTROLLOR_API int conIniReadInt(const wchar_t* section, const wchar_t* key);
CONTROLLOR_API void conIniWriteInt(const wchar_t* section, const wchar_t* key, int value);
CONTROLLOR_API unsigned char conIniIsNeedShowBody();
CONTROLLOR_API MACHINEPARAMS* conGetMachineParams();
// file: relative to the program folder, starting with a backslash.
CONTROLLOR_API void conSysReadConfig(const wchar_t* file, const wchar_t* section, const wchar_t* key,
                                     wchar_t* out, int outSize);
// Non-zero when written; 0 after the failure box.
CONTROLLOR_API int conSysWriteConfig(const wchar_t* file, const wchar_t* section, const wchar_t* key,
                                     const wchar_t* value);
// Five buffers of 256 characters each; returns 1.
CONTROLLOR_API int conSysReadContact(wchar_t* update, wchar_t* host, wchar_t* email1, wchar_t* email2,
                                     wchar_t* support);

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
CONTROLLOR_API void conSysModeSelect(int mode);
CONTROLLOR_API unsigned char conSysModeCmp(int mode);
CONTROLLOR_API const wchar_t* conSysGetModeString();  // empty for a mode outside 0-7
CONTROLLOR_API int conSysGetTools();

// ---- Configuration and folder information ----

// ---- Program buffers and editing ----

// ---- Instant analysis, variable watch and stubs ----

}  // extern "C"
