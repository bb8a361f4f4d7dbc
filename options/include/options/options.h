#pragma once
// The Options library's exports: the main program's dialogs. Every dialog
// reads config.ini of the program folder when it opens and writes the user's
// choice back before it closes; texts come from the language files by key.
// Call SetLanguage before opening a dialog.
#include <platform/wintypes.h>

#define OPTIONS_EXPORT extern "C" __attribute__((visibility("default")))

// Stores the language (0 Chinese, any other value English; the low byte is
// kept) and a copy of the program folder. Returns the stored language byte.
OPTIONS_EXPORT unsigned char SetLanguage(int language, wchar_t* programFolder);

// Options sheet. 1 after OK, 0 after Cancel.
OPTIONS_EXPORT int OpenOptionsDlg(bool* sound, bool* showBody, bool* showTrace, bool* showShadow,
                                  unsigned char shadowSupported, bool* antialias,
                                  unsigned char antialiasSupported);
// Clamp dialog; moves the vise live through messages to *owner.
OPTIONS_EXPORT void OpenClampDlg(HWND* owner, int* layout, double* zRange);
// Workpiece dialog. 1 after OK, 0 after Cancel.
OPTIONS_EXPORT int OpenSetWPDlg(float* length, float* width, float* height, float* diameter,
                                float* innerRadius, char* cylinder, float* quality);
// Tool-parameter dialog. 1 after OK, 0 after Cancel.
OPTIONS_EXPORT int OpenToolParamDlg(float* diameter, float* length, int mode);
// Update check and about sheet.
OPTIONS_EXPORT void CheckForUpdate(wchar_t* updateAddress, wchar_t* siteAddress, wchar_t* email1,
                                   wchar_t* email2);
// Version text and module list, allocated with new[]; the receiver frees them
// with delete[] (the library and the program share one C++ runtime).
OPTIONS_EXPORT int GetVerInfo(wchar_t** out);
OPTIONS_EXPORT void GetEnumProcessModules(wchar_t** out);
