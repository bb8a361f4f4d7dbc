/*
 * Sees the events of the whole application, narrows them by type and then by the target's chain of
 * parents, and passes matches to the sink as window messages. It returns false on every path, so
 * no event is ever held back from its widget.
 */
#include "panelhost/pane_message_filter.h"

#include "panelhost/input_message.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <algorithm>

PaneMessageFilter::PaneMessageFilter(Sink sink) : sink_(std::move(sink)) {
    // The application object must exist by now; the destructor copes with it having gone first.
    QCoreApplication::instance()->installEventFilter(this);
}

PaneMessageFilter::~PaneMessageFilter() {
    if (QCoreApplication* application = QCoreApplication::instance()) application->removeEventFilter(this);
}

void PaneMessageFilter::Watch(QWidget* root) {
    // Windows destroyed since the last call have left null pointers behind; dropping them keeps
    // the list from growing.
    std::erase_if(roots_, [](const QPointer<QWidget>& watched) { return watched.isNull(); });
    if (root != nullptr && !IsWatched(root)) roots_.emplace_back(root);
}

bool PaneMessageFilter::IsWatched(const QWidget* widget) const {
    for (; widget != nullptr; widget = widget->parentWidget())
        if (std::any_of(roots_.begin(), roots_.end(), [widget](const QPointer<QWidget>& root) { return root == widget; }))
            return true;
    return false;
}

bool PaneMessageFilter::eventFilter(QObject* target, QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel: break;
        default: return false;
    }
    // Qt passes an event the widget ignores on to its parents, no longer
    // spontaneous: the plug-in gets it once.
    auto* widget = qobject_cast<QWidget*>(target);
    // A QWindow that gets the event before its widget fails the cast, and events sent by the
    // program itself are not spontaneous; neither reaches the sink.
    if (widget == nullptr || !event->spontaneous() || !IsWatched(widget)) return false;
    if (std::optional<platform::MSG> message = PaneInputMessage(widget, *event)) sink_(*message);
    return false;
}
