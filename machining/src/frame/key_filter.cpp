/*
 * Filters events for the whole application and keeps those aimed at a registered window. Each
 * press is traced from its target up to a top-level window and compared with windows_. On a match
 * the sink gets it and Qt's normal handling stops there.
 */
#include "frame/key_filter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>

#include <algorithm>

KeyFilter::KeyFilter(QObject* parent) : QObject(parent) { QCoreApplication::instance()->installEventFilter(this); }

// The application object may already be gone at shutdown, in which case instance() is null and
// there is nothing to remove.
KeyFilter::~KeyFilter() {
    if (QCoreApplication* application = QCoreApplication::instance()) application->removeEventFilter(this);
}

void KeyFilter::Watch(QWidget* window) {
    if (window && !IsWatched(window)) windows_.emplace_back(window);
}

// Entries whose window has been destroyed are dropped in the same pass.
void KeyFilter::Unwatch(QWidget* window) {
    std::erase_if(windows_, [window](const QPointer<QWidget>& watched) { return !watched || watched == window; });
}

bool KeyFilter::IsWatchedWindow(QWindow* window) const {
    // An embedded window (the 3D view) belongs to the top-level window it sits in.
    while (window && window->parent()) window = window->parent();
    if (!window) return false;
    return std::any_of(windows_.begin(), windows_.end(), [window](const QPointer<QWidget>& watched) {
        return watched && watched->windowHandle() == window;
    });
}

// A widget in the docked pane resolves to the main window, in the floating pane to the pane
// itself; a dialog resolves to itself and so does not match.
bool KeyFilter::IsWatched(QObject* target) const {
    if (auto* widget = qobject_cast<QWidget*>(target)) {
        QWidget* top = widget->window();
        return std::any_of(windows_.begin(), windows_.end(),
                           [top](const QPointer<QWidget>& watched) { return watched && watched == top; });
    }
    if (auto* window = qobject_cast<QWindow*>(target)) return IsWatchedWindow(window);
    return false;
}

bool KeyFilter::eventFilter(QObject* target, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride)
        return QObject::eventFilter(target, event);
    if (!IsWatched(target)) return QObject::eventFilter(target, event);
    // An accepted override keeps every shortcut from firing; the press
    // itself follows and goes to the sink.
    if (type == QEvent::ShortcutOverride) {
        event->accept();
        return true;
    }
    if (sink_) sink_(*static_cast<QKeyEvent*>(event));
    return true;
}
