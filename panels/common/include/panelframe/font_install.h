#pragma once
// Fonts a panel's screens need that the desktop may lack, registered for
// this process only (nothing is copied into the system or its settings). A
// face this process already registered, or one the font database already
// has, counts as installed. A failure shows a box (caption "提示", error
// icon) and returns false; a later call tries again. Needs a
// QGuiApplication; UI thread.
#include <string_view>

namespace panelframe {

// Registers the font file at sourcePath as faceName. fileName is the file's
// own name (kept with the face for the log).
bool InstallFont(std::wstring_view fileName, std::wstring_view faceName, std::wstring_view sourcePath);

// InstallFont of <program folder>/font/<fileName>, the program folder being
// the controller's (conSysGetProgPath).
bool InstallProgramFont(std::wstring_view faceName, std::wstring_view fileName);

}  // namespace panelframe
