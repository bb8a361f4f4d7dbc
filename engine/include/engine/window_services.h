#pragma once
// What the engine asks of the render window while it handles the window's
// mouse messages: mouse capture, the cursor shape, where the cursor is and how
// big the client area is. The render window implements WindowServices and
// registers it under its HWND; the engine's message handlers look it up by
// the HWND they are given. Registration, lookup and every call happen on the
// thread that owns the window (the one that runs its message handler); the
// window unregisters itself before it goes away. Tests register a fake.
#include <engine/engine_api.h>
#include <platform/wintypes.h>

// The cursors the engine itself sets.
enum class StandardCursor {
    Arrow,
    SizeAll,  // the four-arrow cursor
    Drag,     // the engine's own drag cursor (picture resource 109)
};

class WindowServices {
public:
    virtual ~WindowServices() = default;

    virtual void SetCapture() = 0;
    virtual void ReleaseCapture() = 0;
    virtual bool HasCapture() const = 0;

    virtual void SetCursor(StandardCursor cursor) = 0;
    virtual void SetCursor(HICON cursor) = 0;
    // The window stops putting its own cursor back on every move, so that a
    // cursor set by the engine or the program stays.
    virtual void ClearClassCursor() = 0;

    // The cursor position in client pixels; false when it is not known.
    virtual bool GetCursorPos(POINT* point) const = 0;
    // The client area: (0, 0) to (width, height).
    virtual RECT GetClientRect() const = 0;
};

// Null services unregister the window; a null window is ignored.
ENGINE_API void RegisterWindowServices(HWND window, WindowServices* services);
ENGINE_API void UnregisterWindowServices(HWND window);
// The services registered for window, or null.
ENGINE_API WindowServices* FindWindowServices(HWND window);
