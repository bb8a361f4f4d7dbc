#pragma once
// What sysVMC2PC does in every plug-in: a key of the external panel reaches
// the system window's OnExternalKey at once on the GUI thread; from any
// other thread it is posted to the window's handle with copies of the bytes
// (the sender's may be gone by then) and never waited for. Null key code or
// state, or no window, does nothing.
#include <platform/wintypes.h>

class CSystemBase;

namespace panelframe {

void ForwardExternalKey(CSystemBase* window, HWND handle, unsigned char* raw, unsigned char* keyCode,
                        unsigned char* extra, unsigned char* state);

}  // namespace panelframe
