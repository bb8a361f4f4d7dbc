#pragma once
// The contract between the host program and a control panel plug-in (a
// library in sysdlls/ beside the program). The host binds the 17 sys*
// functions by name and calls them on its GUI thread, in this order:
//   building its menu: sysPC2VMC, sysSetMachineControllorInstance(null, null),
//   sysPlugin;
//   showing a panel: sysPC2VMC, sysSetFont, sysSetMachineControllorInstance,
//   sysCreatDlg, sysSetCoolantCallBack, sysGetSYSInstance, later
//   sysCreatSubSysPanel, sysGetSubSysPanelInstance;
//   at the end: sysDestroyDlg, sysDestroySubSysPanel, then the library is
//   unloaded.
// Only sysVMC2PC may also come from another thread (the serial key panel's);
// the plug-in carries such a key over to its GUI thread and never waits.
// Pointer arguments point into the caller's memory and are read during the
// call only. Windows are QWidgets owned by the plug-in; an HWND is a window
// handle of the platform's message module (platform::qt::bindWindow).
//
// The plug-in's con* calls are left undefined in the library and resolve, when
// it is loaded, to the controller library the process has loaded.
#include <panelframe/panel_codes.h>
#include <platform/msg.h>
#include <platform/wintypes.h>

class QWidget;

#define SYSPLUGIN_API __attribute__((visibility("default")))

// Lights a lamp of the serial key panel: (lamp code, spare byte, first state
// byte, second state byte). The plug-ins pass 0 as the spare and first state
// and the lamp state (1 lit, 0 dark) as the second.
typedef void (*PanelLampCallback)(unsigned char* code, unsigned char* spare, unsigned char* firstState,
                                  unsigned char* secondState);
// 1 when a coolant key of the operator panel switched coolant on, 0 off.
typedef void (*CoolantCallback)(int on);


extern "C" {

// One model variant of the imitated control, as the host's menu offers it.
struct SysVariantInfo {
    wchar_t name[16];  // menu entry, zero-terminated
    unsigned char panelTypes;  // the host offers operator panels 1 to panelTypes
    unsigned char index;  // the variant byte the host gives back to sysCreatDlg
};

// Filled by sysPlugin in memory the host owns. The host frees variants with
// delete[].
struct SysPluginInfo {
    wchar_t name[32];  // the control family (menu group), zero-terminated
    SysVariantInfo* variants;
    unsigned char count;
};

SYSPLUGIN_API void sysPlugin(SysPluginInfo* info);
// Both arguments are ignored; returns the machine type (1 milling, 0 turning)
// read from the controller and kept.
SYSPLUGIN_API unsigned char sysSetMachineControllorInstance(void* controller, void* systemController);
SYSPLUGIN_API void sysSetFont(int font);
// The lamp callback (may be null); returns it.
SYSPLUGIN_API PanelLampCallback sysPC2VMC(PanelLampCallback callback);
SYSPLUGIN_API CoolantCallback sysSetCoolantCallBack(CoolantCallback callback);
// Creates the system window of variant *variant as a child of *parent at
// (*x, *y); a non-zero *width and *height size the imitated screen (and leave
// out the keypad). A previous system window is destroyed first.
SYSPLUGIN_API void sysCreatDlg(HWND* parent, int* x, int* y, unsigned char* variant, int* width, int* height);
SYSPLUGIN_API QWidget* sysGetSYSInstance();
// Creates operator panel panelType (1 or 2) under parent at (x, y); the
// fourth and fifth arguments are ignored. The new panel is shown before a
// previous one goes.
SYSPLUGIN_API void sysCreatSubSysPanel(HWND parent, int x, int y, int, int, int panelType);
SYSPLUGIN_API QWidget* sysGetSubSysPanelInstance();
SYSPLUGIN_API void sysDestroyDlg();
SYSPLUGIN_API void sysDestroySubSysPanel();
// A message before the host dispatches it (key presses); non-zero when the
// plug-in handled it.
SYSPLUGIN_API BOOL sysDllPreTranslateMessage(platform::MSG* message);
// A key of the external panel: *keyCode a PanelKeyCode, *state 1 pressed, 0
// released (a knob's position for the knobs). raw and extra are not read.
SYSPLUGIN_API void sysVMC2PC(unsigned char* raw, unsigned char* keyCode, unsigned char* extra, unsigned char* state);
SYSPLUGIN_API bool sysCheckIfFileOpened();
// The imitated screen's rectangle; unchanged without a system window.
SYSPLUGIN_API void sysGetChildRect(int* left, int* top, int* right, int* bottom);
// The file's text replaces the program open in the editor, saved at once.
SYSPLUGIN_API void sysImportCnc(const wchar_t* fullPath, const wchar_t* fileName);
// Writes the program open in the editor to fullPath.
SYSPLUGIN_API void sysExprotCnc(const wchar_t* fullPath);

}  // extern "C"

// The host binds the exports by these names.
inline constexpr const char* kSysPluginExportNames[] = {
    "sysPlugin", "sysSetMachineControllorInstance", "sysSetFont", "sysPC2VMC", "sysSetCoolantCallBack",
    "sysCreatDlg", "sysGetSYSInstance", "sysCreatSubSysPanel", "sysGetSubSysPanelInstance", "sysDestroyDlg",
    "sysDestroySubSysPanel", "sysDllPreTranslateMessage", "sysVMC2PC", "sysCheckIfFileOpened", "sysGetChildRect",
    "sysImportCnc", "sysExprotCnc"};
