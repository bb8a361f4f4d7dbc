#pragma once
// The surfaces devices draw into, one per window handle. A device created for
// a window draws into the surface registered for it: an offscreen surface of
// a given size (tests and tools) or a window (the render window).
//
// Register and unregister on the GUI thread; a GL surface needs a
// QGuiApplication. Unregister only after the devices on it are released.
#include <engine/engine_api.h>
#include <platform/wintypes.h>

class QWindow;

// False when the window already has a surface or the size is zero.
ENGINE_API bool RegisterOffscreenSurface(HWND window, UINT width, UINT height);
// The window must be an OpenGL surface with the devices' format and outlive
// the registration; frames are shown in it. False when the handle already has
// a surface or the window is null.
ENGINE_API bool RegisterWindowSurface(HWND window, QWindow* surface, UINT width, UINT height);
// A window surface's new size in device pixels; nothing for other handles.
ENGINE_API void SetSurfaceSize(HWND window, UINT width, UINT height);
ENGINE_API void UnregisterSurface(HWND window);
// False when no surface is registered for window.
ENGINE_API bool GetSurfaceSize(HWND window, UINT* width, UINT* height);
