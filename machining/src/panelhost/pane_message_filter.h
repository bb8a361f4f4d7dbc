#pragma once
// Hands the plug-in the input of the windows that hold it (the pane, its
// scroll view, the second-monitor window) before the widgets get it: every
// mouse and wheel event of them and their children, as a window message.
// The plug-in's answer is ignored: the widgets get the event in any case.
// Keys are the frame's (its key sink). An application event filter, as the
// events go to the innermost widget. GUI thread only.
#include <platform/msg.h>

#include <QObject>
#include <QPointer>

#include <functional>
#include <vector>

class QWidget;

class PaneMessageFilter : public QObject {
public:
    using Sink = std::function<void(platform::MSG& message)>;

    // Installs itself on the application.
    explicit PaneMessageFilter(Sink sink);
    ~PaneMessageFilter() override;

    // root and everything inside it, also its own windows.
    void Watch(QWidget* root);

protected:
    bool eventFilter(QObject* target, QEvent* event) override;

private:
    bool IsWatched(const QWidget* widget) const;

    Sink sink_;
    std::vector<QPointer<QWidget>> roots_;
};
