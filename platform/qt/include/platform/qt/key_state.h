#pragma once
// Whether a modifier key is held right now (the high bit of the classic
// asynchronous key-state query). Answers from the keyboard modifiers Qt
// reports, unless a test has set the answer.
#include <platform/msg.h>

#include <optional>

namespace platform::qt {

// VK_SHIFT, VK_CONTROL and VK_MENU; false for every other key.
bool isKeyHeld(WPARAM virtualKey);

// Fixes the SHIFT answer (a set value) or returns it to the keyboard's
// (nullopt). GUI thread only.
void setShiftHeldForTesting(std::optional<bool> held);

}  // namespace platform::qt
