#pragma once
// The GUI object behind a window handle. Kept in the shared platform library,
// so that the program and every plug-in module (each with its own copy of the
// static GUI adapter) find the same object for a handle. The adapter sets and
// clears the entries on the GUI thread; lookups may come from any thread but
// the object may be used on the GUI thread only.
#include <platform/message.h>
#include <platform/wintypes.h>

#include <functional>

namespace platform {

// A null object forgets the handle.
void setWindowObject(HWND hwnd, void* object);
// Null when none is set.
void* windowObject(HWND hwnd);

// The dispatcher of the GUI thread, one per process: the first module that
// asks installs the one create makes (the program does, before it loads a
// plug-in); it is never destroyed, as windows may outlive main.
MessageDispatcher& sharedGuiDispatcher(const std::function<MessageDispatcher*()>& create);

}  // namespace platform
