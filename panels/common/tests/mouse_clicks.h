#pragma once
// Left-button mouse events sent straight to a widget, as a user's press,
// release and double click arrive.
#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

namespace panel_tests {

inline void SendLeftMouse(QWidget& widget, QEvent::Type type, QPointF at = QPointF(2, 2)) {
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, widget.mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

}  // namespace panel_tests
