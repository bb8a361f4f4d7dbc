#pragma once
// The Vintrel window's private messages. Its picture controls post them to
// their parent's window handle (CVintrelSYS, whose WindowProc takes them);
// they never call the window directly.
#include <platform/wintypes.h>

namespace vintrel {

// The feed knob turned: wParam the new position, lParam the knob's control id.
constexpr UINT WM_KNOB_POSITION = 3034;
// A display static was clicked: wParam its control id, lParam its new click
// state.
constexpr UINT WM_DISPLAY_CLICK = 6035;

}  // namespace vintrel
