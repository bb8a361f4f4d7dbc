#pragma once
// The main program's own window messages.
#include <platform/wintypes.h>

// Posted by the view to itself once the 3D device exists: opens the loading dialog.
constexpr UINT WM_SCENE_LOAD = 2025;
// Posted to the loading dialog: wParam the steps done (the bar and the percentage follow).
constexpr UINT WM_PROGRESS_UPDATE = 2034;
// Posted to the loading dialog: wParam a const wchar_t* language key with
// static storage, the step now running; looked up on the GUI thread.
constexpr UINT WM_LOAD_STEP_TEXT = 2035;

// Sent by the clamp dialog: wParam the axis (0 X, 1 Y, 2 Z), lParam the position.
constexpr UINT WM_CLAMP_PLACE = 2104;
// Sent by the clamp dialog: lParam a const wchar_t* file name of the res
// folder, valid during the send.
constexpr UINT WM_CLAMP_LOAD = 2105;

constexpr UINT WM_CLOSE = 0x0010;
constexpr WPARAM SIZE_RESTORED = 0;
