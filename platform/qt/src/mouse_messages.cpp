/*
 * Turns Qt mouse input into the parts of a Win32 mouse message: the message number, the key-state
 * WPARAM and a point in device pixels.
 */
#include <platform/qt/mouse_messages.h>

#include <cmath>

namespace platform::qt {

UINT buttonMessage(Qt::MouseButton button, ButtonAction action) {
    // For each button the down, up and double-click numbers are consecutive, so Right with Up
    // gives WM_RBUTTONDOWN + 1, which is WM_RBUTTONUP.
    const int step = action == ButtonAction::Down ? 0 : action == ButtonAction::Up ? 1 : 2;
    switch (button) {
        case Qt::LeftButton: return WM_LBUTTONDOWN + step;
        case Qt::RightButton: return WM_RBUTTONDOWN + step;
        case Qt::MiddleButton: return WM_MBUTTONDOWN + step;
        default: return 0;
    }
}

WPARAM keyStateFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
    WPARAM flags = 0;
    if (buttons & Qt::LeftButton) flags |= MK_LBUTTON;
    if (buttons & Qt::RightButton) flags |= MK_RBUTTON;
    if (buttons & Qt::MiddleButton) flags |= MK_MBUTTON;
    if (modifiers & Qt::ShiftModifier) flags |= MK_SHIFT;
    if (modifiers & Qt::ControlModifier) flags |= MK_CONTROL;
    return flags;
}

// Scales before rounding, halves away from zero: 10.5 at ratio 1.5 is 15.75 and gives 16.
POINT devicePoint(QPointF logical, qreal devicePixelRatio) {
    return POINT{static_cast<LONG>(std::lround(logical.x() * devicePixelRatio)),
                 static_cast<LONG>(std::lround(logical.y() * devicePixelRatio))};
}

}  // namespace platform::qt
