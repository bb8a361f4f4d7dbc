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
#include <platform/sync.h>
#include <platform/wintypes.h>

#include <cstdint>

#define CONTROLLOR_API __attribute__((visibility("default")))

class CMachineControllor;
class CSystemController;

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

// ---- State queries ----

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

// ===== Machine model, stock, tools and magazine =====

// ---- Stock display settings ----

// ---- Machine parts, assemblies and vise ----

// ---- Controller set-up, frame update and drawing ----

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
