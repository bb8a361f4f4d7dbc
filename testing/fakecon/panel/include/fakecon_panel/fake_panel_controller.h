#pragma once
// libfakecon.so: a stand-in for the controller library as the panel plug-ins
// see it. It defines, under their real names and signatures (con.h), the
// con* exports that panels call, and these fakecon* functions to read and
// steer it. Each con* call appends one line to a process-wide log, e.g.
//   conOnTravelAxis(0, 0)
//   conSysModeSelect(7)
//   conSysGetOffsetValue(3, 1)
// Integers are printed in decimal, doubles with %g, texts in double quotes
// (UTF-8), pointers to one value as that value, a null pointer as "null".
//
// State kept: power, emergency stop, mode, the panel switches, the current
// axis, the overrides, both NC buffers (0 the program, 1 MDI), the tool
// offset and work coordinate tables, and a program list whose files live in
// a temporary folder made on first use and removed at unload. The fake
// refuses nothing except what the comments of con.h say (unpowered toggles
// return 0 and keep the switch; conPrgLock works unpowered).
//
// Thread-safe. Notifications go to the windows the plug-in handed over with
// conSetSystemHwnd and conSetControlHwnd, by platform::PostMessage.
#include <platform/wintypes.h>

#define FAKECON_API __attribute__((visibility("default")))

extern "C" {

// The log as text, one call per line, each ending in '\n'. Valid until the
// next fakeconLogText call.
FAKECON_API const char* fakeconLogText();
FAKECON_API void fakeconClearLog();

// Back to the state after load (log cleared, program list emptied, the
// program folder kept).
FAKECON_API void fakeconReset();

// Posts msg to the system window (target 0) or the operator panel window
// (target 1); false when that window is not set or not registered.
FAKECON_API int fakeconNotify(int target, UINT msg, WPARAM wParam, LPARAM lParam);

// What conSysGetProgPath answers (default: the program folder).
FAKECON_API void fakeconSetProgPath(const wchar_t* folder);
// The temporary folder holding the program files and "dir.txt".
FAKECON_API const wchar_t* fakeconProgramFolder();
// The control's program folder as conSysGetCurSysPath answers it, with the
// current folder (conSysSetCurFolder, "\\A\\B") below it; the program files
// of the current folder live there. Null or empty: the temporary folder.
FAKECON_API void fakeconSetSystemPath(const wchar_t* folder);
// conSysGetLanguageCode's byte (1 English by default) and the machine type
// of conGetMachineParams (1 milling by default).
FAKECON_API void fakeconSetLanguage(unsigned char code);
FAKECON_API void fakeconSetMachineType(unsigned char type);
// Sets the mode without a log line (conSysModeSelect logs).
FAKECON_API void fakeconSetMode(int mode);
// Whether conGetController answers a controller (a stand-in pointer, never
// to be dereferenced; default none) and what conIsAutoRun answers (default 0).
FAKECON_API void fakeconSetController(int present);
FAKECON_API void fakeconSetAutoRun(unsigned char running);
// How often conFree was given text since the last reset.
FAKECON_API int fakeconFreeCount(const void* text);

}  // extern "C"
