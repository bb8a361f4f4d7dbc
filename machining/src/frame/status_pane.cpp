/*
 * Runs the stored callback on a left click, then hands the event to QLabel.
 */
#include "frame/status_pane.h"

#include <QMouseEvent>

StatusPane::StatusPane(const QString& text, std::function<void()> onClick, QWidget* parent)
    : QLabel(text, parent), onClick_(std::move(onClick)) {
    setCursor(Qt::PointingHandCursor);
}

void StatusPane::mouseReleaseEvent(QMouseEvent* event) {
    // Releasing the button outside the pane cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onClick_) onClick_();
    QLabel::mouseReleaseEvent(event);
}
