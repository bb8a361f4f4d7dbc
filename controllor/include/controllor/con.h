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
// Cycle start: starts the automatic run of the program (MDI: the MDI text)
// with the loading dialog, or resumes a held run.
CONTROLLOR_API void conOnCycStart();
// Ends the run: axes, spindle and coolant stop, the trace is cleared.
CONTROLLOR_API void conOnCycStop();
// Holds a running program at its next step.
CONTROLLOR_API void conOnFeedHold();

// ---- Overrides, increments and speeds ----

// ---- Handwheel ----

// ---- Position readouts, offsets and work coordinates ----
// Instant mode: programs are replayed without motion to estimate their time.
CONTROLLOR_API void conSetInstantTraceCncCode(unsigned char on);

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
// Replays the program remembered by conSysInstantTracedCncCode on the
// caller's thread in instant mode; the report is then conGetTimeReport's.
CONTROLLOR_API void conSysInstantAnalysis();

}  // extern "C"
