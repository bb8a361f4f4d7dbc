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
// Replays the program remembered by conSysInstantTracedCncCode on the
// caller's thread in instant mode; the report is then conGetTimeReport's.
CONTROLLOR_API void conSysInstantAnalysis();

}  // extern "C"
