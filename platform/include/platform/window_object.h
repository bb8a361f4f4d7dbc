#pragma once
// The GUI object behind a window handle. Kept in the shared platform library,
// so that the program and every plug-in module (each with its own copy of the
// static GUI adapter) find the same object for a handle. The adapter sets and
// clears the entries on the GUI thread; lookups may come from any thread but
// the object may be used on the GUI thread only.
#include <platform/wintypes.h>

namespace platform {

// A null object forgets the handle.
void setWindowObject(HWND hwnd, void* object);
// Null when none is set.
void* windowObject(HWND hwnd);

}  // namespace platform
