#pragma once
// Qt key events as the window messages a host hands to its plug-ins: a press
// becomes WM_KEYDOWN, a release WM_KEYUP, with the virtual-key code of the key
// on a US layout (a shifted character gives the code of its key, e.g. '#'
// gives '3'; keypad keys give the VK_NUMPAD and operator codes).
#include <platform/msg.h>

#include <Qt>

#include <optional>

class QKeyEvent;

namespace platform::qt {

// 0 for a key without a virtual-key code.
WPARAM virtualKeyOf(int qtKey, Qt::KeyboardModifiers modifiers);

// Null for events other than key presses and releases, and for keys without
// a virtual-key code.
std::optional<MSG> translateKeyEvent(const QKeyEvent& event, HWND target);

}  // namespace platform::qt
