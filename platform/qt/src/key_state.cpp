/*
 * Answers whether a modifier key is down by asking Qt, with a stored override that takes
 * precedence for SHIFT.
 */
#include "platform/qt/key_state.h"

#include <QGuiApplication>

namespace platform::qt {

namespace {
std::optional<bool> g_shiftOverride;
}

bool isKeyHeld(WPARAM virtualKey)
{
    // Tested before the application check, so a fixed SHIFT answer works without a
    // QGuiApplication.
    if (virtualKey == VK_SHIFT && g_shiftOverride)
        return *g_shiftOverride;
    Qt::KeyboardModifier modifier;
    switch (virtualKey) {
    case VK_SHIFT: modifier = Qt::ShiftModifier; break;
    case VK_CONTROL: modifier = Qt::ControlModifier; break;
    case VK_MENU: modifier = Qt::AltModifier; break;
    default: return false;
    }
    if (QGuiApplication::instance() == nullptr)
        return false;
    // Asks the window system for the present state rather than the one left by the last event Qt
    // delivered.
    return QGuiApplication::queryKeyboardModifiers().testFlag(modifier);
}

void setShiftHeldForTesting(std::optional<bool> held)
{
    g_shiftOverride = held;
}

}  // namespace platform::qt
