#pragma once
// Qt's mouse input in the terms of the window messages: which message a
// button's press, release or double click is, the MK_ flags of the buttons
// and keys held, and a point in device pixels.
#include <platform/wintypes.h>

#include <QPointF>
#include <Qt>

namespace platform::qt {

enum class ButtonAction { Down, Up, DoubleClick };

// 0 for the buttons the messages have no word for.
UINT buttonMessage(Qt::MouseButton button, ButtonAction action);
WPARAM keyStateFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);
// Rounded to the nearest pixel; negative outside the left and top edges.
POINT devicePoint(QPointF logical, qreal devicePixelRatio);

}  // namespace platform::qt
