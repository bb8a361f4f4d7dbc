/*
 * Translates a Qt mouse event into a Windows message. It first finds the window that is to receive
 * the message, then handles the wheel on its own, because its point is in screen coordinates, and
 * finally treats moves and buttons with a point relative to that window. Events of other types
 * give no message.
 */
#include "panelhost/input_message.h"

#include <platform/qt/mouse_messages.h>
#include <platform/qt/qt_dispatcher.h>

#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>

#include <algorithm>

namespace {

namespace pq = platform::qt;

// The widget itself or the nearest one it sits in that has a handle,
// across window boundaries; null when none has.
QWidget* HandledWidget(QWidget* widget) {
    for (; widget != nullptr; widget = widget->parentWidget())
        if (pq::windowOf(widget) != nullptr) return widget;
    return nullptr;
}

std::optional<pq::ButtonAction> ActionOf(QEvent::Type type) {
    switch (type) {
        case QEvent::MouseButtonPress: return pq::ButtonAction::Down;
        case QEvent::MouseButtonRelease: return pq::ButtonAction::Up;
        case QEvent::MouseButtonDblClick: return pq::ButtonAction::DoubleClick;
        default: return std::nullopt;
    }
}

}  // namespace

std::optional<platform::MSG> PaneInputMessage(QWidget* target, const QEvent& event) {
    if (target == nullptr) return std::nullopt;
    // If no widget up the chain has a handle, the message carries a null handle and its point
    // stays relative to the target.
    QWidget* window = HandledWidget(target);
    const HWND hwnd = window != nullptr ? pq::windowOf(window) : nullptr;
    QWidget* client = window != nullptr ? window : target;
    const qreal ratio = client->devicePixelRatioF();
    const QEvent::Type type = event.type();
    if (type == QEvent::Wheel) {
        const auto& wheel = static_cast<const QWheelEvent&>(event);
        // The delta travels in a signed 16-bit half of WPARAM. Unclamped, 40000 would arrive as
        // -25536 and reverse the direction; clamped, it arrives as 32767.
        const int delta = std::clamp(wheel.angleDelta().y(), -32768, 32767);
        // A purely horizontal turn has no vertical delta and sends nothing.
        if (delta == 0) return std::nullopt;
        const POINT point = pq::devicePoint(wheel.globalPosition(), ratio);
        const int keys = static_cast<int>(pq::keyStateFlags(wheel.buttons(), wheel.modifiers()));
        return platform::MSG{hwnd, WM_MOUSEWHEEL, MAKEWPARAM(keys, delta), MAKELPARAM(point.x, point.y)};
    }
    UINT message = 0;
    if (type == QEvent::MouseMove) {
        message = WM_MOUSEMOVE;
    } else if (const std::optional<pq::ButtonAction> action = ActionOf(type)) {
        message = pq::buttonMessage(static_cast<const QMouseEvent&>(event).button(), *action);
    }
    // This test also guards the cast below: only mouse moves and button events can have set a
    // message.
    if (message == 0) return std::nullopt;
    const auto& mouse = static_cast<const QMouseEvent&>(event);
    // The event's position is relative to the target, so it is mapped through the screen when an
    // enclosing widget receives the message.
    const QPointF local = client == target ? mouse.position() : client->mapFromGlobal(mouse.globalPosition());
    const POINT point = pq::devicePoint(local, ratio);
    return platform::MSG{hwnd, message, pq::keyStateFlags(mouse.buttons(), mouse.modifiers()),
                         MAKELPARAM(point.x, point.y)};
}
